#pragma once
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "packages/rigging/RigConstraint.h"

namespace packages {

// A chain of bones (the spine) from root to tip whose ends turn like two targets; the bones
// between share the turn evenly.
class TwistChainConstraint : public RigConstraint {
public:
    engine::Ref<engine::Transform> root;
    engine::Ref<engine::Transform> tip;
    engine::Ref<engine::Transform> rootTarget;
    engine::Ref<engine::Transform> tipTarget;

    void Apply() override;
};

}  // namespace packages
