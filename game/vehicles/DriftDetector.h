#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/vehicles/DriftPhysics.h"
#include "packages/car/CarController.h"

namespace game {

// The drift report of a car, each frame, from its car controller: the car drifts while it
// is driven (its controller enabled), going at least minSpeedKmh, with its heading at least
// minSlipAngle degrees off its direction of travel. Travel backwards counts against the
// tail, so reversing straight is no drift.
class DriftDetector : public engine::Behaviour {
public:
    float minSpeedKmh = 20;
    float minSlipAngle = 10;
    // This object's when unset.
    engine::Ref<packages::CarController> controller;
    engine::Ref<DriftPhysics> drift;

    // The rule above, for this frame.
    bool Sliding() const;

    void Start() override;
    void Update() override;
};

}  // namespace game
