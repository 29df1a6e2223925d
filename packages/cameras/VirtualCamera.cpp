/*
 * Cameras enter the engine's shared registry when enabled and leave it when disabled, drawing a
 * fresh number from one counter at each enabling. UpdateState works in a fixed order: position,
 * aim, snapshot, noise. The noise goes only into the returned state, so the transform keeps the
 * steady pose and shake never builds up on it.
 */
#include "packages/cameras/VirtualCamera.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace packages {

namespace {
std::uint64_t NextActivation() {
    static std::uint64_t counter = 0;
    return ++counter;
}
}  // namespace

void VirtualCamera::OnEnable() {
    activation_ = NextActivation();
    auto& list = engine::Engine::current().Service<VirtualCameraRegistry>().cameras_;
    // Removing its own entry along with dead ones keeps a camera from being listed twice.
    std::erase_if(list,
                  [this](const engine::Ref<VirtualCamera>& v) { return !v || v.get() == this; });
    list.push_back(this);
}

void VirtualCamera::OnDisable() {
    if (auto* registry = engine::Engine::current().FindService<VirtualCameraRegistry>())
        std::erase_if(registry->cameras_, [this](const engine::Ref<VirtualCamera>& v) {
            return !v || v.get() == this;
        });
}

PerlinNoise* VirtualCamera::noise() const {
    return GetComponent<PerlinNoise>();
}

VirtualCamera::CameraState VirtualCamera::UpdateState(float dt) {
    engine::Transform* self = transform();
    if (engine::Transform* follow = Follow.get()) {
        // Flattened so the target's pitch and roll do not tip the offset; a target facing straight
        // up or down has no heading and gets identity.
        const engine::Vector3 heading =
            engine::Vector3::ProjectOnPlane(follow->forward(), engine::Vector3::up());
        const engine::Quaternion yaw = heading.sqrMagnitude() > 1e-8f
                                           ? engine::Quaternion::LookRotation(heading)
                                           : engine::Quaternion::identity();
        self->SetPosition(follow->position() + yaw * followOffset);
        if (!LookAt) self->SetRotation(yaw);
    }
    // Must follow the move, since the aim is measured from the new position.
    if (engine::Transform* look = LookAt.get()) {
        const engine::Vector3 toTarget = look->position() - self->position();
        if (toTarget.sqrMagnitude() > 1e-8f)
            self->SetRotation(engine::Quaternion::LookRotation(toTarget));
    }
    CameraState state{self->position(), self->rotation(), m_Lens.FieldOfView};
    if (PerlinNoise* shake = noise()) {
        const engine::Vector3 offset = shake->Offset(dt);
        state.rotation = state.rotation * engine::Quaternion::Euler(offset);
    }
    return state;
}

}  // namespace packages
