#pragma once

#include <cassert>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

// Left-handed: +X right, +Y up, +Z forward.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    constexpr Vector3(float x, float y) : x(x), y(y), z(0.0f) {}
    // Implicit both ways, like the 2D/3D interop the game code relies on (z dropped / zero).
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
    // Because conversion works in both directions, an expression such as Vector2 + Vector3 matches
    // the operators of both types equally well and is ambiguous. Convert one operand explicitly to
    // choose the dimension.
    constexpr operator Vector2() const { return {x, y}; }

    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 3);
        // The assert is gone under NDEBUG, and then an index other than 0 or 1 reaches z.
        return i == 0 ? x : (i == 1 ? y : z);
    }
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    // Zero when the magnitude is kUnitEpsilon or less.
    static constexpr float kUnitEpsilon = 1e-5f;
    Vector3 normalized() const;
    void Normalize() { *this = normalized(); }
    constexpr void Set(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }

    constexpr Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float d) {
        x *= d;
        y *= d;
        z *= d;
        return *this;
    }
    constexpr Vector3& operator/=(float d) {
        x /= d;
        y /= d;
        z /= d;
        return *this;
    }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 positiveInfinity() {
        return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    }
    static constexpr Vector3 negativeInfinity() {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        // Order matters, since swapping the arguments negates the result. Cross(right(), up()) is
        // (0, 0, 1), which is forward(), and the rotation code in Vector3.cpp depends on this
        // sign.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) {
        // Subtracts by component because the free Vector3 operator- is declared after the struct.
        return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.magnitude();
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        // Leaves t as given, so values outside [0, 1] extend the line past a or b. With t = 1
        // rounding may give a value slightly different from b.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        // Clamping t keeps the result between a and b; t = 1.5 acts like 1.
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        // Works per component, so the result may equal neither input: (1, 5, 0) and (2, 3, 4) give
        // (1, 3, 0). Together with Max this yields the corners of a box around two points.
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static constexpr Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal) {
        // inNormal has to be unit length, because its squared length is not divided out. For (1,
        // -1, 0) and normal (0, 1, 0), the factor is 2 and the result is (1, 1, 0). Negating the
        // normal changes nothing, as its sign cancels.
        const float factor = -2.0f * Dot(inNormal, inDirection);
        return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y,
                factor * inNormal.z + inDirection.z};
    }
    static Vector3 Normalize(const Vector3& v) { return v.normalized(); }
    // Zero when onNormal is zero.
    static Vector3 Project(const Vector3& vector, const Vector3& onNormal);
    // Unchanged when planeNormal is zero; planeNormal need not be unit length.
    static Vector3 ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal);
    // Keeps the direction and shortens the vector to maxLength; a vector already within the limit
    // is returned as it is.
    static Vector3 ClampMagnitude(const Vector3& vector, float maxLength);
    // Returns target itself once it is within reach, so repeated calls settle exactly on it
    // without oscillating. A negative maxDistanceDelta moves away from target.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target,
                               float maxDistanceDelta);
    // Unsigned, in degrees; 0 when either vector is (almost) zero.
    static float Angle(const Vector3& from, const Vector3& to);
    // Angle() signed by which side of the plane through `axis` the rotation goes.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    // Damped spring step that eases towards target. currentVelocity carries the motion from one
    // call to the next, so the caller must keep it and not share it between two followed values.
    // smoothTime is raised to at least 0.0001 to keep the internal division finite, and a
    // deltaTime that is not positive changes nothing.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target,
                              Vector3& currentVelocity, float smoothTime, float maxSpeed,
                              float deltaTime);
    // Turns the direction by at most maxRadiansDelta and changes the length by at most
    // maxMagnitudeDelta.
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target,
                                 float maxRadiansDelta, float maxMagnitudeDelta);
    // Spherical in direction, linear in length; t clamped to [0, 1].
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    // As Slerp, but t may go past the ends and keep turning. Very short vectors and nearly
    // parallel directions are interpolated linearly, since they give no usable rotation axis.
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // Some unit vector perpendicular to v (v must be non-zero).
    static Vector3 Orthogonal(const Vector3& v);
};

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(const Vector3& a) {
    return {-a.x, -a.y, -a.z};
}
constexpr Vector3 operator*(const Vector3& a, float d) {
    return {a.x * d, a.y * d, a.z * d};
}
constexpr Vector3 operator*(float d, const Vector3& a) {
    return {a.x * d, a.y * d, a.z * d};
}
constexpr Vector3 operator/(const Vector3& a, float d) {
    return {a.x / d, a.y / d, a.z / d};
}
// Approximate: differences shorter than 1e-5 compare equal.
constexpr bool operator==(const Vector3& a, const Vector3& b) {
    // 1e-10 is the square of 1e-5, which saves a root. Differences can add up: a may equal b and b
    // equal c while a and c differ. A NaN component makes the result false.
    return (a - b).sqrMagnitude() < 1e-10f;
}
constexpr bool operator!=(const Vector3& a, const Vector3& b) {
    return !(a == b);
}

// Below: the small operations every transform read and write goes through, defined here so
// that they inline.
inline Vector3 Vector3::normalized() const {
    const float mag = magnitude();
    if (mag > kUnitEpsilon) return *this / mag;
    return zero();
}

inline Vector3 Vector3::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) {
    const float sqrMag = Dot(planeNormal, planeNormal);
    if (sqrMag < Mathf::Epsilon) return vector;
    return vector - planeNormal * (Dot(vector, planeNormal) / sqrMag);
}

}  // namespace engine
