#pragma once
#include "game/cameras/CameraRotation.h"

namespace game {

// The character selection's turntable: the same as the garage's, with drags turning the
// other way round.
class TW_CamRotate : public CameraRotation {
public:
    TW_CamRotate() { dragDirection = -1; }
};

}  // namespace game
