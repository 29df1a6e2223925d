/*
 * Treats a capsule as a line segment thickened by a radius. WorldSegment and worldRadius turn the
 * local settings and the transform into world values, and the bounds, closest-point and
 * containment queries work from those two results. The setters mark the shape dirty after each
 * change.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {
Vector3 Axis(int direction) {
    return direction == 0 ? Vector3::right() : direction == 2 ? Vector3::forward() : Vector3::up();
}
Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    const Vector3 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    // Both ends coincide when the capsule has shrunk to a sphere, and the division below would be
    // 0 / 0.
    if (len2 <= 0) return a;
    const float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.f, 1.f);
    return a + ab * t;
}
}  // namespace

void CapsuleCollider::SetCenter(const Vector3& center) {
    center_ = center;
    MarkShapeDirty();
}
void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    MarkShapeDirty();
}
void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    MarkShapeDirty();
}
void CapsuleCollider::SetDirection(int axis) {
    // The clamp keeps direction_ a valid index for the scale lookups below.
    direction_ = std::clamp(axis, 0, 2);
    MarkShapeDirty();
}

float CapsuleCollider::worldRadius() const {
    const Vector3 s = transform()->lossyScale();
    const int a = direction_;
    // Takes the larger scale of the two axes across the capsule: radius 0.5 along y with scale (2,
    // 3, -4) gives 0.5 * 4 = 2.
    return std::fabs(radius_) * std::max(std::fabs(s[(a + 1) % 3]), std::fabs(s[(a + 2) % 3]));
}

void CapsuleCollider::WorldSegment(Vector3& a, Vector3& b) const {
    const Transform* t = transform();
    const float r = worldRadius();
    const float axisScale = std::fabs(t->lossyScale()[direction_]);
    // The height includes both round caps, so the radius is taken off each end. Height 2 with
    // radius 0.5 leaves a half segment of 0.5; height 1 with radius 1 is clamped to 0, a sphere.
    const float half = std::max(std::fabs(height_) * axisScale * 0.5f - r, 0.f);
    const Vector3 c = t->TransformPoint(center_);
    const Vector3 axis = t->rotation() * Axis(direction_);
    a = c - axis * half;
    b = c + axis * half;
}

Bounds CapsuleCollider::ShapeBounds() const {
    Vector3 a, b;
    WorldSegment(a, b);
    const float r = worldRadius();
    Bounds bounds;
    // The capsule is the sweep of a sphere from a to b, so padding the box around both ends by the
    // radius encloses it.
    bounds.SetMinMax(Vector3::Min(a, b) - Vector3{r, r, r}, Vector3::Max(a, b) + Vector3{r, r, r});
    return bounds;
}

Vector3 CapsuleCollider::ClosestPoint(const Vector3& position) const {
    Vector3 a, b;
    WorldSegment(a, b);
    const Vector3 onAxis = ClosestOnSegment(a, b, position);
    const Vector3 d = position - onAxis;
    const float r = worldRadius();
    // Interior points are their own closest point; otherwise the step below would push them out to
    // the surface.
    if (d.sqrMagnitude() <= r * r) return position;
    return onAxis + d.normalized() * r;
}

bool CapsuleCollider::ContainsPoint(const Vector3& position) const {
    Vector3 a, b;
    WorldSegment(a, b);
    const float r = worldRadius();
    return (position - ClosestOnSegment(a, b, position)).sqrMagnitude() <= r * r;
}

}  // namespace engine
