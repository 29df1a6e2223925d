#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
namespace physics_detail {
class VehicleWorld;
}

// The suspension spring of a wheel. The spring is preloaded with the wheel's share of the
// body's weight, so a body standing level on its wheels rests with each suspension at
// targetPosition; spring and damper then act on the offset from there.
struct JointSpring {
    // Newtons per metre of compression beyond the rest point.
    float spring = 35000;
    // Newton-seconds per metre.
    float damper = 4500;
    // Rest point along the travel: 0 fully extended, 1 fully compressed.
    float targetPosition = 0.5f;
};

// Tyre grip against slip speed (metres per second of sliding at the contact). Up to
// extremumSlip the tyre holds with extremumValue (the solver stops the sliding whenever
// that grip suffices), then the grip falls linearly to asymptoteValue at asymptoteSlip and
// stays there. Values are friction coefficients: grip force = value * stiffness * load.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1;

    // The coefficient at `slip` (its sign ignored), stiffness included.
    float Evaluate(float slip) const;
};

// What a grounded wheel touches, as of the last physics step.
struct WheelHit {
    Vector3 point;
    Vector3 normal;
    // The tyre's rolling and sideways directions along the ground.
    Vector3 forwardDir;
    Vector3 sidewaysDir;
    // The suspension's push on the body, newtons.
    float force = 0;
    // Surface speed of the tyre minus ground speed along forwardDir: positive while it
    // spins, negative while it locks.
    float forwardSlip = 0;
    // Speed at which the contact slides along sidewaysDir.
    float sidewaysSlip = 0;
    // Valid until the end of the frame, like a ray hit's.
    Collider* collider = nullptr;
};

// A wheel of the rigid body on this object or the nearest parent: a ray from the wheel's
// centre at full compression, down its object's own down axis, over the suspension travel
// plus the radius, finds the ground; a spring and damper push the body up from the contact
// and the tyre's grip drives, brakes and holds it sideways. The wheel sees solid colliders
// on the layers its object's layer collides with, never triggers and never its own body.
// The wheels of one body form one raycast vehicle of the physics world, stepped with it.
//
// The wheel's centre at full compression is `center` in its object's space; it hangs
// suspensionDistance lower when fully extended. Disabling the component takes the wheel out
// of the simulation (not grounded, no forces). The body is found when wheels join or leave
// (and each step while the wheel has none above it), not when the wheel is re-parented.
class WheelCollider final : public Component {
public:
    ~WheelCollider() override;

    Vector3 center;
    float radius = 0.5f;
    float suspensionDistance = 0.3f;
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction{0.2f, 1, 0.5f, 0.75f, 1};
    // Kilograms; the wheel's inertia (as a disc) sets how fast it spins up off the ground
    // and how far it spins beyond the ground speed when the drive exceeds the grip.
    float mass = 20;
    // Newton-metres per radian per second of spin, slowing a free wheel.
    float wheelDampingRate = 0.25f;
    // How far above the contact, along the suspension, the tyre forces act; raising it
    // towards the centre of mass tames body roll.
    float forceAppPointDistance = 0;

    // Newton-metres; positive drives forwards.
    float motorTorque = 0;
    // Newton-metres, at most this much braking whichever way the wheel turns.
    float brakeTorque = 0;
    // Degrees about the wheel's up axis; positive turns its front towards +X.
    float steerAngle = 0;

    bool isGrounded() const { return grounded_; }
    // False, leaving `hit` untouched, while the wheel is off the ground.
    bool GetGroundHit(WheelHit& hit) const;
    // Revolutions per minute, positive rolling forwards.
    float rpm() const;
    // Where the wheel's centre is now, and its rotation with steering and spin, in world
    // space (for placing the wheel's model).
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    // From the wheel's centre at full compression to its centre now, along the suspension.
    float suspensionLength() const { return suspensionLength_; }
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics_detail::VehicleWorld;
    void ClearContact();

    physics_detail::VehicleWorld* world_ = nullptr;
    bool grounded_ = false;
    WheelHit hit_;
    Ref<Collider> ground_;
    float suspensionLength_ = 0.3f;
    // Radians per second, and the spin angle in degrees (kept within one turn).
    float spinSpeed_ = 0;
    float spinAngle_ = 0;
};

}  // namespace engine
