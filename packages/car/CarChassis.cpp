/*
 * FixedUpdate turns the velocity change between physics steps into a smoothed tilt, and LateUpdate
 * applies it to the resting rotation taken in Awake.
 */
#include "packages/car/CarChassis.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace packages {

void CarChassis::Awake() {
    rest_ = transform()->localRotation();
    if (!body) body = GetComponentInParent<engine::Rigidbody>();
    canLean_ = !(colliderParent && colliderParent->transform()->IsChildOf(transform()));
}

void CarChassis::OnDisable() {
    lean_ = {};
    // Otherwise the first step after enabling would read the difference from an old velocity as a
    // burst of acceleration.
    hasVelocity_ = false;
    transform()->SetLocalRotation(rest_);
}

void CarChassis::FixedUpdate() {
    engine::Rigidbody* rb = body.get();
    if (!rb || !canLean_) return;
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 velocity = rb->velocity();
    if (hasVelocity_ && dt > 0) {
        const engine::Vector3 local =
            rb->transform()->InverseTransformDirection((velocity - lastVelocity_) / dt);
        // With the defaults, speeding up at 8 m/s^2 asks for -2 degrees of pitch, and 16 or more
        // reaches the limit of 4.
        const engine::Vector3 wanted{std::clamp(-local.z * leanPerAcceleration, -maxLean, maxLean),
                                     0,
                                     std::clamp(local.x * leanPerAcceleration, -maxLean, maxLean)};
        // The cap of 1 keeps a long step from overshooting.
        lean_ = lean_ + (wanted - lean_) * std::min(1.f, leanResponse * dt);
    }
    lastVelocity_ = velocity;
    hasVelocity_ = true;
}

void CarChassis::LateUpdate() {
    if (canLean_)
        transform()->SetLocalRotation(rest_ * engine::Quaternion::Euler(lean_.x, 0, lean_.z));
}

}  // namespace packages
