/*
 * Provides a two-float value type with simple arithmetic inline and the longer geometric functions
 * defined out of line. Lengths derive from sqrMagnitude(), both Normalize forms go through
 * normalized(), and Lerp clamps t before handing over to LerpUnclamped. Set, the member
 * Normalize() and the compound operators change the object in place, whereas the static functions
 * return a new value. Equality is tolerant, so code that needs an exact match must compare the
 * components.
 */
#pragma once

#include <cassert>

#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 2);
        // The assert disappears under NDEBUG, and then an index other than 0 reaches y.
        return i == 0 ? x : y;
    }
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    Vector2 normalized() const;
    // A vector of length 1e-5 or less becomes (0, 0), because normalized() returns zero for it.
    void Normalize() { *this = normalized(); }
    constexpr void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }

    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float d) {
        x *= d;
        y *= d;
        return *this;
    }
    constexpr Vector2& operator/=(float d) {
        x /= d;
        y /= d;
        return *this;
    }

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) {
        // Subtracts by component because the free operator- is not declared until after this
        // struct.
        return Vector2{a.x - b.x, a.y - b.y}.magnitude();
    }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        // Values of t outside [0, 1] extrapolate: from (0, 0) to (4, 2), t = 1.5 gives (6, 3).
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // Rotated 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    static constexpr Vector2 Reflect(Vector2 inDirection, Vector2 inNormal) {
        // Expects a unit inNormal, since the factor is not divided by its squared length. For (1,
        // -1) against (0, 1) the factor is 2 and the result is (1, 1).
        const float factor = -2.0f * Dot(inNormal, inDirection);
        return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y};
    }
    static Vector2 Normalize(Vector2 v) { return v.normalized(); }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    // Rescales vectors longer than maxLength and returns shorter ones unchanged, so it does not
    // stretch them.
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    // Unsigned, in degrees; 0 when either vector is (almost) zero.
    static float Angle(Vector2 from, Vector2 to);
    // Positive when `to` is counter-clockwise from `from`.
    static float SignedAngle(Vector2 from, Vector2 to);
    // Moves current towards target with a damped spring step. currentVelocity is both read and
    // written, so keep one variable per followed value and pass the same one on each step. A
    // deltaTime that is not positive returns current and leaves the velocity alone.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(Vector2 a) {
    return {-a.x, -a.y};
}
constexpr Vector2 operator*(Vector2 a, float d) {
    return {a.x * d, a.y * d};
}
constexpr Vector2 operator*(float d, Vector2 a) {
    return {a.x * d, a.y * d};
}
constexpr Vector2 operator/(Vector2 a, float d) {
    return {a.x / d, a.y / d};
}
// Approximate: differences shorter than 1e-5 compare equal.
constexpr bool operator==(Vector2 a, Vector2 b) {
    // Compares squared lengths to avoid a root, 1e-10 being 1e-5 squared. (0, 0) and (6e-6, 0)
    // give 3.6e-11 and are equal. The relation is not transitive, so it does not suit hashing or
    // ordering.
    return (a - b).sqrMagnitude() < 1e-10f;
}
constexpr bool operator!=(Vector2 a, Vector2 b) {
    return !(a == b);
}

}  // namespace engine
