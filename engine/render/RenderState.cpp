/*
 * Tracks cameras and particle systems for one engine, picks the camera that decides visibility,
 * and advances the particles. It adds itself to the engine's systems on construction and removes
 * itself on destruction. Cameras and particle systems register themselves through the private
 * overloads, which ignore duplicates.
 */
#include "engine/render/RenderState.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

RenderState::RenderState(Engine& engine) : engine_(engine) { engine_.AddSystem(this); }

RenderState::~RenderState() { engine_.RemoveSystem(this); }

void RenderState::Register(Camera* camera) {
    if (std::find(cameras_.begin(), cameras_.end(), camera) != cameras_.end()) return;
    // Keeps the list sorted by sequence(), so a camera that registers again returns to its old
    // place and the first-camera fallback stays stable.
    auto at = std::upper_bound(cameras_.begin(), cameras_.end(), camera,
                               [](const Camera* a, const Camera* b) { return a->sequence() < b->sequence(); });
    cameras_.insert(at, camera);
}

void RenderState::Unregister(Camera* camera) { std::erase(cameras_, camera); }

Camera* RenderState::mainCamera() const {
    for (Camera* c : cameras_)
        if (c->CompareTag("MainCamera") && !c->destroyPending()) return c;
    return nullptr;
}

Camera* RenderState::activeCamera() const {
    // A disabled override is passed over but not forgotten; it takes effect again once enabled.
    if (Camera* c = activeOverride_.get(); c && c->isActiveAndEnabled()) return c;
    if (Camera* c = mainCamera()) return c;
    for (Camera* c : cameras_)
        if (!c->destroyPending()) return c;
    return nullptr;
}

void RenderState::SetActiveCamera(Camera* camera) { activeOverride_ = camera; }

void RenderState::Register(ParticleSystem* system) {
    if (std::find(particles_.begin(), particles_.end(), system) != particles_.end()) return;
    particles_.push_back(system);
    // particleIds_ runs parallel to particles_, so both must change together.
    particleIds_.push_back(system->id());
}

void RenderState::Unregister(ParticleSystem* system) {
    auto it = std::find(particles_.begin(), particles_.end(), system);
    if (it == particles_.end()) return;
    // The ids go first because erasing from particles_ would invalidate the iterator that gives
    // the index.
    particleIds_.erase(particleIds_.begin() + (it - particles_.begin()));
    particles_.erase(it);
}

void RenderState::OnLateUpdate() {
    const TimeState& time = engine_.time();
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        // The stored id is tested before the pointer is followed, since a destroyed system could
        // still be listed.
        if (!ObjectDb::Alive(particleIds_[i])) continue;
        ParticleSystem* ps = particles_[i];
        ps->Advance(ps->main.useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
    }
}

}  // namespace engine
