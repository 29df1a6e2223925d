/*
 * Represents a box by its centre and half-size and derives the corners on demand. Tests and
 * Encapsulate work on the corners, and SetMinMax converts those back to the stored form.
 */
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// Axis-aligned box; all containment tests are inclusive of the faces.
struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size

    constexpr Bounds() = default;
    constexpr Bounds(const Vector3& center, const Vector3& size)
        : center(center), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    constexpr void SetSize(const Vector3& size) { extents = size * 0.5f; }
    // For min 2 and max 6 on an axis, extents becomes 2 and center 4. extents has to be set first,
    // as center is built from it.
    constexpr void SetMinMax(const Vector3& min, const Vector3& max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    constexpr bool Contains(const Vector3& p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    // Boxes intersect only if their ranges meet on all three axes; sharing just a face counts.
    constexpr bool Intersects(const Bounds& o) const {
        const Vector3 lo = min(), hi = max(), oLo = o.min(), oHi = o.max();
        return lo.x <= oHi.x && hi.x >= oLo.x && lo.y <= oHi.y && hi.y >= oLo.y && lo.z <= oHi.z &&
               hi.z >= oLo.z;
    }
    // Grows from the present box, so collecting points should begin with a box placed on the first
    // one.
    constexpr void Encapsulate(const Vector3& p) {
        SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p));
    }
    constexpr void Encapsulate(const Bounds& o) {
        SetMinMax(Vector3::Min(min(), o.min()), Vector3::Max(max(), o.max()));
    }
    // Grows the size (not the extents) by amount on every axis.
    constexpr void Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }
    constexpr void Expand(const Vector3& amount) { extents += amount * 0.5f; }

    // The point itself when inside.
    constexpr Vector3 ClosestPoint(const Vector3& p) const {
        // Clamps each axis by itself: with a range of 2 to 6, 9 gives 6 and 1 gives 2.
        return Vector3::Max(min(), Vector3::Min(p, max()));
    }
    // Squared, so compare it with a squared radius: a point 3 units from a face gives 9.
    constexpr float SqrDistance(const Vector3& p) const {
        return (ClosestPoint(p) - p).sqrMagnitude();
    }
};

constexpr bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
}
constexpr bool operator!=(const Bounds& a, const Bounds& b) {
    return !(a == b);
}

}  // namespace engine
