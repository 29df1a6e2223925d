#pragma once
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;
namespace physics_detail {
struct BodyRecord;
struct WorldState;
}  // namespace physics_detail

// A simulated body. Its colliders are the ones on its object and on child objects that have
// no body of their own nearer; together they form one compound shape. The simulation moves
// the transform after each step; writing the transform (or position/rotation) teleports the
// body. Velocities and forces act at once, even before the body first joins the world.
class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    float drag() const { return drag_; }
    void SetDrag(float drag) { drag_ = drag < 0 ? 0 : drag; }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag) { angularDrag_ = drag < 0 ? 0 : drag; }
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    // Radians per second; the spin is clamped to this before each step.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radiansPerSecond);
    // Mass-normalised kinetic energy under which the body may fall asleep; 0 keeps it awake.
    float sleepThreshold() const { return sleepThreshold_; }
    void SetSleepThreshold(float threshold);

    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    // Radians per second, world axes.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);

    // Relative to the transform's origin, in its rotated frame (no scale). Computed from
    // the solid colliders until set.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& localPoint);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    // Diagonal of the inertia tensor in the body frame, kg*m^2.
    Vector3 inertiaTensor() const;

    Vector3 position() const;
    Quaternion rotation() const;
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    // Reached during the next step; a kinematic body sweeps there and pushes what it meets.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // World velocity of a world point moving with the body.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;
    Vector3 GetRelativePointVelocity(const Vector3& localPoint) const;

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct physics_detail::WorldState;
    void Unregister();
    Vector3 LinearFactor() const;
    Vector3 AngularFactor() const;

    PhysicsWorld* world_ = nullptr;
    physics_detail::BodyRecord* record_ = nullptr;

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7;
    float sleepThreshold_ = 0.005f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool customCenterOfMass_ = false;
    bool sleepRequested_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vector3 centerOfMass_{};
    // Kept while the body is outside the world.
    Vector3 velocity_{};
    Vector3 angularVelocity_{};
    // Pushes gathered for the next step.
    Vector3 pendingForce_{};
    Vector3 pendingTorque_{};
    Vector3 pendingAngularImpulse_{};
    Vector3 pendingAngularAcceleration_{};

    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vector3 movePosition_{};
    Quaternion moveRotation_{};
};

}  // namespace engine
