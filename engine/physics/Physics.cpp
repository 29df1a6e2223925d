/*
 * Static front for the physics world of the current engine. Calls look the world up, pass their
 * arguments on and return its answer, so no simulation state is held here. Linecast and
 * CheckSphere are the exceptions that add a little work, each built from a more general query.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Looked up on each call and not cached, so that calls follow whichever engine is current.
PhysicsWorld& World() { return Engine::current().Service<PhysicsWorld>(); }
}  // namespace

Vector3 Physics::gravity() { return World().gravity(); }
void Physics::SetGravity(const Vector3& gravity) { World().SetGravity(gravity); }
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) { World().IgnoreLayerCollision(layer1, layer2, ignore); }
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) { return World().GetIgnoreLayerCollision(layer1, layer2); }
void Physics::SyncTransforms() { World().SyncTransforms(); }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // The null hit pointer asks for the yes or no answer alone; the overload below passes the
    // caller's hit instead.
    return World().Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return World().Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    return World().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                             float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    // The size of the span is the limit on how many hits come back; the return value says how many
    // entries were written.
    return World().RaycastNonAlloc(origin, direction, results, maxDistance, layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    // The difference serves as both direction and reach, since the ray's direction may have any
    // length. From (0, 0, 0) to (3, 0, 4) the ray is limited to 5 units.
    const Vector3 d = end - start;
    return World().Raycast(start, d, &hit, d.magnitude(), layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return World().SphereCast(origin, radius, direction, &hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    return World().OverlapSphere(center, radius, layerMask, triggers);
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction triggers) {
    return World().OverlapSphereNonAlloc(center, radius, results, layerMask, triggers);
}

bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction triggers) {
    // One slot is enough to learn whether anything overlaps: the returned count is then 0 or 1,
    // and no result vector is built for the caller.
    Collider* one[1];
    return World().OverlapSphereNonAlloc(center, radius, one, layerMask, triggers) > 0;
}

}  // namespace engine
