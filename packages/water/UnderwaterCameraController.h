#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "packages/water/WaterCameraEffect.h"

namespace packages {

// Watches a camera's height after every frame's movement and tells its water effect
// whether the camera is under water: below minimumHeight (set from the WaterSurface the
// camera is in). Disabling it tells the effect the camera is dry.
class UnderwaterCameraController : public engine::Behaviour {
public:
    float minimumHeight = 0;
    // This object when unset.
    engine::Ref<engine::Transform> cameraTransform;
    // On this object when unset.
    engine::Ref<WaterCameraEffect> effect;

    bool isUnderwater() const { return underwater_; }
    // Checks the height now rather than after this frame.
    void Refresh();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Check(bool active);

    bool underwater_ = false;
};

}  // namespace packages
