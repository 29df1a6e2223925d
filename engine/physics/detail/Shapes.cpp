/*
 * Builds the Bullet shape and the volume of a collider record from its collider and scale.
 * BuildShape picks the shape by the collider's dynamic type and bakes the scale into its
 * dimensions; point clouds go through BuildHull. The finished shape points back to its record and
 * replaces the old one, which moves to the graveyard.
 */
#include <LinearMath/btGeometryUtil.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/WorldState.h"

namespace engine::physics_detail {

namespace {

constexpr float kMargin = 0.04f;
constexpr float kMinimumSize = 1e-4f;
constexpr float kPi = 3.14159265358979f;

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxComponent(const Vector3& v) { return std::max(v.x, std::max(v.y, v.z)); }

// Bullet rounds a hull by its margin outside the points; planes pulled in by the margin
// give a hull whose rounded shape matches the points' hull.
std::unique_ptr<btCollisionShape> BuildHull(const std::vector<Vector3>& points, const Vector3& scale, float& volume) {
    btAlignedObjectArray<btVector3> vertices;
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    for (const Vector3& p : points) {
        const btVector3 v = ToBt(Vector3::Scale(p, scale));
        vertices.push_back(v);
        lo.setMin(v);
        hi.setMax(v);
    }
    // Without this exit an empty cloud would reach source[0] below.
    if (vertices.size() == 0) {
        volume = 0;
        return std::make_unique<btSphereShape>(kMinimumSize);
    }
    const btVector3 extent = hi - lo;
    // The volume of the bounding box, not of the hull: a corner tetrahedron with unit edges counts
    // as 1, not 1/6.
    volume = std::max(extent.x() * extent.y() * extent.z(), 0.f);
    const btScalar thinnest = std::min(extent.x(), std::min(extent.y(), extent.z()));
    // At most a quarter of the thinnest side, so pulling in both faces leaves a core: a slab 0.1
    // thick gets 0.025 and keeps 0.05.
    btScalar margin = std::min(btScalar(kMargin), thinnest * btScalar(0.25));
    btAlignedObjectArray<btVector3> shrunk;
    if (vertices.size() >= 4 && margin > kMinimumSize) {
        btAlignedObjectArray<btVector3> planes;
        btGeometryUtil::getPlaneEquationsFromVertices(vertices, planes);
        // Inside points satisfy n.x + d <= 0, so a larger d moves the face inwards.
        for (int i = 0; i < planes.size(); ++i) planes[i][3] += margin;
        btGeometryUtil::getVerticesFromPlaneEquations(planes, shrunk);
    }
    const bool useShrunk = shrunk.size() >= 4;
    // The margin now lies outside the original points, so it is cut to at most 1 mm.
    if (!useShrunk) margin = std::min(margin, btScalar(0.001));
    const btAlignedObjectArray<btVector3>& source = useShrunk ? shrunk : vertices;
    auto hull = std::make_unique<btConvexHullShape>(&source[0].x(), source.size(), static_cast<int>(sizeof(btVector3)));
    hull->setMargin(std::max(margin, btScalar(kMinimumSize)));
    hull->optimizeConvexHull();
    hull->recalcLocalAabb();
    return hull;
}

}  // namespace

void WorldState::BuildShape(ColliderRecord& c) {
    const Collider* col = c.collider;
    const Vector3 scale = c.scale;
    const Vector3 absScale = Abs(scale);
    std::unique_ptr<btCollisionShape> shape;
    if (auto* box = dynamic_cast<const BoxCollider*>(col)) {
        Vector3 half = Abs(Vector3::Scale(box->size(), absScale)) * 0.5f;
        half = Vector3::Max(half, Vector3{kMinimumSize, kMinimumSize, kMinimumSize});
        auto shapeBox = std::make_unique<btBoxShape>(ToBt(half));
        const float smallest = std::min(half.x, std::min(half.y, half.z));
        shapeBox->setMargin(std::min(kMargin, smallest * 0.5f));
        c.volume = 8 * half.x * half.y * half.z;
        shape = std::move(shapeBox);
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(col)) {
        // A sphere stays round under uneven scale: radius 0.5 with scale (1, 2, 3) gives 1.5.
        const float r = std::max(std::fabs(sphere->radius()) * MaxComponent(absScale), kMinimumSize);
        shape = std::make_unique<btSphereShape>(r);
        c.volume = 4.f / 3.f * kPi * r * r * r;
    } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(col)) {
        const int axis = std::clamp(capsule->direction(), 0, 2);
        const float across = std::max(absScale[(axis + 1) % 3], absScale[(axis + 2) % 3]);
        const float r = std::max(std::fabs(capsule->radius()) * across, kMinimumSize);
        // Bullet wants the distance between the cap centres: height 2 and radius 0.5 give 1. A
        // height below the diameter gives 0, a plain sphere.
        const float length = std::max(std::fabs(capsule->height()) * absScale[axis] - 2 * r, 0.f);
        if (axis == 0)
            shape = std::make_unique<btCapsuleShapeX>(r, length);
        else if (axis == 1)
            shape = std::make_unique<btCapsuleShape>(r, length);
        else
            shape = std::make_unique<btCapsuleShapeZ>(r, length);
        c.volume = kPi * r * r * length + 4.f / 3.f * kPi * r * r * r;
    } else if (auto* mesh = dynamic_cast<const MeshCollider*>(col)) {
        // The signed scale goes in here, since a negative axis mirrors the cloud; the other shapes
        // are symmetric and use absScale.
        shape = BuildHull(mesh->points(), scale, c.volume);
    } else {
        shape = std::make_unique<btSphereShape>(kMinimumSize);
        c.volume = 0;
    }
    // The record must keep its address for as long as the shape is in use.
    shape->setUserPointer(&c);
    // Parked instead of destroyed, so pointers to the old shape stay valid until the graveyard is
    // emptied.
    if (c.shape) graveyard.push_back(std::move(c.shape));
    c.shape = std::move(shape);
}

}  // namespace engine::physics_detail
