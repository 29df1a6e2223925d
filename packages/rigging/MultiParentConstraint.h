#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/rigging/RigConstraint.h"

namespace packages {

// An object carried by one or more sources as if it were their child (the hips by the hip
// target). The offsets to each source are taken on the first evaluation when
// maintainOffset is set.
class MultiParentConstraint : public RigConstraint {
public:
    struct Source {
        engine::Ref<engine::Transform> transform;
        float weight = 1;
    };
    engine::Ref<engine::Transform> constrainedObject;
    std::vector<Source> sourceObjects;
    bool maintainOffset = false;

    void Apply() override;

private:
    struct Offset {
        engine::Vector3 position;
        engine::Quaternion rotation;
    };
    std::vector<Offset> offsets_;
};

}  // namespace packages
