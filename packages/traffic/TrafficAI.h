#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UIEvent.h"
#include "packages/traffic/TrafficCar.h"

namespace packages {

// The road sense of a traffic car: while obstacle detection is on, a ray straight ahead
// from sensorHeight above the car's origin, detectionDistance long, holds the car braking
// as long as it meets a solid collider of another object. Disabling it releases the brake.
// The ray is cast every senseInterval physics steps (the cars of a city take turns), and
// what it saw holds in between.
//
// A car held that long behind the same hold-up (blockedSeconds without the way ahead
// clearing) raises onBlocked once; the scene binds what the car does about it.
class TrafficAI : public engine::Behaviour {
public:
    // On this object when unset.
    engine::Ref<TrafficCar> car;
    bool detectObstacles = true;
    float detectionDistance = 8;
    float sensorHeight = 0.5f;
    int layerMask = engine::Physics::DefaultRaycastLayers;
    int senseInterval = 1;
    float blockedSeconds = 1.5f;
    engine::UIEvent<> onBlocked;

    bool obstacleAhead() const { return obstacleAhead_; }

    void Awake() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    bool Sense() const;

    bool obstacleAhead_ = false;
    float blockedFor_ = 0;
    unsigned steps_ = 0;
    static inline unsigned turn_ = 0;
};

}  // namespace packages
