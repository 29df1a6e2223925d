#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"

namespace game {

// Blob shadow under a car. Its ground-following comes with the vehicle accessories; the
// bootstrap and the vehicles switch it and show its plane already.
class CarShadow : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> ombrePlane;
    // The ground layers 9, 13, 14 and 15.
    engine::LayerMask layerMask{0xE200};
    engine::Vector3 MySize{1, 1, 1};
    bool isuse = false;
};

}  // namespace game
