#pragma once
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "packages/rigging/RigConstraint.h"

namespace packages {

// A limb of two bones (thigh and shin, upper arm and forearm) reaching for a target, bent
// towards a hint (knee or elbow), the end bone turned like the target.
class TwoBoneIKConstraint : public RigConstraint {
public:
    engine::Ref<engine::Transform> root;
    engine::Ref<engine::Transform> mid;
    engine::Ref<engine::Transform> tip;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> hint;
    float targetPositionWeight = 1;
    float targetRotationWeight = 1;
    float hintWeight = 1;

    void Apply() override;
};

}  // namespace packages
