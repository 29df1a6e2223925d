#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIEvent.h"
#include "packages/traffic/TrafficCar.h"
#include "packages/traffic/TrafficCarsParentObject.h"
#include "packages/train/Spline.h"

namespace packages {

// Keeps a pool of traffic cars on the road network around `center` (the view): the pool is
// made once, from `templates` chosen by `seed`, and named "TrafficCar_N" under the root.
// Free cars are put down on a random lane point within `spawnRadius` that the view cannot
// see (behind or beside it, or farther ahead than `hiddenDistance`), and cars that drift
// beyond `recycleDistance` are taken off the road to be put down again.
//
// A car whose TrafficCar is switched off is someone else's (the player drives it) and is
// left alone, wherever it is parented; once it is back in traffic form it is taken back
// under the root, so hiding the root hides it too. While the root is hidden nothing is
// spawned or recycled. A car destroyed in play is replaced by a fresh one with a new number.
//
// The dead-end lane, when set, gets the pool's first car at its start: it drives to the end
// and rests there.
class TrafficSpawner : public engine::Behaviour {
public:
    engine::Ref<TrafficCarsParentObject> root;
    engine::Ref<engine::Transform> center;
    std::vector<engine::Ref<Spline>> lanes;
    engine::Ref<Spline> deadEnd;
    std::vector<std::string> templates;
    int poolSize = 16;
    std::uint64_t seed = 1;
    float spawnRadius = 120;
    // Nearer than this nothing appears, seen or not.
    float minSpawnDistance = 30;
    float hiddenDistance = 80;
    // Half the view's opening, degrees about `center`'s forward.
    float viewHalfAngle = 60;
    float recycleDistance = 160;
    // A car the view cannot see and farther than detailDistance moves every farStride
    // physics steps (see TrafficCar::SetStride); nearer or in view, every step.
    float detailDistance = 40;
    int farStride = 4;
    // Room kept free ahead and behind a car put down on a lane.
    float spacing = 12;
    // Placement tries per frame, which bounds the frame's cost while the pool refills.
    int attemptsPerFrame = 8;
    // The initial fill at start may try this many times per car.
    int attemptsAtStart = 40;
    // Lane-joining distance given to the pool's cars.
    float joinDistance = 5;
    // A car is not put down where a solid collider of these layers is within clearance
    // of the spot (a parked vehicle on the road, a car the player left there).
    int obstacleLayers = ~0;
    float clearance = 3;
    float clearanceHeight = 1.2f;

    // Raised with the car's name when a car of the pool was destroyed.
    engine::UIEvent<const std::string&> onCarLost;

    struct Slot {
        engine::Ref<engine::GameObject> object;
        engine::Ref<TrafficCar> car;
        std::string name;
    };
    const std::vector<Slot>& slots() const { return slots_; }
    // Growing poolSize adds cars on the next frame; a smaller one is taken as it comes, from
    // the cars that go off the road.
    // Cars on the road now (active, under traffic control or not).
    int activeCount() const;

    void Start() override;
    void Update() override;

private:
    void BuildNetwork();
    void Create(std::size_t index);
    // A free slot put on the road; false when the tries found no place.
    bool Place(Slot& slot, int attempts);
    bool Hidden(const engine::Vector3& point) const;
    bool Crowded(const engine::Vector3& point, const Slot& except) const;
    engine::Vector3 Centre() const;
    // Drops emptied slots past the pool's size.
    void Trim();

    std::vector<Slot> slots_;
    std::shared_ptr<const TrafficCar::Lanes> network_ = std::make_shared<const TrafficCar::Lanes>();
    engine::Random random_;
    int nextNumber_ = 0;
    bool started_ = false;
};

}  // namespace packages
