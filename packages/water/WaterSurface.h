#pragma once
#include "engine/core/Component.h"

namespace packages {

// Marks a body of water (usually on its trigger volume) and says how high its surface
// stands: a camera below underwaterHeight is under water.
class WaterSurface : public engine::Component {
public:
    float underwaterHeight = 0;
};

}  // namespace packages
