/*
 * Plain data with no methods: fifteen rigid body references, three for hips, chest and head and
 * three for each limb. Each is held separately by name, and nothing in the class assigns them, so
 * code that reads them must expect an empty one.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"

namespace game::Velomark {

// The rider ragdoll's bone bodies, listed for the editor.
class RagdollReference : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> hips;
    engine::Ref<engine::Rigidbody> leftUpperLeg;
    engine::Ref<engine::Rigidbody> leftLowerLeg;
    engine::Ref<engine::Rigidbody> leftFoot;
    engine::Ref<engine::Rigidbody> rightUpperLeg;
    engine::Ref<engine::Rigidbody> rightLowerLeg;
    engine::Ref<engine::Rigidbody> rightFoot;
    engine::Ref<engine::Rigidbody> chest;
    engine::Ref<engine::Rigidbody> leftUpperArm;
    engine::Ref<engine::Rigidbody> leftLowerArm;
    engine::Ref<engine::Rigidbody> leftHand;
    engine::Ref<engine::Rigidbody> rightUpperArm;
    engine::Ref<engine::Rigidbody> rightLowerArm;
    engine::Ref<engine::Rigidbody> rightHand;
    engine::Ref<engine::Rigidbody> head;
};

}  // namespace game::Velomark
