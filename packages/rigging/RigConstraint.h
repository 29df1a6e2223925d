#pragma once
#include "engine/core/Component.h"

namespace packages {

// A constraint of an animation rig: it moves bones towards target transforms after the
// animation pass, blended by `weight` (0 leaves the animated pose, 1 follows fully). Its
// RigBuilder applies the constraints below it in hierarchy order.
class RigConstraint : public engine::Component {
public:
    float weight = 1;
    virtual void Apply() = 0;
};

}  // namespace packages
