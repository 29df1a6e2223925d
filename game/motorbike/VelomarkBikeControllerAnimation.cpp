// The bike's visible motion beyond the physics: handlebar, lean, wheelie, stoppie and the
// wheels. The handlebar also sets the steering angle the turning uses.
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/motorbike/VelomarkBikeController.h"

namespace game::Velomark {

using engine::Quaternion;
using engine::Vector3;
namespace Mathf = engine::Mathf;

namespace {

// From a towards b the short way round, a fraction t of the way.
float AngleStep(float a, float b, float t) {
    // A read of 350 degrees aimed at 10 with t = 0.5 gives a delta of +20 and returns 360, the
    // same pose as 0. A plain lerp would swing back through 180.
    return a + Mathf::DeltaAngle(a, b) * Mathf::Clamp01(t);
}

// Rebuilds the whole local rotation from the pitch alone, so a yaw or roll on the pivot is lost
// with each call. The wheelie and the stoppie share one pivot through this.
void PitchTowards(engine::Transform* pivot, float target, float t) {
    const float pitch = AngleStep(pivot->localEulerAngles().x, target, t);
    pivot->SetLocalRotation(Quaternion::Euler(pitch, 0, 0));
}

// Keeps only the turn about the local x axis. Taken as the twist part of the rotation
// rather than from Euler angles, whose x folds back at 90 degrees and would stall a
// spinning wheel there.
void KeepSpinOnly(engine::Transform* wheel) {
    const Quaternion q = wheel->localRotation();
    // x and w carry the turn about local x, and dividing by their length makes a unit quaternion
    // again. Both are near zero only for a half turn about an axis square to x, where the spin is
    // undefined and identity avoids the division.
    const float length = std::sqrt(q.x * q.x + q.w * q.w);
    wheel->SetLocalRotation(length > 1e-6f ? Quaternion(q.x / length, 0, 0, q.w / length)
                                           : Quaternion::identity());
}

constexpr float kRadToDeg = 57.29578f;

}  // namespace

// Sets currentSteerAngle, which AddTurning reads, before the null check, so a bike without a
// handlebar transform still turns. The handbrake changes only the bar that is shown, not the angle
// used for turning.
void VelomarkBikeController::steeringAnimation(int direction) {
    const BikeSettings& s = bikeSettings;
    const float ratio = Mathf::Abs(localBikeVelocity_.z) / s.maxSpeed;
    currentSteerAngle = s.maxTurnAngle * bikeCurves.SteeringCurve.Evaluate(ratio);
    // Under the handbrake the bar counter-steers to full lock.
    const float shown =
        Held(bikeInput.HandBrake, bikeInput.HandBrakeButton) ? -s.maxTurnAngle : currentSteerAngle;
    engine::Transform* steering = bikeReferences.BikeSteering.get();
    if (!steering) return;
    steering->SetLocalRotation(Quaternion::Slerp(
        steering->localRotation(), Quaternion::Euler(0, shown * static_cast<float>(direction), 0),
        engine::Time::deltaTime() * s.steeringAnimationSpeed));
}

void VelomarkBikeController::leaningAnimation(int direction) {
    const BikeSettings& s = bikeSettings;
    const float dt = engine::Time::deltaTime();
    // Moves at 10 per second: upright to a full lean takes 0.1 s, and one side to the other 0.2 s.
    leanSmoother = Mathf::MoveTowards(leanSmoother, static_cast<float>(direction), 10 * dt);
    const float amount = bikeCurves.LeanCurve.Evaluate(localBikeVelocity_.magnitude() / s.maxSpeed);
    // The sign is held here and the size comes from the absolute smoother. With maxLeanAngle 40,
    // amount 0.5 and leanSmoother 0.5, lean is -20 and the target roll -10; a smoother of -0.5
    // gives +10.
    const float lean = leanSmoother >= 0 ? -s.maxLeanAngle * amount : s.maxLeanAngle * amount;
    if (engine::Transform* leanPivot = bikeReferences.LeanTransform.get())
        leanPivot->SetLocalRotation(Quaternion::Slerp(
            leanPivot->localRotation(), Quaternion::Euler(0, 0, Mathf::Abs(leanSmoother) * lean),
            dt * s.leaningAnimationSpeed));
    // This is the target lean, not the eased pose of the pivot, which lags behind it.
    currentLeanAngle_ = lean * Mathf::Abs(leanSmoother);
}

void VelomarkBikeController::wheelieAnimation() {
    const BikeReferences& r = bikeReferences;
    const BikeSettings& s = bikeSettings;
    const bool held = Held(bikeInput.Wheelie, bikeInput.WheelieButton);
    const float forward = localBikeVelocity_.z;

    // Speed and rear contact matter only for starting. Once set, the flag survives slowing down or
    // leaving the ground, until the control is released with the front wheel grounded.
    if (held && rearWheelIsGrounded && forward >= 10) {
        isDoingWheelie = true;
        if (r.LeanTransform && r.WheelieTransform) r.LeanTransform->SetParent(r.WheelieTransform);
    }
    if (!held && frontWheelIsGrounded) isDoingWheelie = false;

    if (!r.WheelieTransform) return;
    // Released in mid-air, the wheelie stays flagged but its target is already 0, so the nose
    // comes down. During a stoppie alone the function returns, leaving the shared pivot to
    // BackwheelieAnimation.
    float target = 0;
    if (isDoingWheelie)
        target = held ? -s.maxWheelieAngle : 0.f;
    else if (isDoingBackWheelie)
        return;
    PitchTowards(r.WheelieTransform, target, engine::Time::deltaTime() * s.wheelieAnimationSpeed);
}

void VelomarkBikeController::BackwheelieAnimation() {
    const BikeReferences& r = bikeReferences;
    const BikeSettings& s = bikeSettings;
    const BikeInput& in = bikeInput;
    const bool held = Held(in.BackWheelie, in.BackWheelieButton);
    const float forward = localBikeVelocity_.z;
    const float step = engine::Time::deltaTime() * s.BackwheelieAnimationSpeed;

    if (held && frontWheelIsGrounded && forward >= 10) isDoingBackWheelie = true;
    if (!held && frontWheelIsGrounded) isDoingBackWheelie = false;

    if (isDoingBackWheelie) {
        const bool keyDown =
            in.BackWheelie != engine::KeyCode::None && engine::Input::GetKey(in.BackWheelie);
        // The key holds the stoppie at any speed, but the button only at 10 or more. Below that
        // the else branch levels the pivot and releases the button itself, so the stoppie ends on
        // a later call with the front wheel grounded.
        const bool buttonPressed = in.BackWheelieButton && in.BackWheelieButton->isPressed;
        if (keyDown || (buttonPressed && forward >= 10)) {
            if (r.WheelieTransform) PitchTowards(r.WheelieTransform, s.maxBackWheelieAngle, step);
            // A stoppie brakes with the handbrake.
            if (in.HandBrakeButton) in.HandBrakeButton->isPressed = true;
        } else {
            if (r.WheelieTransform) PitchTowards(r.WheelieTransform, 0, step);
            if (in.BackWheelieButton) in.BackWheelieButton->isPressed = false;
        }
    } else if (!isDoingWheelie && r.WheelieTransform) {
        PitchTowards(r.WheelieTransform, 0, step);
    }

    // Releases the handbrake a stoppie engaged once the bike has all but stopped.
    if (forward < 2 && in.BackWheelieButton && !in.BackWheelieButton->isPressed &&
        in.HandBrakeButton)
        in.HandBrakeButton->isPressed = false;
}

void VelomarkBikeController::tireAnimation() {
    const BikeReferences& r = bikeReferences;
    const BikeGeometry& g = bikeGeometry;
    const float dt = engine::Time::deltaTime();
    const float forward = localBikeVelocity_.z;

    if (r.FrontWheel && r.FrontWheelParent) {
        // Rolling without slip: speed 10 on a radius of 0.5 is 20 rad/s, so a 0.02 s frame turns
        // the wheel 0.4 rad, about 23 degrees. Braking locks it at 0.
        const float angle = isApplyingBrake ? 0.f : forward / g.FrontWheelRadius * dt * kRadToDeg;
        r.FrontWheel->RotateAround(r.FrontWheel->position(), r.FrontWheelParent->right(), angle);
        KeepSpinOnly(r.FrontWheel);
    }
    if (r.RearWheel && r.RearWheelParent) {
        float angle = forward / g.RearWheelRadius * dt * kRadToDeg;
        // Has to be tested before the brakes: HandleBurnoutAndRotation sets isApplyingBrake during
        // a burnout, which would otherwise freeze the rear wheel just when it should spin at top
        // speed on a standing bike.
        if (isDoingBurnout_ && Mathf::Abs(forward) < 1)
            angle = bikeSettings.maxSpeed / g.RearWheelRadius * dt * kRadToDeg;
        else if (isApplyingHandBrake || isApplyingBrake)
            angle = 0;
        r.RearWheel->RotateAround(r.RearWheel->position(), r.RearWheelParent->right(), angle);
        KeepSpinOnly(r.RearWheel);
    }
}

}  // namespace game::Velomark
