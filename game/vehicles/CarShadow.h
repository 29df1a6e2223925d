#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Material.h"

namespace game {

// A blob shadow under a car: each frame the plane is laid 0.06 above the ground straight
// below the car, tilted gently towards the ground's slope and turned with the car. With
// no ground within reach (a gap, a jump) there is nothing to cast onto, so the plane is
// hidden until ground comes back under it.
class CarShadow : public engine::Behaviour {
public:
    static constexpr float kRayLength = 20;
    static constexpr float kLift = 0.06f;

    engine::Ref<engine::Transform> ombrePlane;
    // The ground layers 9, 13, 14 and 15.
    engine::LayerMask layerMask{0xE200};
    engine::Vector3 MySize{1, 1, 1};
    bool isuse = false;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ShowLater(bool shown);

    engine::Transform* thisTransform = nullptr;
    float distance = 10;
    engine::MaterialPtr material;
    // The plane was hidden here for want of ground, and is to be shown again over ground.
    bool hiddenOverGap_ = false;
};

}  // namespace game
