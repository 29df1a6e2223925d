#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "packages/water/UnderwaterCameraController.h"
#include "packages/water/WaterCameraEffect.h"

namespace game {

// On the player camera: the under-water look is on exactly while the camera is inside a
// water volume, with the surface height that volume declares.
class checkWater : public engine::Behaviour {
public:
    engine::Ref<packages::UnderwaterCameraController> cameraController;
    engine::Ref<packages::WaterCameraEffect> waterCamera;
    // True while the camera is inside water.
    bool IsOnGround = false;

    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    // Bound in the scene: offers the parachute.
    void OnParchuse();
};

}  // namespace game
