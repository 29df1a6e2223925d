/*
 * Answers bounds and point queries for a convex hull given as local points. Setting points drops
 * the cached face planes, and the next containment test rebuilds them.
 */
#include "engine/physics/MeshCollider.h"

#include <LinearMath/btGeometryUtil.h>

#include "engine/core/Transform.h"
#include "engine/physics/detail/WorldState.h"

namespace engine {

void MeshCollider::SetPoints(std::vector<Vector3> points) {
    points_ = std::move(points);
    planesValid_ = false;
    MarkShapeDirty();
}

const std::vector<Vector4>& MeshCollider::LocalPlanes() const {
    if (planesValid_) return planes_;
    planes_.clear();
    btAlignedObjectArray<btVector3> vertices, planes;
    for (const Vector3& p : points_) vertices.push_back(physics_detail::ToBt(p));
    // Fewer than four points enclose no volume, so the plane list stays empty and ContainsPoint
    // answers false.
    if (vertices.size() >= 4) btGeometryUtil::getPlaneEquationsFromVertices(vertices, planes);
    for (int i = 0; i < planes.size(); ++i) planes_.push_back({planes[i].x(), planes[i].y(), planes[i].z(), planes[i][3]});
    planesValid_ = true;
    return planes_;
}

Bounds MeshCollider::ShapeBounds() const {
    if (points_.empty()) return Bounds(transform()->position(), Vector3::zero());
    const Transform* t = transform();
    Vector3 lo = t->TransformPoint(points_[0]), hi = lo;
    // Transforms each point instead of a local box's corners, so the box stays tight under
    // rotation.
    for (const Vector3& p : points_) {
        const Vector3 w = t->TransformPoint(p);
        lo = Vector3::Min(lo, w);
        hi = Vector3::Max(hi, w);
    }
    Bounds b;
    b.SetMinMax(lo, hi);
    return b;
}

bool MeshCollider::ContainsPoint(const Vector3& position) const {
    const auto& planes = LocalPlanes();
    if (planes.empty()) return false;
    // The planes are in local space, so moving the object does not invalidate them.
    const Vector3 local = transform()->InverseTransformPoint(position);
    // A point is outside once it lies beyond one plane. For the face x = 1, plane (1, 0, 0, -1),
    // local x = 1.000005 gives 0.000005 and still counts as inside.
    for (const Vector4& p : planes)
        if (p.x * local.x + p.y * local.y + p.z * local.z + p.w > 1e-5f) return false;
    return true;
}

Vector3 MeshCollider::ClosestPoint(const Vector3& position) const {
    if (ContainsPoint(position)) return position;
    return ShapeBounds().ClosestPoint(position);
}

}  // namespace engine
