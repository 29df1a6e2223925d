/*
 * Holds the settings, velocities and forces of a simulated body and passes them on to Bullet.
 * While record_ is null, values stay in the component's own fields; once a record exists, velocity
 * reads and writes go straight to its btRigidBody. Forces and moves are mostly gathered in pending
 * fields for the next step, while changes of kinematic state or centre of mass mark the record for
 * rebuilding. Enabling registers the body with the physics world's state; disabling or destroying
 * it unregisters it.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/WorldState.h"

namespace engine {

using physics_detail::ToBt;
using physics_detail::ToEngine;

namespace {
// True only when every bit of `axis` is set, so a combined mask counts only when wholly frozen.
bool Frozen(RigidbodyConstraints c, RigidbodyConstraints axis) { return (c & axis) == axis; }
}  // namespace

Rigidbody::~Rigidbody() { Unregister(); }

void Rigidbody::OnEnable() {
    world_ = &Engine::current().Service<PhysicsWorld>();
    world_->state().AddBody(this);
}

void Rigidbody::OnDisable() { Unregister(); }

void Rigidbody::Unregister() {
    // Without a record there is nothing to remove, so the destructor may run after OnDisable, or
    // with the component never enabled.
    if (record_ && world_) world_->state().RemoveBody(this);
}

// 1 for a free axis, 0 for a frozen one: FreezePositionY gives (1, 0, 1), which scales (3, 4, 5)
// to (3, 0, 5).
Vector3 Rigidbody::LinearFactor() const {
    return {Frozen(constraints_, RigidbodyConstraints::FreezePositionX) ? 0.f : 1.f,
            Frozen(constraints_, RigidbodyConstraints::FreezePositionY) ? 0.f : 1.f,
            Frozen(constraints_, RigidbodyConstraints::FreezePositionZ) ? 0.f : 1.f};
}

Vector3 Rigidbody::AngularFactor() const {
    return {Frozen(constraints_, RigidbodyConstraints::FreezeRotationX) ? 0.f : 1.f,
            Frozen(constraints_, RigidbodyConstraints::FreezeRotationY) ? 0.f : 1.f,
            Frozen(constraints_, RigidbodyConstraints::FreezeRotationZ) ? 0.f : 1.f};
}

// ---- settings ------------------------------------------------------------------------------

void Rigidbody::SetMass(float mass) {
    // The floor keeps force / mass_ finite, and Bullet would treat a mass of 0 as a static body.
    mass_ = std::max(mass, 1e-7f);
    // Asks the record, since isKinematic_ changes at once while the Bullet body waits for its
    // rebuild. A kinematic body just remembers the mass.
    if (record_ && !record_->kinematic) {
        btRigidBody* body = record_->body.get();
        body->setMassProps(mass_, record_->unitInertia * mass_);
        // setMassProps changes only the local inertia; the world-space tensor has to be refreshed
        // from it.
        body->updateInertiaTensor();
    }
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (record_) {
        record_->body->setGravity(use ? ToBt(world_->gravity()) : btVector3(0, 0, 0));
        // Bullet does not integrate a sleeping body, so without waking it would hang in place.
        if (use) record_->body->activate();
    }
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (record_) {
        // Bullet's body is left alone here; the two flags request the rebuild.
        record_->rebuild = true;
        world_->state().changed = true;
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints & RigidbodyConstraints::FreezeAll;
    const Vector3 lf = LinearFactor(), af = AngularFactor();
    if (record_) {
        btRigidBody* body = record_->body.get();
        body->setLinearFactor(ToBt(lf));
        body->setAngularFactor(ToBt(af));
        // The factors only limit later changes, so motion already under way along a newly frozen
        // axis is removed by hand.
        body->setLinearVelocity(body->getLinearVelocity() * ToBt(lf));
        body->setAngularVelocity(body->getAngularVelocity() * ToBt(af));
    } else {
        velocity_ = Vector3::Scale(velocity_, lf);
        angularVelocity_ = Vector3::Scale(angularVelocity_, af);
    }
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = std::max(radiansPerSecond, 0.f); }

void Rigidbody::SetSleepThreshold(float threshold) {
    sleepThreshold_ = std::max(threshold, 0.f);
    if (record_) {
        // Speed from energy per kilogram, e = v*v/2: the default 0.005 gives sqrt(0.01) = 0.1,
        // used for both m/s and rad/s.
        const btScalar s = std::sqrt(2 * sleepThreshold_);
        record_->body->setSleepingThresholds(s, s);
    }
}

// ---- velocities ----------------------------------------------------------------------------

Vector3 Rigidbody::velocity() const { return record_ ? ToEngine(record_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const Vector3& v) {
    const Vector3 masked = Vector3::Scale(v, LinearFactor());
    if (!record_) {
        velocity_ = masked;
        return;
    }
    btRigidBody* body = record_->body.get();
    // A kinematic body with a record ignores the call; without a record the value was stored above
    // regardless.
    if (isKinematic_) return;
    // Wakes only on a real change, so writing the same velocity every frame lets the body fall
    // asleep.
    if (ToEngine(body->getLinearVelocity()) != masked) body->activate();
    body->setLinearVelocity(ToBt(masked));
}

Vector3 Rigidbody::angularVelocity() const {
    return record_ ? ToEngine(record_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    Vector3 masked = Vector3::Scale(w, AngularFactor());
    const float spin = masked.magnitude();
    // Scales the whole vector, keeping the spin axis: (0, 14, 0) with a limit of 7 becomes (0, 7,
    // 0).
    if (spin > maxAngularVelocity_ && spin > 0) masked = masked * (maxAngularVelocity_ / spin);
    if (!record_) {
        angularVelocity_ = masked;
        return;
    }
    btRigidBody* body = record_->body.get();
    if (isKinematic_) return;
    if (ToEngine(body->getAngularVelocity()) != masked) body->activate();
    body->setAngularVelocity(ToBt(masked));
}

// ---- centre of mass and pose -----------------------------------------------------------------

Vector3 Rigidbody::centerOfMass() const {
    // A custom point wins; with neither it nor a record, the field holds zero, the transform's
    // origin.
    if (customCenterOfMass_ || !record_) return centerOfMass_;
    return record_->com;
}

void Rigidbody::SetCenterOfMass(const Vector3& localPoint) {
    centerOfMass_ = localPoint;
    customCenterOfMass_ = true;
    if (record_) {
        record_->rebuild = true;
        world_->state().changed = true;
    }
}

void Rigidbody::ResetCenterOfMass() {
    customCenterOfMass_ = false;
    centerOfMass_ = Vector3::zero();
    if (record_) {
        record_->rebuild = true;
        world_->state().changed = true;
    }
}

Vector3 Rigidbody::worldCenterOfMass() const {
    const Transform* t = transform();
    // Rotated but not scaled, unlike TransformPoint, because the centre of mass is kept in
    // unscaled units.
    return t->position() + t->rotation() * centerOfMass();
}

Vector3 Rigidbody::inertiaTensor() const {
    if (!record_) return Vector3::one() * mass_;
    // unitInertia is per kilogram, so 0.4 on an axis at 5 kg gives 2.
    return ToEngine(record_->unitInertia) * mass_;
}

Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }
void Rigidbody::SetPosition(const Vector3& position) { transform()->SetPosition(position); }
void Rigidbody::SetRotation(const Quaternion& rotation) { transform()->SetRotation(rotation); }

// Only stores the target; a second call before the step replaces the first.
void Rigidbody::MovePosition(const Vector3& position) {
    movePosition_ = position;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    moveRotation_ = rotation;
    hasMoveRotation_ = true;
}

// ---- forces --------------------------------------------------------------------------------

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic_) return;
    // Force and Acceleration wait for the step; the other two change velocity now, through
    // SetVelocity's masking and waking. With mass 2 and a push of 10, Acceleration gathers 20,
    // Impulse adds 5 m/s and VelocityChange adds 10 m/s.
    switch (mode) {
        case ForceMode::Force: pendingForce_ += force; break;
        case ForceMode::Acceleration: pendingForce_ += force * mass_; break;
        case ForceMode::Impulse: SetVelocity(velocity() + force / mass_); break;
        case ForceMode::VelocityChange: SetVelocity(velocity() + force); break;
    }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic_) return;
    // Turning a torque into spin takes the inertia tensor, not just the mass, so Acceleration and
    // Impulse get sums of their own.
    switch (mode) {
        case ForceMode::Force: pendingTorque_ += torque; break;
        case ForceMode::Acceleration: pendingAngularAcceleration_ += torque; break;
        case ForceMode::Impulse: pendingAngularImpulse_ += torque; break;
        case ForceMode::VelocityChange: SetAngularVelocity(angularVelocity() + torque); break;
    }
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (isKinematic_) return;
    const Vector3 arm = position - worldCenterOfMass();
    AddForce(force, mode);
    // AddForce handled the linear part; this adds the turning part, arm x force. An arm of (1, 0,
    // 0) and a force of (0, 10, 0) give (0, 0, 10). For Impulse and VelocityChange the spin
    // follows at the step, though the velocity has already changed.
    switch (mode) {
        case ForceMode::Force: pendingTorque_ += Vector3::Cross(arm, force); break;
        case ForceMode::Acceleration: pendingTorque_ += Vector3::Cross(arm, force * mass_); break;
        case ForceMode::Impulse: pendingAngularImpulse_ += Vector3::Cross(arm, force); break;
        case ForceMode::VelocityChange: pendingAngularImpulse_ += Vector3::Cross(arm, force * mass_); break;
    }
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    // Spin adds w x r: turning at (0, 2, 0), a point 1 m along +X from the centre of mass gains
    // (0, 0, -2).
    return velocity() + Vector3::Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::GetRelativePointVelocity(const Vector3& localPoint) const {
    return GetPointVelocity(transform()->TransformPoint(localPoint));
}

// ---- sleep ---------------------------------------------------------------------------------

void Rigidbody::Sleep() {
    if (!record_) {
        sleepRequested_ = true;
        velocity_ = angularVelocity_ = Vector3::zero();
        return;
    }
    if (isKinematic_) return;
    btRigidBody* body = record_->body.get();
    // Cleared first, or the old motion would resume on waking.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    sleepRequested_ = false;
    // The forced activate would wake even a kinematic body, hence the test.
    if (record_ && !isKinematic_) record_->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    if (!record_) return sleepRequested_;
    return record_->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
