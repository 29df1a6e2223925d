/*
 * Judges from speed and drift angle whether the car is sliding and passes the answer to
 * DriftPhysics every frame, including the negative ones that let a drift run out.
 */
#include "game/vehicles/DriftDetector.h"

#include <cmath>

namespace game {

void DriftDetector::Start() {
    if (!controller) controller = GetComponent<packages::CarController>();
    if (!drift) drift = GetComponent<DriftPhysics>();
}

bool DriftDetector::Sliding() const {
    const packages::CarController* car = controller.get();
    if (!car || !car->enabled() || car->speed() < minSpeedKmh) return false;
    float slip = std::fabs(car->driftAngle());
    // Folds angles past 90 back: 175 counts as 5, 120 as 60.
    if (slip > 90) slip = 180 - slip;
    return slip >= minSlipAngle;
}

void DriftDetector::Update() {
    if (DriftPhysics* physics = drift.get()) physics->UpdateDriftStatus(Sliding());
}

}  // namespace game
