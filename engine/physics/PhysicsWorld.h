#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
namespace physics_detail {
struct WorldState;
}

// The physics of one engine: bodies, colliders, the layer collision matrix, queries and
// the contact messages. Created on first use with engine.Service<PhysicsWorld>(); it takes
// one simulation step per fixed step of the engine.
//
// Each fixed step: transforms written since the last step reach the world, drag is
// applied, the world advances by the fixed step, moved bodies write their poses back, and
// the trigger and collision messages of the step are delivered. Contacts are found at the
// poses the step started from, so a body teleported into a trigger enters it in the next
// step. Messages are sent in order of the colliders' creation.
class PhysicsWorld final : public EngineService, public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);

    void OnFixedStep(float h) override;
    // One step of `h` seconds, as the fixed loop takes it.
    void Simulate(float h);
    // Brings transform writes, component changes and layer changes into the world. Every
    // step and query does this first.
    void SyncTransforms();

    // ---- layer collision matrix (all pairs collide until told otherwise) ----
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    // The layers that `layer` collides with, as a mask.
    std::uint32_t CollisionMaskOf(int layer) const;

    // ---- queries; see Physics for the meaning of the arguments ----
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers);
    // Hits sorted by distance, at most results.size(); returns the count.
    int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                        float maxDistance, int layerMask, QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       int layerMask, QueryTriggerInteraction triggers);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit,
                    float maxDistance, int layerMask, QueryTriggerInteraction triggers);
    // Colliders overlapping the sphere, in creation order, at most results.size().
    int OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results, int layerMask,
                              QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask,
                                         QueryTriggerInteraction triggers);

    // ---- statistics ----
    // Bullet collision objects in the world.
    int objectCount() const;
    // Contact pairs (trigger and collision) found by the last step.
    int contactPairCount() const;
    std::uint64_t stepCount() const;
    // Wall-clock nanoseconds spent in Simulate since the world was made (steady clock).
    std::int64_t stepNanoseconds() const { return stepNanos_; }

    physics_detail::WorldState& state() { return *state_; }

private:
    Engine& engine_;
    std::unique_ptr<physics_detail::WorldState> state_;
    std::int64_t stepNanos_ = 0;
};

}  // namespace engine
