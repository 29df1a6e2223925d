/*
 * Holds references to the rider's pose transforms and has no behaviour of its own. The fields
 * carry the same names as the pose slots of BikerAnimationController.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game::Velomark {

// The hand-placed rider poses of a bike model, listed for the editor.
class BikerAnimationTargets : public engine::Component {
public:
    engine::Ref<engine::Transform> hipIdleTarget;
    engine::Ref<engine::Transform> hipNormalSpeedTarget;
    engine::Ref<engine::Transform> hipHighSpeedTarget;
    // Only the hips have an airborne pose; the controller's spine poses go by speed and reversing.
    engine::Ref<engine::Transform> hipInAirTarget;
    engine::Ref<engine::Transform> hipReverseTarget;
    engine::Ref<engine::Transform> spineIdleTarget;
    engine::Ref<engine::Transform> spineNormalSpeedTarget;
    engine::Ref<engine::Transform> spineHighSpeedTarget;
    engine::Ref<engine::Transform> spineReverseTarget;
    engine::Ref<engine::Transform> leftlegIdleTarget;
    // Used by the controller both at riding speed and in the air.
    engine::Ref<engine::Transform> leftlegInMotionTarget;
    // The controller rewrites the local position of its reverse foot poses each frame, so their
    // placement serves as the centre of the step.
    engine::Ref<engine::Transform> leftlegReverseTarget;
    engine::Ref<engine::Transform> rightlegIdleTarget;
    engine::Ref<engine::Transform> rightlegInMotionTarget;
    engine::Ref<engine::Transform> rightlegReverseTarget;
    engine::Ref<engine::Transform> leftHandTarget;
    engine::Ref<engine::Transform> rightHandTarget;
    engine::Ref<engine::Transform> leftHandReverseTarget;
    engine::Ref<engine::Transform> rightHandReverseTarget;
};

}  // namespace game::Velomark
