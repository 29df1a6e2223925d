/*
 * Answers ray, sphere sweep and overlap queries with colliders rather than Bullet objects. Rays
 * walk the broad phase through RayQuery, which solves boxes, spheres and capsules directly and
 * gives other shapes to Bullet; sweeps and overlaps use Bullet's world calls with filtering
 * callbacks. The queries call Sync before reading the world, except RaycastSolid, which takes it
 * as it stands. Lists are left in `rayHits` and `overlapHits`, and the next query of that kind
 * overwrites them. The query sphere is shared as well, so these calls must not overlap in time.
 */
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/WorldState.h"

namespace engine::physics_detail {

namespace {

// Filters in two stages: CoarseAccept sees only the proxy's group bits and spares Bullet a narrow
// test, while Accept decides from the collider record.
struct QueryFilter {
    int layerMask;
    bool hitTriggers;
    bool CoarseAccept(const btBroadphaseProxy* proxy) const { return (proxy->m_collisionFilterGroup & layerMask) != 0; }
    // Layers are read live, so a layer change counts at once.
    bool Accept(const ColliderRecord* c) const {
        // Layer n passes if bit n of the mask is set: mask 5 shifted by 2 leaves 1 and accepts
        // layer 2, shifted by 1 it leaves 2, whose low bit is clear, and rejects layer 1.
        return c && !c->dead && c->collider &&
               ((static_cast<std::uint32_t>(layerMask) >> c->gameObject->layer()) & 1u) && (hitTriggers || !c->trigger);
    }
};

// For a compound, Bullet passes the child index in m_triangleIndex. Without shape info the result
// is -1, which ColliderOf ignores for single colliders and turns down for compounds.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// The ray in a shape's own frame: origin p, unit direction d, up to distance tMax. Each test
// gives the distance and local normal where the ray enters, and misses when it starts inside
// (or on) the shape, as ContainsPoint would say.
bool RayBox(const btVector3& p, const btVector3& d, btScalar tMax, const btVector3& h, btScalar& t, btVector3& n) {
    // Slab test: `enter` is the latest entry over the three axes and `exit` the earliest way out,
    // and the ray misses once enter passes exit. From (-3,0,0) along +x with half extents 1, x
    // gives 2 and 4, so t is 2 and the normal is (-1,0,0).
    btScalar enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces the ray never crosses them, and dividing would blow up.
        // It is either between them for its whole length or misses the box.
        if (std::fabs(d[i]) < btScalar(1e-12)) {
            if (p[i] < -h[i] || p[i] > h[i]) return false;
            continue;
        }
        btScalar t1 = (-h[i] - p[i]) / d[i], t2 = (h[i] - p[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            axis = i;
        }
        exit = std::min(exit, t2);
        if (enter > exit) return false;
    }
    // A non-positive entry means that the ray starts in or on the box, or that the box lies behind
    // it.
    if (axis < 0 || enter <= 0 || enter > tMax) return false;
    t = enter;
    n.setValue(0, 0, 0);
    // The face that is entered last looks back against the ray on that axis.
    n[axis] = d[axis] > 0 ? btScalar(-1) : btScalar(1);
    return true;
}

bool RaySphere(const btVector3& p, const btVector3& d, btScalar tMax, btScalar r, btScalar& t) {
    // Solves t*t + 2*b*t + c = 0 for a unit direction; the smaller root is the entry. From
    // (-5,0,0) along +x with r = 2: c = 21, b = -5, disc = 4, so t = 5 - 2 = 3. A c of zero or
    // less means starting inside or on the sphere, and a positive b means moving away.
    const btScalar c = p.length2() - r * r;
    if (c <= 0) return false;
    const btScalar b = p.dot(d);
    const btScalar disc = b * b - c;
    if (b > 0 || disc < 0) return false;
    t = -b - std::sqrt(disc);
    return t >= 0 && t <= tMax;
}

bool RayCapsule(const btVector3& p, const btVector3& d, btScalar tMax, int axis, btScalar r, btScalar half,
                btScalar& t, btVector3& n) {
    // Nearest point of the core segment to the origin. If that is within r the ray starts inside
    // and misses, which also secures the condition the next step relies on.
    const btScalar along = std::clamp(p[axis], -half, half);
    btVector3 core(0, 0, 0);
    core[axis] = along;
    if ((p - core).length2() <= r * r) return false;
    // The first entry into a union of convex pieces, from outside all of them, is the
    // nearest entry into any piece: the side of the cylinder and the two end spheres.
    bool hit = false;
    // Without the axis component the cylinder becomes a circle in a plane. The flattened direction
    // is no longer of unit length, hence the factor a in the quadratic.
    btVector3 pa = p, da = d;
    pa[axis] = 0;
    da[axis] = 0;
    const btScalar a = da.length2();
    // A ray along the axis cannot enter through the side, so only the end spheres are tried.
    if (a > btScalar(1e-12)) {
        const btScalar b = pa.dot(da), c = pa.length2() - r * r;
        const btScalar disc = b * b - a * c;
        if (disc >= 0) {
            const btScalar tc = (-b - std::sqrt(disc)) / a;
            const btScalar y = p[axis] + d[axis] * tc;
            // The cylinder formula is endless, so a hit counts only on the straight part; past it
            // the end spheres decide.
            if (tc >= 0 && tc <= tMax && std::fabs(y) <= half) {
                t = tc;
                n = (pa + da * tc) / r;
                hit = true;
            }
        }
    }
    for (btScalar side : {-half, half}) {
        btVector3 center(0, 0, 0);
        center[axis] = side;
        btScalar ts;
        // An earlier side hit becomes the limit, so a sphere can only replace it with a nearer
        // entry.
        if (RaySphere(p - center, d, hit ? t : tMax, r, ts) && (!hit || ts < t)) {
            t = ts;
            n = (p + d * ts - center) / r;
            hit = true;
        }
    }
    return hit;
}

// Holds the hit on one shape, with its normal turned into world space.
struct SingleShapeResult final : btCollisionWorld::RayResultCallback {
    btVector3 normal{0, 0, 0};
    SingleShapeResult() { m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest; }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_closestHitFraction = r.m_hitFraction;
        // hasHit tests this pointer, so without it every hit would be read as a miss.
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// Walks the broad phase along the ray and tests each accepted collider: exactly for boxes,
// spheres and capsules, with Bullet's GJK ray cast for hulls.
struct RayQuery final : btBroadphaseRayCallback {
    QueryFilter filter;
    btVector3 from, to, dir;
    Vector3 origin;
    btScalar length;
    std::vector<RaycastHit>* all = nullptr;  // every hit, or only the closest
    const BodyRecord* skip = nullptr;        // a body whose colliders the ray passes through
    ColliderRecord* best = nullptr;
    btScalar bestDistance;
    btVector3 bestNormal{0, 0, 0};

    // The direction must already have unit length, because distances along it are compared with
    // len.
    RayQuery(QueryFilter f, const Vector3& o, const Vector3& direction, btScalar len)
        : filter(f), from(ToBt(o)), to(ToBt(o + direction * len)), dir(ToBt(direction)), origin(o), length(len),
          bestDistance(len) {
        // Bullet's box test multiplies by the inverse direction, so a zero component gets a huge
        // number instead of a division by zero. For (0,0,-1) only the z sign is set.
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = len;
    }

    // Called for proxies whose bounds the ray reaches. The walk is not shortened after a hit; the
    // limit in Test discards farther shapes instead.
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == kBodyObject) {
            const auto* b = static_cast<const BodyRecord*>(o->getUserPointer());
            if (b->direct) {
                if (!b->children.empty()) Test(b->children.front(), o->getWorldTransform(), o);
            } else {
                const auto* compound = static_cast<const btCompoundShape*>(o->getCollisionShape());
                // Child shape i belongs to children[i]. The loop stops at the shorter of the two
                // lists, so neither is read past its end.
                for (int i = 0; i < compound->getNumChildShapes() && i < static_cast<int>(b->children.size()); ++i)
                    Test(b->children[static_cast<std::size_t>(i)], o->getWorldTransform() * compound->getChildTransform(i), o);
            }
        } else if (o->getUserIndex() == kColliderObject) {
            Test(static_cast<ColliderRecord*>(o->getUserPointer()), o->getWorldTransform(), o);
        }
        return true;
    }

    void Test(ColliderRecord* c, const btTransform& pose, const btCollisionObject* o) {
        if (!filter.Accept(c) || (skip && c->body == skip)) return;
        // When looking for the closest hit, the limit shrinks to the best so far; when collecting,
        // each shape gets the full length.
        const btScalar limit = all ? length : bestDistance;
        btScalar t = 0;
        btVector3 n(0, 0, 0);
        bool hit = false;
        const btCollisionShape* shape = c->shape.get();
        const int type = shape->getShapeType();
        if (type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE) {
            // The ray is moved into the shape's frame. A pose without scale keeps lengths, so t
            // holds in the world as it is and only the normal has to be rotated back.
            const btTransform inverse = pose.inverse();
            const btVector3 p = inverse(from);
            const btVector3 d = inverse.getBasis() * dir;
            if (type == BOX_SHAPE_PROXYTYPE) {
                // Bullet keeps box extents with the margin taken off; without adding it back, hits
                // would lie behind the real faces.
                hit = RayBox(p, d, limit, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), t, n);
            } else if (type == SPHERE_SHAPE_PROXYTYPE) {
                const btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
                hit = RaySphere(p, d, limit, r, t);
                if (hit) n = (p + d * t) / r;
            } else {
                const auto* capsule = static_cast<const btCapsuleShape*>(shape);
                hit = RayCapsule(p, d, limit, capsule->getUpAxis(), capsule->getRadius(), capsule->getHalfHeight(), t, n);
            }
            if (hit) n = pose.getBasis() * n;
        } else {
            // Keeps hulls in line with the other shapes: a ray that starts inside misses.
            if (c->collider->ContainsPoint(origin)) return;
            SingleShapeResult result;
            const btTransform start(btQuaternion::getIdentity(), from);
            // The segment ends at the limit, so the hit fraction is scaled by it: 0.25 of a limit
            // of 8 is a distance of 2.
            const btTransform end(btQuaternion::getIdentity(), from + dir * limit);
            btCollisionWorld::rayTestSingle(start, end, const_cast<btCollisionObject*>(o), shape, pose, result);
            if (result.hasHit()) {
                hit = true;
                t = result.m_closestHitFraction * limit;
                n = result.normal;
            }
        }
        if (!hit) return;
        // A zero normal is left alone, since it has no direction to normalize.
        if (!n.fuzzyZero()) n.normalize();
        if (all) {
            RaycastHit h;
            h.collider = c->collider;
            h.normal = ToEngine(n);
            h.distance = t;
            h.point = origin + ToEngine(dir) * t;
            all->push_back(h);
        } else if (t < bestDistance || !best) {
            // The test for no best yet lets a hit at exactly the full length count: with length
            // 10, t = 10 is not below bestDistance. Later hits at an equal distance do not replace
            // the first.
            best = c;
            bestDistance = t;
            bestNormal = n;
        }
    }
};

// Keeps the closest accepted hit of a moving sphere. Returning the unchanged fraction for a
// rejected collider lets the sweep go on as though it had not been met.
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
        // Lowering the fraction makes Bullet pass over anything farther along the sweep.
        m_closestHitFraction = r.m_hitFraction;
        best = c;
        bestNormal = normalInWorldSpace ? r.m_hitNormalLocal
                                        : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Taken as a world position despite its name; SphereCast hands it out without a transform.
        bestPoint = r.m_hitPointLocal;
        return r.m_hitFraction;
    }
};

// Gathers colliders touching the query object. Bullet reports contact points, so a collider can be
// added several times, and OverlapSphereInto removes the repeats.
struct OverlapQuery final : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* query;
    std::vector<ColliderRecord*>* out;

    OverlapQuery(QueryFilter f, const btCollisionObject* q, std::vector<ColliderRecord*>* o) : filter(f), query(q), out(o) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.CoarseAccept(proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // The query object may come as either of the two wrappers.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == query ? w1 : w0;
        // The record is read from the shape rather than the object, which gives the right child of
        // a compound without an index.
        auto* c = static_cast<ColliderRecord*>(other->getCollisionShape()->getUserPointer());
        // Bullet also reports points that are still a small gap apart; only touching or
        // overlapping ones count.
        if (cp.getDistance() <= 0 && filter.Accept(c)) out->push_back(c);
        return 0;
    }
};

void FillHit(RaycastHit* hit, const Vector3& origin, const Vector3& direction, float distance, const btVector3& normal,
             ColliderRecord* c) {
    // Callers may pass null when they only need to know whether something was hit.
    if (!hit) return;
    hit->distance = distance;
    hit->point = origin + direction * distance;
    hit->normal = ToEngine(normal.fuzzyZero() ? normal : normal.normalized());
    hit->collider = c->collider;
}

}  // namespace

// For an origin at zero and bounds from (-10,0,-10) to (10,5,10), the farthest corner is sqrt(100
// + 25 + 100) = 15 away, so an infinite ray becomes 16 long, while a maxDistance of 4 stays 4.
float WorldState::ClipRayLength(const Vector3& origin, float maxDistance) const {
    // Infinite rays stop just past the farthest object, which keeps the hit fraction
    // precise. The farthest corner is the one farther on each axis on its own (squares and
    // sums round monotonically, so no other corner can come out longer).
    btVector3 lo, hi;
    broadphase->getBroadphaseAabb(lo, hi);
    const btVector3 o = ToBt(origin);
    const btVector3 toLo = lo - o, toHi = hi - o;
    const btVector3 toFarthest(std::fabs(toHi.x()) > std::fabs(toLo.x()) ? toHi.x() : toLo.x(),
                               std::fabs(toHi.y()) > std::fabs(toLo.y()) ? toHi.y() : toLo.y(),
                               std::fabs(toHi.z()) > std::fabs(toLo.z()) ? toHi.z() : toLo.z());
    const btScalar farthest = std::max(btScalar(0), toFarthest.length());
    return std::min(maxDistance, static_cast<float>(farthest) + 1.f);
}

bool WorldState::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                         int layerMask, bool hitTriggers) {
    const Vector3 dir = direction.normalized();
    // Written as a negation so that a NaN distance is turned down as well.
    if (dir == Vector3::zero() || !(maxDistance > 0)) return false;
    // Has to precede ClipRayLength, which reads the broad phase bounds; outdated bounds could cut
    // the ray short of a moved object.
    Sync(true);
    const float length = ClipRayLength(origin, maxDistance);
    RayQuery query({layerMask, hitTriggers}, origin, dir, length);
    broadphase->rayTest(query.from, query.to, query);
    if (!query.best) return false;
    FillHit(hit, origin, dir, query.bestDistance, query.bestNormal, query.best);
    return true;
}

void WorldState::RaycastAllInto(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                                bool hitTriggers) {
    // Cleared before the argument checks, so a refused query leaves an empty list and not the last
    // one's hits.
    rayHits.clear();
    const Vector3 dir = direction.normalized();
    if (dir == Vector3::zero() || !(maxDistance > 0)) return;
    Sync(true);
    const float length = ClipRayLength(origin, maxDistance);
    RayQuery query({layerMask, hitTriggers}, origin, dir, length);
    query.all = &rayHits;
    broadphase->rayTest(query.from, query.to, query);
    // Equal distances fall back to the collider sequence, so the result does not depend on the
    // order in which the broad phase was walked.
    std::sort(rayHits.begin(), rayHits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->sequence() < b.collider->sequence();
    });
}

// Ignores triggers and lets the ray pass through the colliders of `skip`. It neither syncs nor
// clips, so the caller needs an up-to-date world and a finite maxDistance: an infinite one would
// make the end point NaN on axes where the direction is zero.
bool WorldState::RaycastSolid(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                              const BodyRecord* skip, RaycastHit* hit) {
    const Vector3 dir = direction.normalized();
    if (dir == Vector3::zero() || !(maxDistance > 0)) return false;
    RayQuery query({layerMask, false}, origin, dir, maxDistance);
    query.skip = skip;
    broadphase->rayTest(query.from, query.to, query);
    if (!query.best) return false;
    FillHit(hit, origin, dir, query.bestDistance, query.bestNormal, query.best);
    return true;
}

bool WorldState::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit,
                            float maxDistance, int layerMask, bool hitTriggers) {
    const Vector3 dir = direction.normalized();
    if (dir == Vector3::zero() || !(maxDistance > 0) || !(radius > 0)) return false;
    Sync();
    // The radius is added as slack and the next line caps the sum again. With a clipped length of
    // 16 and radius 0.5 an endless sweep travels 16.5, while a maxDistance of 4 still travels 4.
    const float length = ClipRayLength(origin, maxDistance) + radius;
    const float travel = std::min(maxDistance, length);
    // The shared sphere keeps the radius of the last query, so it must be set before each use.
    querySphere->setUnscaledRadius(radius);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * travel));
    SweepQuery query({layerMask, hitTriggers}, origin, radius);
    world->convexSweepTest(querySphere.get(), from, to, query, 0);
    if (!query.best) return false;
    if (hit) {
        // The fraction is of `travel`, so the distance is how far the centre moved: 0.5 of 4 is 2.
        // FillHit would report the centre as the point, so the contact point replaces it.
        FillHit(hit, origin, dir, query.m_closestHitFraction * travel, query.bestNormal, query.best);
        hit->point = ToEngine(query.bestPoint);
    }
    return true;
}

void WorldState::OverlapSphereInto(const Vector3& center, float radius, int layerMask, bool hitTriggers) {
    overlapHits.clear();
    // Negative and NaN radii give an empty list. Zero is allowed and acts as a point test, with
    // the sphere held at a tiny minimum size.
    if (!(radius >= 0)) return;
    Sync();
    querySphere->setUnscaledRadius(std::max(radius, 1e-4f));
    queryObject->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapQuery query({layerMask, hitTriggers}, queryObject.get(), &overlapHits);
    world->contactTest(queryObject.get(), query);
    // std::unique drops only neighbouring repeats, so the sort by seq must come first; it also
    // gives callers a steady order.
    std::sort(overlapHits.begin(), overlapHits.end(),
              [](const ColliderRecord* a, const ColliderRecord* b) { return a->seq < b->seq; });
    overlapHits.erase(std::unique(overlapHits.begin(), overlapHits.end()), overlapHits.end());
}

}  // namespace engine::physics_detail
