/*
 * Connects the engine's fixed step and the public queries to the internal world state. Queries
 * first turn the trigger setting into a plain flag, then let the state do the search. The
 * multi-hit queries leave their results in buffers owned by the state, which are copied out before
 * returning, so a later query can reuse them.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/WorldState.h"

namespace engine {

namespace {
// An explicit Collide or Ignore overrides the global switch, which is read at each query, so
// changing it affects the next one.
bool HitsTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}
// Guards the array indexing and the shifts below; shifting a 32-bit value by 32 or more is
// undefined.
bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }
}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), state_(std::make_unique<physics_detail::WorldState>()) {
    engine_.AddSystem(this);
}

// Unregisters while state_ still exists, as members are destroyed only after this body has run.
PhysicsWorld::~PhysicsWorld() { engine_.RemoveSystem(this); }

Vector3 PhysicsWorld::gravity() const { return state_->gravity; }
void PhysicsWorld::SetGravity(const Vector3& gravity) { state_->SetGravity(gravity); }

void PhysicsWorld::OnFixedStep(float h) { Simulate(h); }
void PhysicsWorld::Simulate(float h) {
    const auto start = std::chrono::steady_clock::now();
    state_->Step(h);
    // Accumulates over all steps, including direct calls to Simulate.
    stepNanos_ += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
}
void PhysicsWorld::SyncTransforms() { state_->Sync(); }

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return;
    // Changes one direction only, so it is called both ways to keep the matrix symmetric. Ignoring
    // layers 8 and 9 clears bit 9 in mask 8 and bit 8 in mask 9. With equal layers the second call
    // changes nothing.
    auto set = [&](int a, int b) {
        if (ignore)
            state_->layerMasks[a] &= ~(1u << b);
        else
            state_->layerMasks[a] |= 1u << b;
    };
    const std::uint32_t before1 = state_->layerMasks[layer1], before2 = state_->layerMasks[layer2];
    set(layer1, layer2);
    set(layer2, layer1);
    // Repeating a setting that already holds raises no flags, so it causes no needless update.
    if (before1 != state_->layerMasks[layer1] || before2 != state_->layerMasks[layer2]) {
        state_->matrixDirty = true;
        state_->changed = true;
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    // A set bit means the layers collide, hence the negation.
    return !((state_->layerMasks[layer1] >> layer2) & 1u);
}

std::uint32_t PhysicsWorld::CollisionMaskOf(int layer) const { return ValidLayer(layer) ? state_->layerMasks[layer] : 0; }

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers) {
    return state_->Raycast(origin, direction, hit, maxDistance, layerMask, HitsTriggers(triggers));
}

int PhysicsWorld::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                                  float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    state_->RaycastAllInto(origin, direction, maxDistance, layerMask, HitsTriggers(triggers));
    // The search collects the full list first and the span only cuts the copy: 10 hits with room
    // for 4 give the first 4 and return 4.
    const std::size_t n = std::min(results.size(), state_->rayHits.size());
    std::copy_n(state_->rayHits.begin(), n, results.begin());
    return static_cast<int>(n);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 int layerMask, QueryTriggerInteraction triggers) {
    state_->RaycastAllInto(origin, direction, maxDistance, layerMask, HitsTriggers(triggers));
    // Returns a copy, since the buffer belongs to the state and is refilled by the next such
    // query.
    return state_->rayHits;
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit,
                              float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return state_->SphereCast(origin, radius, direction, hit, maxDistance, layerMask, HitsTriggers(triggers));
}

int PhysicsWorld::OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                                        int layerMask, QueryTriggerInteraction triggers) {
    state_->OverlapSphereInto(center, radius, layerMask, HitsTriggers(triggers));
    const std::size_t n = std::min(results.size(), state_->overlapHits.size());
    // The buffer holds the world's internal records; callers get the collider components behind
    // them.
    for (std::size_t i = 0; i < n; ++i) results[i] = state_->overlapHits[i]->collider;
    return static_cast<int>(n);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    state_->OverlapSphereInto(center, radius, layerMask, HitsTriggers(triggers));
    std::vector<Collider*> out;
    out.reserve(state_->overlapHits.size());
    for (auto* c : state_->overlapHits) out.push_back(c->collider);
    return out;
}

int PhysicsWorld::objectCount() const { return state_->world->getNumCollisionObjects(); }
int PhysicsWorld::contactPairCount() const { return static_cast<int>(state_->previous.size()); }
std::uint64_t PhysicsWorld::stepCount() const { return state_->steps; }

}  // namespace engine
