// The bike's own physics: two ground rays stand in for tyres and suspension; the frame
// work orients the body frame, the physics step pushes the rigid body.
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "game/motorbike/VelomarkBikeController.h"

namespace game::Velomark {

using engine::ForceMode;
using engine::Vector3;
namespace Mathf = engine::Mathf;

namespace {
// Takes degrees because the wheel angles and the lean are kept in degrees. The result nears zero
// at 90, and PlaceWheelOnGround divides by it, so wheel angles must stay well short of that.
float CosDegrees(float degrees) {
    return std::cos(degrees * Mathf::Deg2Rad);
}
}  // namespace

// ---- frame work ---------------------------------------------------------------------------

void VelomarkBikeController::PlaceWheelOnGround(engine::Transform* wheelParent,
                                                engine::Transform* wheel, float radius,
                                                float wheelAngle, float maxRaycastDistance,
                                                engine::RaycastHit& hit, bool& grounded,
                                                Vector3& normal) {
    // Without both transforms the wheel counts as airborne, so the suspension step takes its
    // compression as zero and does not read its hit.
    if (!wheelParent || !wheel) {
        grounded = false;
        normal = Vector3::up();
        return;
    }
    const Vector3 up = wheelParent->up();
    // Starting one radius above the parent keeps the ray's start out of the ground when the wheel
    // is pushed up; the offset below takes that radius off again.
    const Vector3 origin = wheelParent->position() + up * radius;
    // The bike's own colliders are kept off the default ray layers; triggers never hold a
    // wheel up.
    if (engine::Physics::Raycast(origin, -up, hit, maxRaycastDistance,
                                 engine::Physics::DefaultRaycastLayers,
                                 engine::QueryTriggerInteraction::Ignore)) {
        // Distance along the slanted ray from the contact to the centre of a wheel resting on flat
        // ground. With radius 0.3, angle 0 and a hit at 0.9, k is 0.3 and the offset 0.9 - 0.3 -
        // 0.3 = 0.3, so the wheel hangs 0.3 below its parent.
        const float k = radius / CosDegrees(wheelAngle);
        const float offset = hit.distance - k - radius;
        wheel->SetLocalPosition({0, -offset, 0});
        grounded = true;
        normal = hit.normal;
    } else {
        // With no ground in reach the wheel eases back to its parent's origin instead of jumping;
        // at 60 frames a second it covers a third of the remaining way each frame.
        wheel->SetLocalPosition(Vector3::Lerp(wheel->localPosition(), Vector3::zero(),
                                              Mathf::Clamp01(20 * engine::Time::deltaTime())));
        grounded = false;
        normal = Vector3::up();
    }
}

// Turns the two wheel contacts into the forward and up that AlignRotator steers towards, and into
// the grounded state the physics step reads. Both PlaceWheelOnGround results must be fresh when
// this runs.
void VelomarkBikeController::calculateSurfaceParams() {
    const BikeReferences& r = bikeReferences;
    bikeIsGrounded = frontWheelIsGrounded || rearWheelIsGrounded;
    if (frontWheelIsGrounded && rearWheelIsGrounded)
        groundNormal = (groundNormal_front + groundNormal_rear).normalized();
    else if (frontWheelIsGrounded)
        groundNormal = groundNormal_front;
    else if (rearWheelIsGrounded)
        groundNormal = groundNormal_rear;
    else
        groundNormal = Vector3::up();

    engine::Transform* rotator = r.Rotator.get();
    Vector3 forward, up;
    if (bikeIsGrounded && r.FrontWheel && r.RearWheel) {
        forward = (r.FrontWheel->position() - r.RearWheel->position()).normalized();
        // Dropping the part along the Rotator's right keeps the wheel line from yawing the
        // heading, which belongs to AddTurning and ApplyBurnoutRotation.
        forward = Vector3::ProjectOnPlane(forward, rotator->right()).normalized();
        const Vector3 side = Vector3::ProjectOnPlane(rotator->right(), Vector3::up()).normalized();
        // Removes the sideways tilt of the ground, so a cambered road does not roll the body
        // frame; only the slope along the bike is followed.
        const Vector3 n = Vector3::ProjectOnPlane(groundNormal, side).normalized();
        up = Vector3::ProjectOnPlane(n, forward).normalized();
        if (rearWheelIsGrounded && isDoingWheelie) {
            // A wheelie lifts the model about its pivot; the body frame stays level.
            forward = Vector3::ProjectOnPlane(rotator->forward(), Vector3::up()).normalized();
            up = Vector3::up();
        }
    } else {
        forward = Vector3::ProjectOnPlane(rotator->forward(), Vector3::up()).normalized();
        up = Vector3::up();
    }
    projectedBikeForward = forward;
    projectedBikeUp = up;

    // The events fire on a change only. As wasGrounded starts false, the first grounded pass
    // raises OnGrounded.
    if (bikeIsGrounded != wasGrounded) {
        if (bikeIsGrounded)
            bikeEvents.OnGrounded.Invoke();
        else
            bikeEvents.OnTakeOff.Invoke();
    }
    wasGrounded = bikeIsGrounded;
}

void VelomarkBikeController::AlignRotator(engine::Transform* rotator,
                                          const Vector3& projectedForward,
                                          const Vector3& projectedUp) {
    // The offset angle pitches the target about the Rotator's right axis before the look rotation
    // is built.
    const Vector3 f =
        RotateVector(projectedForward, -rotator->right(), projectedForwardOffsetAngle);
    const engine::Quaternion target = engine::Quaternion::LookRotation(f, projectedUp);
    float rate =
        bikeIsGrounded ? bikeSettings.alignRotatorSpeed_Ground : bikeSettings.alignRotatorSpeed_Air;
    // Past full compression the frame must follow the ground almost at once: a 0.02 s frame gives
    // t = 1, a complete turn to the target. The cap at 1 covers longer frames.
    if (compression_Total > bikeSuspension.MaxCompression) rate = 50;
    const float t = Mathf::Min(engine::Time::deltaTime() * rate, 1.f);
    rotator->SetRotation(engine::Quaternion::Slerp(rotator->rotation(), target, t));
}

// Turns the heading as a two-wheeled vehicle on a circle set by wheelbase and steering angle, or
// at a fixed rate in the air. The smoothed steering is updated first, even when no turn follows.
void VelomarkBikeController::AddTurning(float direction) {
    const BikeSettings& s = bikeSettings;
    engine::Transform* rotator = bikeReferences.Rotator.get();
    const float dt = engine::Time::deltaTime();
    if (s.useLerpTurning)
        steerSmoother = Mathf::MoveTowards(steerSmoother, direction, dt * s.turnLerpSpeed);
    else
        steerSmoother = direction;

    if (bikeIsGrounded) {
        const float factor =
            Held(bikeInput.HandBrake, bikeInput.HandBrakeButton) ? s.driftTurnFactor : 1;
        const float angle = steerSmoother * currentSteerAngle * Mathf::Deg2Rad;
        // Without a wheelbase the turning circle would have no size: an endless spin.
        if (Mathf::Abs(angle) < 0.01f || wheelbase < kMinWheelbase) return;
        // Wheelbase 1.4 at 20 degrees gives a radius of about 3.85; at speed 10 that is 2.6
        // radians, or 149 degrees, a second. A negative speed flips the turn for reversing, and at
        // a standstill the heading stays put.
        const float turningRadius = wheelbase / std::tan(angle);
        const float omega = localBikeVelocity_.z / turningRadius;
        rotator->Rotate(projectedBikeUp, omega * dt * 57.29578f * factor, engine::Space::World);
    } else if (s.canSteerInAir) {
        rotator->Rotate(Vector3::up(), steerSmoother * dt * s.turnSpeedInAir, engine::Space::World);
    }
}

void VelomarkBikeController::ApplyBurnoutRotation() {
    if (!isBournoutRotating) return;
    const float h = engine::Time::fixedDeltaTime();
    // rotationAmount holds the degrees for one physics step, so it is scaled to the length of this
    // frame: 2 degrees per 0.02 s step becomes 1 degree in a 0.01 s frame.
    const float degrees =
        (engine::Time::deltaTime() / h) * burnoutLerp * rotationDirection * rotationAmount;
    bikeReferences.Rotator->Rotate(Vector3::up(), degrees, engine::Space::World);
}

// ---- physics step -------------------------------------------------------------------------

void VelomarkBikeController::AddGravity() {
    // Gravity is stronger in the air, which shortens jumps. The choice is written back to
    // bikeSettings.gravity, so a value configured there does not last.
    const float g = bikeIsGrounded ? 15.f : 40.f;
    bikeSettings.gravity = g;
    bikeReferences.BikeRb->AddForce(Vector3::down() * g, ForceMode::Acceleration);
}

// Compression runs from 0 with the ray at full length to 1: a ray of 0.8 hitting at 0.6 gives
// 0.25. The maximum distances must be the non-zero ones the rays were cast with.
void VelomarkBikeController::calculateSuspensionParams() {
    compression_f = frontWheelIsGrounded
                        ? Mathf::Clamp01((maxFrontRaycastDistance - frontWheelHit.distance) /
                                         maxFrontRaycastDistance)
                        : 0;
    compression_r = rearWheelIsGrounded
                        ? Mathf::Clamp01((maxRearRaycastDistance - rearWheelHit.distance) /
                                         maxRearRaycastDistance)
                        : 0;
    // The mean of both wheels, so a bike standing on one wheel gets at most half the spring.
    compression_Total = Mathf::Clamp01((compression_f + compression_r) / 2);

    const float cf = CosDegrees(bikeGeometry.FrontWheelAngle);
    const float cr = CosDegrees(bikeGeometry.RearWheelAngle);
    const float meanRay = (cf * maxFrontRaycastDistance + cr * maxRearRaycastDistance) / 2;
    compressionForSnap = (compression_f * cf + compression_r * cr) / 2;
    // How far the body must rise to come back to the limit. With upright wheels, rays of 0.8,
    // compression 0.9 and a limit of 0.7 this is 0.16; below the limit it is negative and goes
    // unused.
    snapDistance = meanRay * (compressionForSnap - bikeSuspension.MaxCompression);
}

void VelomarkBikeController::AddSuspension() {
    const BikeReferences& r = bikeReferences;
    engine::Rigidbody* rb = r.BikeRb.get();
    const float h = engine::Time::deltaTime();

    // When only the front wheel touches, the spring pushes along world up.
    Vector3 contactNormal = Vector3::up();
    if (frontWheelIsGrounded && rearWheelIsGrounded)
        contactNormal = groundNormal;
    else if (rearWheelIsGrounded)
        contactNormal = rearWheelHit.normal;

    // Keep the spring in the bike's vertical plane.
    Vector3 axis;
    if (r.FrontWheelParent && r.RearWheelParent)
        axis = (r.FrontWheelParent->position() - r.RearWheelParent->position()).normalized();
    const float b = Vector3::Dot(r.Rotator->up(), transform()->up());
    const Vector3 u = (Vector3::up() * b).normalized();
    const Vector3 sideNormal = Vector3::Cross(axis, u).normalized();
    const Vector3 d = Vector3::ProjectOnPlane(contactNormal, sideNormal).normalized();

    const float s = Vector3::Dot(rb->velocity(), d);
    // A stick factor of 0 keeps the full spring, 1 cancels it.
    const float spring =
        bikeSuspension.SpringForce * compression_Total * (1 - bikeSuspension.groundStickFactor);
    // The limit keeps damping from doing more than stop the motion along the normal within one
    // step: at speed -2 and a 0.02 s step it is held to -100, and 100 * 0.02 = 2.
    float damper =
        Mathf::Clamp(s * bikeSuspension.DamperForce, -Mathf::Abs(s) / h, Mathf::Abs(s) / h);
    if (compression_Total < 0.05f) damper = 0;
    const Vector3 force = d * (spring - damper);

    if (!bikeIsGrounded) return;
    if (compressionForSnap > bikeSuspension.MaxCompression) {
        // The lift happens once per bottoming-out. The flag blocks repeats until the compression
        // is back within the limit, otherwise the body would be moved up on every step.
        if (!bikeSnappedToGround) {
            rb->MovePosition(rb->position() + projectedBikeUp * snapDistance);
            reduceSurfaceNormalDownVelocity(0.8f);
            bikeSnappedToGround = true;
        }
    } else {
        bikeSnappedToGround = false;
    }
    // The cosine makes the angle's wrap harmless: a lean read as 330 degrees weakens the push to
    // 0.87, just as 30 does.
    const float lean = r.LeanTransform ? Mathf::Abs(r.LeanTransform->localEulerAngles().z) : 0.f;
    rb->AddForce(force * CosDegrees(lean), ForceMode::Acceleration);
}

void VelomarkBikeController::AddFriction() {
    // The burnout turn drives the body sideways on purpose, and grip would work against it.
    if (!bikeIsGrounded || isBournoutRotating) return;
    const BikeSettings& s = bikeSettings;
    const float h = engine::Time::deltaTime();
    const float factor =
        Held(bikeInput.HandBrake, bikeInput.HandBrakeButton) ? s.driftFrictionFactor : 1;
    const float sideways = localBikeVelocity_.x;
    const float ratio = Mathf::Abs(sideways / s.maxSpeed);
    // Dividing by the step gives the acceleration that would cancel the sideways speed at once;
    // coefficient and curve take a share of it. At speed 2, step 0.02, coefficient 0.5 and curve 1
    // it is -50, which removes half the slide.
    const float f =
        s.frictionCoefficient * (-sideways) / h * bikeCurves.FrictionCurve.Evaluate(ratio);
    bikeReferences.BikeRb->AddForceAtPosition(bikeReferences.Rotator->right() * f * factor,
                                              transform()->position(), ForceMode::Acceleration);
}

Vector3 VelomarkBikeController::DriveDirection() const {
    // Not normalized again, so a drive direction that points out of the ground plane also pushes
    // less.
    return Vector3::ProjectOnPlane(projectedBikeForward, groundNormal);
}

void VelomarkBikeController::HandleAccelerationAndReverse() {
    // On these early exits currentSpeed, targetAcceleration and the brake flags keep their last
    // values.
    if (!bikeIsGrounded || !canAccelerate || isDoingBurnout_) return;
    const BikeSettings& s = bikeSettings;
    const BikeInput& in = bikeInput;
    const float h = engine::Time::deltaTime();
    const float v = localBikeVelocity_.z;
    const float speed = localBikeVelocity_.magnitude();
    currentSpeed = v;
    targetAcceleration = 0;

    // The handbrake is tested first and so overrides throttle and reverse.
    if (Held(in.HandBrake, in.HandBrakeButton)) {
        isApplyingHandBrake = true;
        targetAcceleration = v >= 0 ? -s.handBrakeDeceleration : s.handBrakeDeceleration;
        // Stops the bike without pushing it backwards.
        const float stop = Mathf::Abs(v) / h;
        targetAcceleration = Mathf::Clamp(targetAcceleration, -stop, stop);
    } else {
        isApplyingHandBrake = false;
        if (Held(in.Accelerate, in.AccelerateButton)) {
            // The second term stops the bike from overshooting: at 59.9 of 60 with a 0.02 s step
            // the limit is 5. Above maxSpeed it turns negative and pulls the bike back.
            if (v >= 0)
                targetAcceleration = Mathf::Min(
                    s.acceleration * bikeCurves.AccelerationCurve.Evaluate(speed / s.maxSpeed),
                    (s.maxSpeed - v) / h);
            else
                targetAcceleration = s.deceleration;
            isApplyingBrake = v < 0;
        } else if (Held(in.Reverse, in.ReverseButton)) {
            // Reverse brakes while the bike still rolls forward and drives it backwards only after
            // that, up to reverseMaxSpeed.
            if (v >= 0)
                targetAcceleration = -s.deceleration;
            else
                targetAcceleration = Mathf::Max(
                    -s.reverseAcceleration *
                        bikeCurves.ReverseAccelerationCurve.Evaluate(speed / s.reverseMaxSpeed),
                    -(s.reverseMaxSpeed + v) / h);
            isApplyingBrake = v >= 0;
        } else {
            // This applies its own force; targetAcceleration stays zero, so the push below adds
            // nothing.
            AddRollingResistance();
            isApplyingBrake = false;
        }
    }
    bikeReferences.BikeRb->AddForce(DriveDirection() * targetAcceleration, ForceMode::Acceleration);
}

void VelomarkBikeController::AddResistance(float amount) {
    const float v = localBikeVelocity_.z;
    Vector3 a = DriveDirection() * (v >= 0 ? -amount : amount);
    // Below speed 1 the push fades with the speed, so the bike settles instead of jittering around
    // zero: an amount of 30 at speed 0.5 is held to 15.
    a = Vector3::ClampMagnitude(a, Mathf::Abs(v) * amount);
    bikeReferences.BikeRb->AddForce(a, ForceMode::Acceleration);
}

void VelomarkBikeController::AddRollingResistance() {
    AddResistance(bikeSettings.rollingResistance);
}

void VelomarkBikeController::ApplyBrake() {
    AddResistance(bikeSettings.deceleration);
}

void VelomarkBikeController::HandleBurnoutAndRotation() {
    const BikeInput& in = bikeInput;
    const BikeSettings& s = bikeSettings;
    const bool accelerate = Held(in.Accelerate, in.AccelerateButton);
    const bool reverse = Held(in.Reverse, in.ReverseButton);
    const bool left = Held(in.SteeringLeft, in.SteeringLeftButton);
    const bool right = Held(in.SteeringRight, in.SteeringRightButton);

    // Throttle and reverse together mean a burnout, which makes HandleAccelerationAndReverse stand
    // aside. Adding steering when nearly at rest makes it a turning one.
    isDoingBurnout_ = accelerate && reverse && frontWheelIsGrounded && rearWheelIsGrounded;
    isBournoutRotating =
        accelerate && reverse && (left || right) && localBikeVelocity_.magnitude() < 1;
    if (!isDoingBurnout_) return;

    ApplyBrake();
    isApplyingBrake = true;
    if (isBournoutRotating) {
        const float h = engine::Time::deltaTime();
        // Left wins when both directions are held.
        rotationDirection = left ? -1.f : 1.f;
        burnoutLerp = Mathf::MoveTowards(burnoutLerp, 1, h * s.burnoutSmoothness);
        rotationAmount = s.burnoutRotationSpeed * h;
        const BikeReferences& r = bikeReferences;
        const float reach =
            r.FrontWheel ? Vector3::Distance(r.Rotator->position(), r.FrontWheel->position()) : 0.f;
        // Replaces the whole velocity, vertical part included, moving the body against the swing
        // so that the bike pivots about its front wheel. Reach 0.7 and amount 1 at full ramp give
        // 0.7 sideways.
        r.BikeRb->SetVelocity(r.Rotator->right() * (-rotationDirection) * reach * rotationAmount *
                              burnoutLerp);
    } else {
        // Resetting the ramp makes the next turning burnout build up from zero again.
        burnoutLerp = 0;
        rotationAmount = 0;
    }
}

}  // namespace game::Velomark
