/*
 * Runs a pool of traffic cars that circulates around a moving centre. Start gathers the usable
 * lanes, makes a car for each slot and tries to put it on the road; Update then works through the
 * slots every frame, replacing destroyed cars, taking distant ones off and putting idle ones back
 * down. A slot's state is read from its parts: no object means empty, an inactive object means
 * waiting for a place, an active one means on the road. All random choices draw on one seeded
 * generator, so the order of calls affects where cars appear.
 */
#include "packages/traffic/TrafficSpawner.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace packages {

using engine::Vector3;

namespace {

// Height is left out, so a car on a bridge counts as close to one beneath it. Callers compare the
// square with a squared limit, which saves the root.
float FlatDistanceSqr(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// A car under traffic control; one the player took over has it switched off.
bool InTraffic(const TrafficSpawner::Slot& slot) { return slot.car && slot.car->enabled(); }

}  // namespace

// Must run before Create, which hands network_ to the cars. Unset lanes are dropped here, so an
// empty list tells Place that there is nowhere to go.
void TrafficSpawner::BuildNetwork() {
    random_.Seed(seed);
    auto network = std::make_shared<TrafficCar::Lanes>();
    for (const engine::Ref<Spline>& lane : lanes)
        if (lane) network->push_back(lane);
    network_ = std::move(network);
}

int TrafficSpawner::activeCount() const {
    int n = 0;
    for (const Slot& slot : slots_)
        if (slot.object && slot.object->activeSelf()) ++n;
    return n;
}

Vector3 TrafficSpawner::Centre() const { return center ? center->position() : transform()->position(); }

void TrafficSpawner::Create(std::size_t index) {
    Slot& slot = slots_[index];
    // Starts from an empty slot, so a failed creation leaves no name behind. Update takes a name
    // without an object as a car that was lost, and would otherwise report one that was not made.
    slot = {};
    if (templates.empty() || !root) return;
    const std::string& from = templates[static_cast<std::size_t>(random_.Range(0, static_cast<int>(templates.size())))];
    engine::GameObject* go = engine::Instantiate(from, {}, engine::Quaternion::identity(), root->transform());
    if (!go) return;
    slot.name = "TrafficCar_" + std::to_string(nextNumber_++);
    go->SetName(slot.name);
    // Kept off the road until Place, or the dead-end case in Start, has given it a lane and a
    // pose.
    go->SetActive(false);
    slot.object = go;
    slot.car = go->GetComponent<TrafficCar>();
    if (slot.car) {
        slot.car->network = network_;
        slot.car->joinDistance = joinDistance;
    }
}

void TrafficSpawner::Start() {
    BuildNetwork();
    slots_.resize(static_cast<std::size_t>(std::max(poolSize, 0)));
    for (std::size_t i = 0; i < slots_.size(); ++i) Create(i);
    std::size_t first = 0;
    // The dead-end car skips the view, distance and crowding tests of Place, and the loop below
    // then begins at slot 1 so as not to move it.
    if (deadEnd && !slots_.empty() && slots_[0].object && deadEnd->length() > 0) {
        Slot& resting = slots_[0];
        resting.object->transform()->SetPositionAndRotation(deadEnd->GetPointAtDistance(0),
                                                            deadEnd->GetRotationAtDistance(0));
        if (resting.car) resting.car->PlaceOnLane(deadEnd.get(), 0);
        resting.object->SetActive(true);
        first = 1;
    }
    for (std::size_t i = first; i < slots_.size(); ++i) Place(slots_[i], attemptsAtStart);
    started_ = true;
}

// Drops slots from the back alone, so the indices of the others stay valid. With a wanted size of
// 2 and slots car, car, empty, car, nothing goes until the last one is empty; then both extra
// slots go.
void TrafficSpawner::Trim() {
    const auto wanted = static_cast<std::size_t>(std::max(poolSize, 0));
    while (slots_.size() > wanted && !slots_.back().object) slots_.pop_back();
}

bool TrafficSpawner::Hidden(const Vector3& point) const {
    const Vector3 from = Centre();
    const float sqr = FlatDistanceSqr(point, from);
    // Distance alone hides a point, even straight ahead. Nearer points depend on the angle.
    if (sqr >= hiddenDistance * hiddenDistance) return true;
    Vector3 forward = center ? center->forward() : transform()->forward();
    forward.y = 0;
    Vector3 to{point.x - from.x, 0, point.z - from.z};
    // With no flat direction to compare, as when the centre looks straight down, the point counts
    // as visible, so no car appears there.
    if (forward.sqrMagnitude() < 1e-8f || to.sqrMagnitude() < 1e-8f) return false;
    const float cosine = Vector3::Dot(forward.normalized(), to.normalized());
    // The cosine shrinks as the angle grows. With a half angle of 60 the limit is 0.5: a point 50
    // away at a right angle gives 0 and is hidden, one dead ahead gives 1 and is seen.
    return cosine < std::cos(viewHalfAngle * engine::Mathf::Deg2Rad);
}

bool TrafficSpawner::Crowded(const Vector3& point, const Slot& except) const {
    for (const Slot& other : slots_) {
        if (&other == &except || !other.object || !other.object->activeSelf()) continue;
        if (FlatDistanceSqr(point, other.object->transform()->position()) < spacing * spacing) return true;
    }
    return false;
}

// Each try draws a lane and a distance along it; a rejected draw uses up the try. The arithmetic
// tests come before the physics query, which is reached just by spots that passed them.
bool TrafficSpawner::Place(Slot& slot, int attempts) {
    if (!slot.object || network_->empty()) return false;
    const Vector3 from = Centre();
    for (int i = 0; i < attempts; ++i) {
        const engine::Ref<Spline>& lane =
            (*network_)[static_cast<std::size_t>(random_.Range(0, static_cast<int>(network_->size())))];
        if (!lane || lane->length() <= 0) continue;
        const float d = random_.Range(0.f, lane->length());
        const Vector3 point = lane->GetPointAtDistance(d);
        const float sqr = FlatDistanceSqr(point, from);
        if (sqr > spawnRadius * spawnRadius || sqr < minSpawnDistance * minSpawnDistance) continue;
        if (!Hidden(point) || Crowded(point, slot)) continue;
        if (engine::Physics::CheckSphere(point + Vector3(0, clearanceHeight, 0), clearance, obstacleLayers,
                                         engine::QueryTriggerInteraction::Ignore))
            continue;
        engine::Transform* t = slot.object->transform();
        t->SetPositionAndRotation(point, lane->GetRotationAtDistance(d));
        // The body gets the same pose as the transform, and its velocities are cleared because a
        // recycled car may have been moving when it was taken off.
        if (auto* rb = slot.object->GetComponent<engine::Rigidbody>()) {
            rb->SetPosition(point);
            rb->SetRotation(t->rotation());
            rb->SetVelocity({});
            rb->SetAngularVelocity({});
        }
        // Has to come before activation, since enabling the car would otherwise make it search for
        // a lane.
        if (slot.car) slot.car->PlaceOnLane(lane.get(), d);
        slot.object->SetActive(true);
        return true;
    }
    return false;
}

void TrafficSpawner::Update() {
    if (!started_ || !root) return;
    const bool running = root->isVisible();
    const Vector3 from = Centre();
    const auto wanted = static_cast<std::size_t>(std::max(poolSize, 0));
    if (running && slots_.size() < wanted) {
        const std::size_t from_ = slots_.size();
        slots_.resize(wanted);
        for (std::size_t i = from_; i < wanted; ++i) Create(i);
    }
    // One budget shared by all slots in a frame, one try per waiting car, so lower slots are
    // served first.
    int attempts = attemptsPerFrame;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        const bool surplus = i >= wanted;
        if (!slot.object) {
            if (!slot.name.empty()) {
                // Taking the name out makes the loss reported once, even if no replacement can be
                // made for many frames.
                const std::string lost = std::move(slot.name);
                slot.name.clear();
                engine::Log::Info("Traffic car " + lost + " destroyed");
                if (onCarLost.listenerCount() > 0) onCarLost.Invoke(lost);
            }
            if (running && !surplus) Create(i);
            continue;
        }
        if (!InTraffic(slot)) continue;
        engine::Transform* t = slot.object->transform();
        // Back from a driver: home under the root, so that hiding traffic hides it too.
        if (t->parent() != root->transform()) t->SetParent(root->transform(), true);
        if (!running) continue;
        if (!slot.object->activeSelf()) {
            // Surplus cars are destroyed while off the road, so shrinking the pool removes none
            // that is driving. Clearing the slot also clears the name, which keeps this from being
            // reported as a loss.
            if (surplus) {
                engine::Destroy(slot.object.get());
                slot = {};
            } else if (attempts > 0) {
                --attempts;
                Place(slot, 1);
            }
        } else {
            const Vector3 at = t->position();
            const float sqr = FlatDistanceSqr(at, from);
            // Keep recycleDistance above spawnRadius, or a car could be placed and removed again
            // on the next frame. With 160 and 120 it has at least 40 to drift.
            if (sqr > recycleDistance * recycleDistance) {
                slot.object->SetActive(false);
            } else if (slot.car) {
                // With a detailDistance of 40, a car 50 behind the view takes the long stride,
                // while one 50 straight ahead moves every step.
                const bool far = sqr > detailDistance * detailDistance && Hidden(at);
                slot.car->SetStride(far ? farStride : 1);
            }
        }
    }
    Trim();
}

}  // namespace packages
