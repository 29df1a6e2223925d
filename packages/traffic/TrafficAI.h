#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "packages/traffic/TrafficCar.h"

namespace packages {

// The road sense of a traffic car: while obstacle detection is on, a ray straight ahead
// from sensorHeight above the car's origin, detectionDistance long, holds the car braking
// as long as it meets a solid collider of another object. Disabling it releases the brake.
class TrafficAI : public engine::Behaviour {
public:
    // On this object when unset.
    engine::Ref<TrafficCar> car;
    bool detectObstacles = true;
    float detectionDistance = 8;
    float sensorHeight = 0.5f;
    int layerMask = engine::Physics::DefaultRaycastLayers;

    bool obstacleAhead() const { return obstacleAhead_; }

    void Awake() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    bool Sense() const;

    bool obstacleAhead_ = false;
};

}  // namespace packages
