#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace game::Velomark {

class VelomarkBikeController;

// Rides the rider procedurally: moves the targets of the rider's rig between hand-placed
// poses by speed, ground contact and reversing, shifts hips and spine with the bike's
// lean, opens the knees in turns and walks the feet backwards when reversing. The rig
// itself follows the targets after the animation pass.
class BikerAnimationController : public engine::Behaviour {
public:
    engine::Ref<VelomarkBikeController> bikeController;
    float maxHipPosOffset = 0.2f;
    float maxHipRotOffset = 20;
    float maxSpineRotOffset = 10;
    float maxKneeOffset = 0.2f;
    float spineTipOffset = 10;
    float normalSpeedThreshold = 1;
    float highSpeedThreshold = 10;
    float leanSpeed = 20;
    float transitionSpeed = 5;
    bool useReverseLegAnimation = true;
    float reverseStepHeight = 0.25f;
    float reverseStepDistance = 0.5f;
    // Radians of the step cycle per second.
    float reverseStepSpeed = 5;

    // What the rig follows.
    engine::Ref<engine::Transform> hipTarget_rig;
    engine::Ref<engine::Transform> spineRootTarget_rig;
    engine::Ref<engine::Transform> spineTipTarget_rig;
    engine::Ref<engine::Transform> rightLegTarget_rig;
    engine::Ref<engine::Transform> rightLegHint_rig;
    engine::Ref<engine::Transform> leftLegTarget_rig;
    engine::Ref<engine::Transform> leftLegHint_rig;
    engine::Ref<engine::Transform> rightHandTarget_rig;
    engine::Ref<engine::Transform> leftHandTarget_rig;
    // Never moved here.
    engine::Ref<engine::Transform> headLookAtTarget_rig;

    // Poses on the bike.
    engine::Ref<engine::Transform> hipIdleTarget;
    engine::Ref<engine::Transform> hipNormalSpeedTarget;
    engine::Ref<engine::Transform> hipHighSpeedTarget;
    engine::Ref<engine::Transform> hipInAirTarget;
    engine::Ref<engine::Transform> hipReverseTarget;
    engine::Ref<engine::Transform> spineIdleTarget;
    engine::Ref<engine::Transform> spineNormalSpeedTarget;
    engine::Ref<engine::Transform> spineHighSpeedTarget;
    engine::Ref<engine::Transform> spineReverseTarget;
    engine::Ref<engine::Transform> leftlegIdleTarget;
    engine::Ref<engine::Transform> leftlegInMotionTarget;
    engine::Ref<engine::Transform> leftlegReverseTarget;
    engine::Ref<engine::Transform> rightlegIdleTarget;
    engine::Ref<engine::Transform> rightlegInMotionTarget;
    engine::Ref<engine::Transform> rightlegReverseTarget;
    engine::Ref<engine::Transform> leftHandTarget;
    engine::Ref<engine::Transform> rightHandTarget;
    engine::Ref<engine::Transform> leftHandReverseTarget;
    engine::Ref<engine::Transform> rightHandReverseTarget;

    // Signed: negative while rolling backwards.
    float currentSpeed = 0;
    float currentLeanAngle = 0;

    // Working values, for inspection.
    engine::Vector3 hipPositionOffset;
    engine::Vector3 hipRotationOffset;
    engine::Vector3 spineRotationOffset;
    float leanLerp = 0;
    engine::Vector3 leftKneeGoal;
    engine::Vector3 rightKneeGoal;

    void Start() override;
    void Update() override;

private:
    // Moves a rig target towards a pose carrying a position offset (in the pose's frame) and
    // a rotation offset (Euler degrees after the pose's rotation).
    void Transition(engine::Transform* target, engine::Transform* pose,
                    const engine::Vector3& positionOffset, const engine::Vector3& rotationOffset);
    bool Reversing() const;

    engine::Vector3 leftKneeStart_;
    engine::Vector3 rightKneeStart_;
    engine::Vector3 leftReverseFootStart_;
    engine::Vector3 rightReverseFootStart_;
};

}  // namespace game::Velomark
