#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "packages/car/CarController.h"

namespace game {

// Lights the brake lights' material while the driver brakes. Switched off with the car,
// so a car left with the brake held does not glow on.
class BrakeEmissionController : public engine::Behaviour {
public:
    engine::Ref<packages::CarController> carController;
    engine::MaterialPtr emissionMaterial;

    void Update() override;
    void OnDisable() override;

    bool braking() const { return isBraking; }

private:
    void SetEmission(bool on);

    bool isBraking = false;
};

}  // namespace game
