#pragma once

#include <cassert>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

// Unit quaternion rotation. Angles are in degrees. Euler angles apply z, then x, then y
// (roll, pitch, yaw), so Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) *
// AngleAxis(z, forward); a positive yaw turns +Z towards +X.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 4);
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 4);
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }

    // Each angle in [0, 360). At pitch +-90 the roll is reported as 0 and folded into yaw.
    Vector3 eulerAngles() const;
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    constexpr void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }
    // Angle in degrees [0, 360] and unit axis; axis is +X for (almost) no rotation.
    void ToAngleAxis(float& angle, Vector3& axis) const;

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    // Identity when the axis is (almost) zero.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // +Z of the result points along forward, +Y as close to up as possible. Zero forward gives
    // identity; up parallel to forward falls back to the shortest turn from +Z.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    // Shortest-arc rotation taking the direction of `from` to the direction of `to`.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // Rotation whose columns are the given orthonormal, left-handed basis vectors.
    static Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward);

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Degrees of the shortest rotation between a and b, in [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);
    static Quaternion Inverse(const Quaternion& q);
    static Quaternion Normalize(const Quaternion& q);

    // Slerp/Lerp take the short way round; t is clamped to [0, 1] unless Unclamped.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns by at most maxDegreesDelta; negative values turn away from `to`.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to,
                                    float maxDegreesDelta);
};

// lhs * rhs applies rhs first.
constexpr Quaternion operator*(const Quaternion& lhs, const Quaternion& rhs) {
    return {lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
            lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
            lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
            lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z};
}

// Rotates v; assumes q is unit length.
constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

constexpr Quaternion& operator*=(Quaternion& lhs, const Quaternion& rhs) {
    lhs = lhs * rhs;
    return lhs;
}

// Approximate: true for (almost) the same orientation with the same sign; q and -q are the
// same rotation but compare unequal, use Angle() for a sign-blind test.
constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Dot(a, b) > 0.999999f;
}
constexpr bool operator!=(const Quaternion& a, const Quaternion& b) {
    return !(a == b);
}

// Inline: every transform write normalises, and every read of a child inverts.
inline Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float sqrNorm = Dot(q, q);
    return {-q.x / sqrNorm, -q.y / sqrNorm, -q.z / sqrNorm, q.w / sqrNorm};
}

inline Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float mag = Mathf::Sqrt(Dot(q, q));
    if (mag < Mathf::Epsilon) return identity();
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

}  // namespace engine
