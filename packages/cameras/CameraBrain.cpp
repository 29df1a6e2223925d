/*
 * Each late update picks one camera from the registry, lets it place itself, and copies the
 * resulting pose and lens onto the engine camera.
 */
#include "packages/cameras/CameraBrain.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace packages {

VirtualCamera* CameraBrain::ActiveVirtualCamera() const {
    VirtualCamera* best = nullptr;
    auto* registry = engine::Engine::current().FindService<VirtualCameraRegistry>();
    if (!registry) return nullptr;
    for (const engine::Ref<VirtualCamera>& ref : registry->cameras()) {
        VirtualCamera* v = ref.get();
        if (!v || !v->isActiveAndEnabled()) continue;
        // Activation numbers rise with each enabling, so between two cameras at priority 10 with
        // numbers 3 and 7 the second wins, whatever their order in the list.
        if (!best || v->Priority > best->Priority ||
            (v->Priority == best->Priority && v->activationSequence() > best->activationSequence()))
            best = v;
    }
    return best;
}

void CameraBrain::LateUpdate() {
    engine::Camera* camera = OutputCamera ? OutputCamera.get() : GetComponent<engine::Camera>();
    VirtualCamera* live = ActiveVirtualCamera();
    if (!camera || !live) return;
    // Only the winner is updated here, so the others' transforms and noise phases stand still
    // while they wait.
    const VirtualCamera::CameraState state = live->UpdateState(engine::Time::deltaTime());
    camera->transform()->SetPositionAndRotation(state.position, state.rotation);
    camera->fieldOfView = state.fieldOfView;
    camera->nearClipPlane = live->m_Lens.NearClipPlane;
    camera->farClipPlane = live->m_Lens.FarClipPlane;
}

}  // namespace packages
