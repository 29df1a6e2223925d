#pragma once
#include "game/cameras/CullingLayers.h"

namespace game {

// The earlier culling set, over layers 11, 12 and 13 (the water surface among them); its
// re-apply switch writes layers 27, 26 and 25.
class CameraCulling_old : public CullingLayers {
public:
    CameraCulling_old() : CullingLayers({11, 12, 13}, {27, 26, 25}) {}
};

}  // namespace game
