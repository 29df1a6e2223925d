#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "packages/train/Spline.h"

namespace packages {

class TrainCarManager;

// Drives a train along its track. StartTrain eases the locomotive up to maxSpeed, StopTrain
// eases it down to rest; an open track also brings it to rest at its end. The train only
// moves while this component is enabled; its place on the track (`distance`) is kept
// across stops and disables.
class TrainManager : public engine::Behaviour {
public:
    engine::Ref<Spline> track;
    // Moved along the track; this object when unset.
    engine::Ref<engine::Transform> locomotive;
    // Where a passenger steps off.
    engine::Ref<engine::Transform> exitPoint;
    // The wagons behind the locomotive; found among the children when unset.
    engine::Ref<TrainCarManager> carManager;

    float maxSpeed = 15;
    // Units per second squared, for starting and stopping alike.
    float acceleration = 3;
    // Along the track. Negative at creation: taken from the point of the track nearest
    // to the locomotive when the component wakes.
    float distance = -1;

    void StartTrain();
    void StopTrain();
    // Started and not stopped since (it may still be gathering speed).
    bool isRunning() const { return running_; }
    float currentSpeed() const { return speed_; }
    // Puts the locomotive on the track at `distance` now.
    void PlaceOnTrack();

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

private:
    engine::Transform* Locomotive() const;

    bool running_ = false;
    float speed_ = 0;
};

}  // namespace packages
