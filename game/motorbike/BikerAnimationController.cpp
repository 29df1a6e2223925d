/*
 * Poses the rider by moving rig targets a little further each frame towards poses chosen from the
 * bike's state. Update first derives a signed speed and the lean offsets, then picks one pose each
 * for hips, spine, feet and hands. Transition blends the hips, spine and feet, while the hands are
 * placed directly. Knee hints and the stepping reverse feet are offset from positions that Start
 * recorded, so Start has to run before the first Update.
 */
#include "game/motorbike/BikerAnimationController.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/motorbike/VelomarkBikeController.h"

namespace game::Velomark {

using engine::Quaternion;
using engine::Vector3;
namespace Mathf = engine::Mathf;

void BikerAnimationController::Start() {
    // These rest positions are the fixed base for the later offsets; adding to the current
    // position instead would let the motion drift.
    if (leftLegHint_rig) leftKneeStart_ = leftLegHint_rig->localPosition();
    if (rightLegHint_rig) rightKneeStart_ = rightLegHint_rig->localPosition();
    if (leftlegReverseTarget) leftReverseFootStart_ = leftlegReverseTarget->localPosition();
    if (rightlegReverseTarget) rightReverseFootStart_ = rightlegReverseTarget->localPosition();
    leftKneeGoal = leftKneeStart_;
    rightKneeGoal = rightKneeStart_;

    if (hipTarget_rig && hipIdleTarget)
        hipTarget_rig->SetPositionAndRotation(hipIdleTarget->position(), hipIdleTarget->rotation());
    if (spineIdleTarget) {
        if (spineRootTarget_rig) spineRootTarget_rig->SetRotation(spineIdleTarget->rotation());
        if (spineTipTarget_rig) spineTipTarget_rig->SetRotation(spineIdleTarget->rotation());
    }
    if (rightLegTarget_rig && rightlegIdleTarget)
        rightLegTarget_rig->SetPosition(rightlegIdleTarget->position());
    if (leftLegTarget_rig && leftlegIdleTarget)
        leftLegTarget_rig->SetPosition(leftlegIdleTarget->position());
}

// Needs a bike, which Update has checked before calling. The 0.5 margin keeps a slight roll
// backwards from counting as reversing, and a burnout never counts.
bool BikerAnimationController::Reversing() const {
    return currentSpeed < -0.5f && !bikeController->isDoingBurnout() && useReverseLegAnimation;
}

void BikerAnimationController::Transition(engine::Transform* target, engine::Transform* pose,
                                          const Vector3& positionOffset,
                                          const Vector3& rotationOffset) {
    if (!target || !pose) return;
    const float t = engine::Time::deltaTime() * transitionSpeed;
    // The goal is recomputed in world space on each call, so the target keeps chasing a pose that
    // moves. With transitionSpeed 5 and a frame of 0.02 s, it covers a tenth of the remaining
    // distance.
    const Vector3 goal = pose->TransformPoint(positionOffset);
    const Quaternion goalRotation = pose->rotation() * Quaternion::Euler(rotationOffset);
    target->SetPositionAndRotation(Vector3::Lerp(target->position(), goal, Mathf::Clamp01(t)),
                                   Quaternion::Slerp(target->rotation(), goalRotation, t));
}

void BikerAnimationController::Update() {
    VelomarkBikeController* bike = bikeController.get();
    if (!bike) return;
    const float dt = engine::Time::deltaTime();

    const Vector3 velocity = bike->localBikeVelocity();
    // Only the sign comes from the forward axis; the size includes sideways and vertical motion.
    currentSpeed = velocity.z < 0 ? -velocity.magnitude() : velocity.magnitude();
    currentLeanAngle = bike->currentLeanAngle();

    // Leaning.
    const float maxLean = bike->bikeSettings.maxLeanAngle;
    // Fades the hip roll out once steering is released; the hip shift and the spine roll depend on
    // the lean angle alone.
    leanLerp = Mathf::Lerp(leanLerp, bike->CurrentSteerInput() != 0 ? 1.f : 0.f,
                           Mathf::Clamp01(dt * leanSpeed));
    const float r = maxLean != 0 ? currentLeanAngle / maxLean : 0.f;
    // With the default offset, a lean of 20 out of 40 degrees gives r = 0.5, which moves the hips
    // 0.1 sideways and 0.05 down. Abs makes them drop for a lean to either side.
    hipPositionOffset = {-r * maxHipPosOffset, -Mathf::Abs(r * maxHipPosOffset * 0.5f), 0};
    hipRotationOffset = {0, 0, r * maxHipRotOffset * leanLerp};
    spineRotationOffset = {0, 0, r * maxSpineRotOffset};

    const bool grounded = bike->bikeIsGrounded;
    const bool reversing = Reversing();

    // Hips.
    engine::Transform* hipPose = hipIdleTarget.get();
    // The order decides: being airborne overrides speed, and the higher threshold is tested first
    // because a fast bike passes both.
    if (!grounded)
        hipPose = hipInAirTarget.get();
    else if (currentSpeed >= highSpeedThreshold)
        hipPose = hipHighSpeedTarget.get();
    else if (currentSpeed >= normalSpeedThreshold)
        hipPose = hipNormalSpeedTarget.get();
    else if (reversing)
        hipPose = hipReverseTarget.get();
    Transition(hipTarget_rig, hipPose, hipPositionOffset, hipRotationOffset);

    // Spine.
    engine::Transform* spinePose = spineIdleTarget.get();
    // The spine has no airborne pose, so off the ground it still goes by speed.
    if (currentSpeed >= highSpeedThreshold)
        spinePose = spineHighSpeedTarget.get();
    else if (currentSpeed >= normalSpeedThreshold)
        spinePose = spineNormalSpeedTarget.get();
    else if (reversing)
        spinePose = spineReverseTarget.get();
    Transition(spineRootTarget_rig, spinePose, Vector3::zero(), spineRotationOffset);
    Transition(spineTipTarget_rig, spinePose, Vector3::zero(),
               spineRotationOffset + Vector3(spineTipOffset, 0, 0));

    // Feet.
    engine::Transform* rightFoot = rightlegIdleTarget.get();
    engine::Transform* leftFoot = leftlegIdleTarget.get();
    // Off the ground the feet take the riding pose even at low speed, so a standing or reversing
    // pose is used only with ground contact.
    if (currentSpeed >= normalSpeedThreshold || !grounded) {
        rightFoot = rightlegInMotionTarget.get();
        leftFoot = leftlegInMotionTarget.get();
    } else if (reversing) {
        rightFoot = rightlegReverseTarget.get();
        leftFoot = leftlegReverseTarget.get();
    }
    Transition(rightLegTarget_rig, rightFoot, Vector3::zero(), Vector3::zero());
    Transition(leftLegTarget_rig, leftFoot, Vector3::zero(), Vector3::zero());

    // Hands.
    const bool handsBack = currentSpeed < -0.5f && !bike->isDoingBurnout();
    // Hands skip the blending so that they do not trail behind a moving pose. Their reverse test
    // ignores useReverseLegAnimation, which governs the hips, spine and feet.
    auto snap = [](engine::Transform* target, engine::Transform* pose) {
        if (target && pose) target->SetPositionAndRotation(pose->position(), pose->rotation());
    };
    snap(rightHandTarget_rig, handsBack ? rightHandReverseTarget.get() : rightHandTarget.get());
    snap(leftHandTarget_rig, handsBack ? leftHandReverseTarget.get() : leftHandTarget.get());

    // Knees open in either lean direction.
    const float f = maxLean != 0 ? Mathf::Abs(currentLeanAngle / maxLean) : 0.f;
    // Grows with the square of the lean up to the maximum and linearly beyond it: at the default
    // offset, half lean gives 0.2 * 0.5 * 0.5 = 0.05 and full lean 0.2.
    const float spread = maxKneeOffset * f * Mathf::Min(f, 1.f);
    leftKneeGoal = leftKneeStart_ - Vector3(spread, 0, 0);
    rightKneeGoal = rightKneeStart_ + Vector3(spread, 0, 0);
    const float kneeStep = Mathf::Clamp01(dt * leanSpeed);
    if (leftLegHint_rig)
        leftLegHint_rig->SetLocalPosition(
            Vector3::Lerp(leftLegHint_rig->localPosition(), leftKneeGoal, kneeStep));
    if (rightLegHint_rig)
        rightLegHint_rig->SetLocalPosition(
            Vector3::Lerp(rightLegHint_rig->localPosition(), rightKneeGoal, kneeStep));

    // The reverse foot poses walk all the time; the feet only use them while reversing.
    const float phase = engine::Time::time() * reverseStepSpeed;
    // The foot is raised while the sine is positive and travels from +z to -z; for the other half
    // of the cycle the clamp holds it at its start height while it travels back.
    auto step = [&](engine::Transform* pose, const Vector3& start, float p) {
        if (!pose) return;
        pose->SetLocalPosition({start.x, start.y + reverseStepHeight * Mathf::Clamp01(std::sin(p)),
                                start.z + std::cos(p) * reverseStepDistance});
    };
    step(leftlegReverseTarget, leftReverseFootStart_, phase);
    // Half a cycle apart, so one foot is raised while the other is down.
    step(rightlegReverseTarget, rightReverseFootStart_, phase + Mathf::PI);
}

}  // namespace game::Velomark
