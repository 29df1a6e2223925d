#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "packages/chasecam/ChaseCamera.h"

namespace packages {

// A vehicle's own chase-camera settings (a truck is followed from further back than a
// small car). Enabling the component hands them to the chase camera; ApplyNow does the
// same and, when the camera already follows this vehicle, puts the view behind it at once.
class CarCameraConfig : public engine::Behaviour {
public:
    float distance = 6;
    float height = 2;
    // The scene's chase camera when unset.
    engine::Ref<ChaseCamera> chaseCamera;

    void ApplyNow();

    void OnEnable() override;

private:
    ChaseCamera* Camera();
    void Apply(ChaseCamera& camera);
};

}  // namespace packages
