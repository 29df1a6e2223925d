/*
 * The component side of a wheel: it joins and leaves the vehicle world, evaluates tyre friction
 * and reports the contact, spin and pose that the vehicle world writes into its fields each step.
 * Nothing here simulates the wheel.
 */
#include "engine/physics/WheelCollider.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/VehicleWorld.h"

namespace engine {

float WheelFrictionCurve::Evaluate(float slip) const {
    const float s = std::fabs(slip);
    float value = extremumValue;
    // Tested first, so the slope below needs extremumSlip < s < asymptoteSlip. With the defaults a
    // slip of 0.6 is halfway: 1 + (0.5 - 1) * 0.5 = 0.75.
    if (s >= asymptoteSlip) {
        value = asymptoteValue;
    } else if (s > extremumSlip) {
        const float span = asymptoteSlip - extremumSlip;
        const float t = span > 0 ? (s - extremumSlip) / span : 1.f;
        value = extremumValue + (asymptoteValue - extremumValue) * t;
    }
    value *= stiffness;
    return value > 0 ? value : 0.f;
}

WheelCollider::~WheelCollider() {
    if (world_) world_->Remove(this);
}

void WheelCollider::OnEnable() {
    world_ = &Engine::current().Service<physics_detail::VehicleWorld>();
    world_->Add(this);
}

void WheelCollider::OnDisable() {
    if (world_) world_->Remove(this);
    // Cleared so that the destructor does not remove the wheel a second time.
    world_ = nullptr;
    ClearContact();
    spinSpeed_ = 0;
}

void WheelCollider::ClearContact() {
    grounded_ = false;
    hit_ = WheelHit{};
    ground_ = nullptr;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    // The pointer comes from the Ref at call time, not from the stored hit.
    hit.collider = ground_.get();
    return true;
}

float WheelCollider::rpm() const {
    return spinSpeed_ * 60.f / (2.f * Mathf::PI);
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform* t = transform();
    const Quaternion frame = t->rotation();
    // The centre hangs below its fully compressed place by the suspension length, along the
    // object's own down axis.
    position = t->TransformPoint(center) - frame * Vector3::up() * suspensionLength_;
    // Spin is applied first, about the axle, then steering, so the axle turns with the steer
    // angle.
    rotation = frame * Quaternion::AngleAxis(steerAngle, Vector3::up()) *
               Quaternion::AngleAxis(spinAngle_, Vector3::right());
}

Rigidbody* WheelCollider::attachedRigidbody() const {
    return GetComponentInParent<Rigidbody>();
}

}  // namespace engine
