/*
 * A sphere given by a local centre and radius, with world-space queries that read the transform on
 * each call. The setters mark the shape dirty so that the physics shape follows.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
    center_ = center;
    MarkShapeDirty();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    MarkShapeDirty();
}

float SphereCollider::worldRadius() const {
    const Vector3 s = transform()->lossyScale();
    // Absolute values let mirrored scales and negative radii work: radius 0.5 at scale (1, -3, 2)
    // gives 1.5.
    return std::fabs(radius_) * std::max(std::fabs(s.x), std::max(std::fabs(s.y), std::fabs(s.z)));
}

Vector3 SphereCollider::worldCenter() const { return transform()->TransformPoint(center_); }

Bounds SphereCollider::ShapeBounds() const {
    const float r = worldRadius();
    return Bounds(worldCenter(), Vector3{r, r, r} * 2.f);
}

Vector3 SphereCollider::ClosestPoint(const Vector3& position) const {
    const Vector3 c = worldCenter();
    const Vector3 d = position - c;
    const float r = worldRadius();
    // A point inside is its own closest point; this also keeps a zero-length d from being
    // normalised.
    if (d.sqrMagnitude() <= r * r) return position;
    return c + d.normalized() * r;
}

bool SphereCollider::ContainsPoint(const Vector3& position) const {
    const float r = worldRadius();
    return (position - worldCenter()).sqrMagnitude() <= r * r;
}

}  // namespace engine
