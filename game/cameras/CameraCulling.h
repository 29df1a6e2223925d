#pragma once
#include "game/cameras/CullingLayers.h"

namespace game {

// Culls the large, medium and small props (layers 20, 21 and 8) early on weaker devices
// and at the lowest quality.
class CameraCulling : public CullingLayers {
public:
    CameraCulling() : CullingLayers({20, 21, 8}, {20, 21, 8}) {}
};

}  // namespace game
