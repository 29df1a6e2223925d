/*
 * Holds references to the constraints of the rider's rig and to the transforms that drive them,
 * without any logic.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "packages/rigging/MultiAimConstraint.h"
#include "packages/rigging/MultiParentConstraint.h"
#include "packages/rigging/TwistChainConstraint.h"
#include "packages/rigging/TwoBoneIKConstraint.h"

namespace game::Velomark {

// The rider rig's constraints and the targets and hints they follow, listed for the editor.
class BikerRigReferences : public engine::Component {
public:
    engine::Ref<packages::MultiParentConstraint> hipRig;
    // A twist chain is driven from both ends, hence the separate root and tip targets for the
    // spine.
    engine::Ref<packages::TwistChainConstraint> spineRig;
    engine::Ref<packages::TwoBoneIKConstraint> RightLegRig;
    engine::Ref<packages::TwoBoneIKConstraint> LeftLegRig;
    engine::Ref<packages::TwoBoneIKConstraint> RightHandRig;
    engine::Ref<packages::TwoBoneIKConstraint> LeftHandRig;
    engine::Ref<packages::MultiAimConstraint> headRig;

    engine::Ref<engine::Transform> hipTarget;
    engine::Ref<engine::Transform> spineRootTarget;
    engine::Ref<engine::Transform> spineTipTarget;
    engine::Ref<engine::Transform> rightLegTarget;
    // In two-bone IK the hint sets the direction in which the joint bends, here the knee. The arms
    // have no hints listed.
    engine::Ref<engine::Transform> rightLegHint;
    engine::Ref<engine::Transform> leftLegTarget;
    engine::Ref<engine::Transform> leftLegHint;
    engine::Ref<engine::Transform> rightHandTarget;
    engine::Ref<engine::Transform> leftHandTarget;
    // BikerAnimationController leaves its own head target alone, so head movement has to come from
    // elsewhere.
    engine::Ref<engine::Transform> headLookAtTarget;
};

}  // namespace game::Velomark
