/*
 * Answers bounds, closest-point and containment queries for a rotated box. Queries move the point
 * into the box's own axes by undoing translation and rotation but not scale, because
 * worldHalfExtents() already includes it. Distances therefore stay in world units. The setters
 * mark the shape dirty after storing a new value.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    MarkShapeDirty();
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    MarkShapeDirty();
}

Vector3 BoxCollider::worldHalfExtents() const {
    const Vector3 s = Vector3::Scale(size_, transform()->lossyScale()) * 0.5f;
    // A mirrored scale gives negative values, which would invert the ranges tested below: size 2
    // with scale -3 gives -3, stored as 3.
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

Bounds BoxCollider::ShapeBounds() const {
    const Transform* t = transform();
    const Quaternion r = t->rotation();
    const Vector3 h = worldHalfExtents();
    const Vector3 ax = r * Vector3::right(), ay = r * Vector3::up(), az = r * Vector3::forward();
    // Sums how far each box axis reaches along each world axis. Half extents of 1 turned 45
    // degrees about y reach about 1.414 in x and z.
    const Vector3 extent{std::fabs(ax.x) * h.x + std::fabs(ay.x) * h.y + std::fabs(az.x) * h.z,
                         std::fabs(ax.y) * h.x + std::fabs(ay.y) * h.y + std::fabs(az.y) * h.z,
                         std::fabs(ax.z) * h.x + std::fabs(ay.z) * h.y + std::fabs(az.z) * h.z};
    return Bounds(t->TransformPoint(center_), extent * 2.f);
}

Vector3 BoxCollider::ClosestPoint(const Vector3& position) const {
    const Transform* t = transform();
    const Quaternion r = t->rotation();
    const Vector3 c = t->TransformPoint(center_);
    const Vector3 h = worldHalfExtents();
    Vector3 local = Quaternion::Inverse(r) * (position - c);
    // A point already inside is left unchanged by the clamp, so it maps back to itself apart from
    // rounding.
    local = Vector3::Max(-1.f * h, Vector3::Min(local, h));
    return c + r * local;
}

bool BoxCollider::ContainsPoint(const Vector3& position) const {
    const Transform* t = transform();
    const Vector3 local = Quaternion::Inverse(t->rotation()) * (position - t->TransformPoint(center_));
    const Vector3 h = worldHalfExtents();
    // Points exactly on a face count as inside.
    return std::fabs(local.x) <= h.x && std::fabs(local.y) <= h.y && std::fabs(local.z) <= h.z;
}

}  // namespace engine
