#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "packages/rigging/RigConstraint.h"

namespace packages {

// Turns an object (the head) so that its aim axis points at the weighted sources.
class MultiAimConstraint : public RigConstraint {
public:
    struct Source {
        engine::Ref<engine::Transform> transform;
        float weight = 1;
    };
    engine::Ref<engine::Transform> constrainedObject;
    std::vector<Source> sourceObjects;
    engine::Vector3 aimAxis = engine::Vector3::forward();
    engine::Vector3 upAxis = engine::Vector3::up();
    engine::Vector3 worldUp = engine::Vector3::up();

    void Apply() override;
};

}  // namespace packages
