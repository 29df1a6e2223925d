#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "packages/train/Spline.h"

namespace packages {

// A road-traffic car driving along its lane at a cruising speed. With the engine running
// it gathers speed towards `speed` (none while braking), with it stopped it rolls to rest;
// an open lane brings it to rest at its end, a closed one goes round.
//
// How it moves depends on its body. Without one, or with a kinematic one, it rides the lane
// exactly (a kinematic body sweeps there and pushes what is in the way). A dynamic body is
// driven: its horizontal velocity is steered towards a point `lookAhead` further along the
// lane and its heading turned to its course, while gravity and contacts act as usual, so a
// car that was knocked off the lane, or left elsewhere, finds its way back.
//
// Enabling the car puts it on the lane nearest to it that runs its way (its own lane or one
// of `network`), at the point nearest to it. A car enabled farther than `joinDistance` from
// every such lane (left in a field by a driver) stays parked where it is: it neither snaps
// nor drives back across country.
class TrafficCar : public engine::Behaviour {
public:
    using Lanes = std::vector<engine::Ref<Spline>>;
    // Metres either side of its last distance that a driven car looks for itself on its lane.
    static constexpr float kSearchWindow = 3;

    engine::Ref<Spline> lane;
    // The other lanes a re-enabled car may join; shared by every car of one road network.
    std::shared_ptr<const Lanes> network;
    float joinDistance = 8;
    float speed = 10;
    // Units per second squared: speeding up and rolling to rest, and braking for an
    // obstacle.
    float acceleration = 4;
    float brakeDeceleration = 12;
    // Starts the engine when the car first starts.
    bool engineOnAtStart = true;
    // For a dynamic body: how far ahead it aims, how fast its velocity and heading close
    // on the wanted ones (per second).
    float lookAhead = 4;
    float grip = 4;
    float steering = 4;
    // A dynamic car that has found its lane (within settleDistance of it, facing along it)
    // turns kinematic and rides it exactly from there: no contact with the road to solve,
    // and it pushes what it meets. Whatever makes its body dynamic again (a bump, a driver)
    // has it drive back onto the lane the same way.
    bool settleOnLane = false;
    float settleDistance = 0.3f;
    // This object's body when unset.
    engine::Ref<engine::Rigidbody> body;

    // Puts the car on `onLane` at `at` (a spawner that chose the spot), sparing the search
    // for the nearest lane when it is next enabled.
    void PlaceOnLane(Spline* onLane, float at);

    void StartEngine();
    void StopEngine();
    bool isEngineRunning() const { return engineRunning_; }
    // Held to a stop while set (an obstacle ahead).
    void SetBraking(bool braking) { braking_ = braking; }
    bool isBraking() const { return braking_; }

    // A car riding its lane (kinematic or bodiless) moves only every `steps` physics steps,
    // by all their travel at once: for a car far out of view, where nobody sees it jump, at a
    // fraction of the cost. 1 moves it every step.
    void SetStride(int steps) { stride_ = steps < 1 ? 1 : steps; }
    int stride() const { return stride_; }

    float currentSpeed() const { return speed_; }
    // Along the lane.
    float distance() const { return distance_; }
    bool reachedLaneEnd() const;
    // Enabled away from every lane: held where it stands.
    bool isParked() const { return parked_; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void Follow(engine::Rigidbody& rb);
    bool Settled(const engine::Rigidbody& rb) const;
    // Picks the lane to join at enable; false when none is near enough.
    bool Join();

    bool engineRunning_ = false;
    bool braking_ = false;
    bool onLane_ = false;
    bool parked_ = false;
    bool placed_ = false;
    float speed_ = 0;
    float distance_ = 0;
    int stride_ = 1;
    int waitedSteps_ = 0;
    float waitedTime_ = 0;
};

}  // namespace packages
