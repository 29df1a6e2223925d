/*
 * Eases a rig root after its target and hangs the child camera off it. The easing has no state of
 * its own: LateUpdate starts from the root's current transform, so SnapBehindTarget simply sets
 * that transform and later frames continue from there.
 */
#include "packages/tps/ThirdPersonCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace packages {

using engine::Quaternion;
using engine::Vector3;

void ThirdPersonCamera::Awake() {
    if (!camera) camera = GetComponentInChildren<engine::Camera>();
}

void ThirdPersonCamera::Place(const Vector3& position, float yaw) {
    transform()->SetPositionAndRotation(position, Quaternion::Euler(0, yaw, 0));
    engine::Transform* view = camera ? camera->transform() : nullptr;
    // A camera on the root itself cannot be offset from it; it just rides along.
    if (!view || view == transform()) return;
    // The offset is local, so the root must be placed first for the camera to end up behind the
    // new heading.
    view->SetLocalPosition({0, height, -distance});
    view->LookAt(position + Vector3::up() * (height * 0.5f));
}

void ThirdPersonCamera::SnapBehindTarget() {
    if (!target) return;
    Place(target->position(), target->eulerAngles().y);
}

void ThirdPersonCamera::LateUpdate() {
    if (!target) return;
    // At rate 10 and a frame of 0.02 s the rig covers 0.2 of the remaining gap; the clamp stops a
    // long frame from overshooting.
    const float t = engine::Mathf::Clamp01(followSpeed * engine::Time::deltaTime());
    const Vector3 position = Vector3::Lerp(transform()->position(), target->position(), t);
    float yaw = transform()->eulerAngles().y;
    // LerpAngle takes the short way round, so 350 to 10 degrees turns by 20 and not by 340.
    if (autoBehindTarget) yaw = engine::Mathf::LerpAngle(yaw, target->eulerAngles().y, t);
    Place(position, yaw);
}

}  // namespace packages
