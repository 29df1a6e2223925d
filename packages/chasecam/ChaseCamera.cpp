#include "packages/chasecam/ChaseCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace packages {

using engine::Quaternion;
using engine::Vector3;

namespace {

// The heading of a transform's forward seen from above; `fallback` when it points
// straight up or down.
float HeadingOf(const engine::Transform& t, float fallback) {
    const Vector3 f = t.forward();
    if (f.x * f.x + f.z * f.z < 1e-8f) return fallback;
    return engine::Mathf::Atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
}

// Frame-rate independent share of the remaining gap closed this frame.
float Blend(float rate, float dt) {
    return rate <= 0 ? 0 : 1 - engine::Mathf::Exp(-rate * dt);
}

}  // namespace

void ChaseCamera::Awake() {
    if (!camera) camera = GetComponentInChildren<engine::Camera>(true);
}

bool ChaseCamera::RootIsView() const {
    return !camera || camera->transform() == transform();
}

void ChaseCamera::Place(const Vector3& position, float yaw) {
    tracked_ = position;
    trackedYaw_ = yaw;
    hasTracked_ = true;
    const Quaternion heading = Quaternion::Euler(0, yaw, 0);
    const Vector3 aim = position + Vector3::up() * lookAtHeight;
    if (RootIsView()) {
        // The camera is the rig itself: the root takes the offset.
        transform()->SetPosition(position + heading * Vector3{0, height, -distance});
        transform()->LookAt(aim);
        return;
    }
    transform()->SetPositionAndRotation(position, heading);
    engine::Transform* view = camera->transform();
    view->SetLocalPosition({0, height, -distance});
    view->LookAt(aim);
}

void ChaseCamera::ApplyNow() {
    if (!camera) camera = GetComponentInChildren<engine::Camera>(true);
    if (!target) return;
    Place(target->position(), HeadingOf(*target, transform()->eulerAngles().y));
}

void ChaseCamera::LateUpdate() {
    if (!target) return;
    if (!hasTracked_) {
        // A rig whose root is its camera has no followed point of its own to ease from.
        if (RootIsView()) {
            ApplyNow();
            return;
        }
        tracked_ = transform()->position();
        trackedYaw_ = transform()->eulerAngles().y;
    }
    const float dt = engine::Time::deltaTime();
    const Vector3 position =
        Vector3::Lerp(tracked_, target->position(), Blend(positionDamping, dt));
    const float yaw = engine::Mathf::LerpAngle(trackedYaw_, HeadingOf(*target, trackedYaw_),
                                               Blend(rotationDamping, dt));
    Place(position, yaw);
}

}  // namespace packages
