#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/detail/WorldState.h"

namespace engine::physics_detail {

namespace {

struct QueryFilter {
    int layerMask;
    bool hitTriggers;
    bool CoarseAccept(const btBroadphaseProxy* proxy) const { return (proxy->m_collisionFilterGroup & layerMask) != 0; }
    bool Accept(const ColliderRecord* c) const {
        return c && !c->dead && c->collider && ((static_cast<std::uint32_t>(layerMask) >> c->layer) & 1u) &&
               (hitTriggers || !c->trigger);
    }
};

int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

struct RayQuery final : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    Vector3 origin;
    std::vector<RaycastHit>* all = nullptr;  // every hit, or only the closest
    ColliderRecord* best = nullptr;
    btVector3 bestNormal{0, 0, 0};

    RayQuery(QueryFilter f, const Vector3& o) : filter(f), origin(o) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.CoarseAccept(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderRecord* c = WorldState::ColliderOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
        // The original engine does not report the shape a ray starts in.
        if (!filter.Accept(c) || c->collider->ContainsPoint(origin)) return m_closestHitFraction;
        const btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (all) {
            RaycastHit hit;
            hit.collider = c->collider;
            hit.normal = ToEngine(normal.fuzzyZero() ? normal : normal.normalized());
            hit.distance = r.m_hitFraction;  // scaled by the caller
            all->push_back(hit);
            m_collisionObject = r.m_collisionObject;
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = c;
        bestNormal = normal;
        return r.m_hitFraction;
    }
};

struct SweepQuery final : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    Vector3 origin;
    float radius;
    ColliderRecord* best = nullptr;
    btVector3 bestNormal{0, 0, 0}, bestPoint{0, 0, 0};

    SweepQuery(QueryFilter f, const Vector3& o, float r) : filter(f), origin(o), radius(r) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.CoarseAccept(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        ColliderRecord* c = WorldState::ColliderOf(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
        if (!filter.Accept(c)) return m_closestHitFraction;
        // Shapes the sphere overlaps where it starts are not reported.
        if ((c->collider->ClosestPoint(origin) - origin).magnitude() < radius) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        best = c;
        bestNormal = normalInWorldSpace ? r.m_hitNormalLocal
                                        : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        bestPoint = r.m_hitPointLocal;
        return r.m_hitFraction;
    }
};

struct OverlapQuery final : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* query;
    std::vector<ColliderRecord*>* out;

    OverlapQuery(QueryFilter f, const btCollisionObject* q, std::vector<ColliderRecord*>* o) : filter(f), query(q), out(o) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.CoarseAccept(proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == query ? w1 : w0;
        auto* c = static_cast<ColliderRecord*>(other->getCollisionShape()->getUserPointer());
        if (cp.getDistance() <= 0 && filter.Accept(c)) out->push_back(c);
        return 0;
    }
};

void FillHit(RaycastHit* hit, const Vector3& origin, const Vector3& direction, float distance, const btVector3& normal,
             ColliderRecord* c) {
    if (!hit) return;
    hit->distance = distance;
    hit->point = origin + direction * distance;
    hit->normal = ToEngine(normal.fuzzyZero() ? normal : normal.normalized());
    hit->collider = c->collider;
}

}  // namespace

float WorldState::ClipRayLength(const Vector3& origin, float maxDistance) const {
    // Infinite rays stop just past the farthest object, which keeps the hit fraction
    // precise.
    btVector3 lo, hi;
    broadphase->getBroadphaseAabb(lo, hi);
    btScalar farthest = 0;
    for (int i = 0; i < 8; ++i) {
        const btVector3 corner((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z());
        farthest = std::max(farthest, (corner - ToBt(origin)).length());
    }
    return std::min(maxDistance, static_cast<float>(farthest) + 1.f);
}

bool WorldState::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                         int layerMask, bool hitTriggers) {
    const Vector3 dir = direction.normalized();
    if (dir == Vector3::zero() || !(maxDistance > 0)) return false;
    Sync();
    const float length = ClipRayLength(origin, maxDistance);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayQuery query({layerMask, hitTriggers}, origin);
    world->rayTest(from, to, query);
    if (!query.best) return false;
    FillHit(hit, origin, dir, query.m_closestHitFraction * length, query.bestNormal, query.best);
    return true;
}

void WorldState::RaycastAllInto(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                                bool hitTriggers) {
    rayHits.clear();
    const Vector3 dir = direction.normalized();
    if (dir == Vector3::zero() || !(maxDistance > 0)) return;
    Sync();
    const float length = ClipRayLength(origin, maxDistance);
    RayQuery query({layerMask, hitTriggers}, origin);
    query.all = &rayHits;
    world->rayTest(ToBt(origin), ToBt(origin + dir * length), query);
    for (RaycastHit& h : rayHits) {
        h.distance *= length;
        h.point = origin + dir * h.distance;
    }
    std::sort(rayHits.begin(), rayHits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->sequence() < b.collider->sequence();
    });
}

bool WorldState::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit,
                            float maxDistance, int layerMask, bool hitTriggers) {
    const Vector3 dir = direction.normalized();
    if (dir == Vector3::zero() || !(maxDistance > 0) || !(radius > 0)) return false;
    Sync();
    const float length = ClipRayLength(origin, maxDistance) + radius;
    const float travel = std::min(maxDistance, length);
    querySphere->setUnscaledRadius(radius);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * travel));
    SweepQuery query({layerMask, hitTriggers}, origin, radius);
    world->convexSweepTest(querySphere.get(), from, to, query, 0);
    if (!query.best) return false;
    if (hit) {
        FillHit(hit, origin, dir, query.m_closestHitFraction * travel, query.bestNormal, query.best);
        hit->point = ToEngine(query.bestPoint);
    }
    return true;
}

void WorldState::OverlapSphereInto(const Vector3& center, float radius, int layerMask, bool hitTriggers) {
    overlapHits.clear();
    if (!(radius >= 0)) return;
    Sync();
    querySphere->setUnscaledRadius(std::max(radius, 1e-4f));
    queryObject->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapQuery query({layerMask, hitTriggers}, queryObject.get(), &overlapHits);
    world->contactTest(queryObject.get(), query);
    std::sort(overlapHits.begin(), overlapHits.end(),
              [](const ColliderRecord* a, const ColliderRecord* b) { return a->seq < b->seq; });
    overlapHits.erase(std::unique(overlapHits.begin(), overlapHits.end()), overlapHits.end());
}

}  // namespace engine::physics_detail
