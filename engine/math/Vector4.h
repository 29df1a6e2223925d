/*
 * Provides a four-float value type in which w is an ordinary component: it counts in lengths, dot
 * products, interpolation and equality just like x, y and z. Everything is inline, so there is no
 * matching source file to keep in step for these functions. Values arrive from Vector2 and Vector3
 * by implicit conversion and go back the same way. Lerp clamps t and delegates to LerpUnclamped,
 * and Normalize() stores the result of normalized().
 */
#pragma once

#include <cassert>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // Leaves w at 0, the same as converting from a Vector3. Code that needs w = 1 has to use the
    // four-argument constructor.
    constexpr Vector4(float x, float y, float z) : x(x), y(y), z(z), w(0.0f) {}
    // Implicit both ways: missing components become 0, extra ones are dropped.
    constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    constexpr Vector4(Vector2 v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}
    // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3). A homogeneous
    // point needs its division done before the conversion.
    constexpr operator Vector3() const { return {x, y, z}; }
    constexpr operator Vector2() const { return {x, y}; }

    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 4);
        // With the assert compiled out, an index outside 0 to 2 reaches w.
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 4);
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    Vector4 normalized() const {
        const float mag = magnitude();
        // The threshold avoids dividing by zero or by a length that is mostly rounding error. The
        // quotient is written out by component because the free operator/ is declared after the
        // struct.
        return mag > 1e-5f ? Vector4{x / mag, y / mag, z / mag, w / mag} : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector4& operator+=(const Vector4& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(const Vector4& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float d) {
        x *= d;
        y *= d;
        z *= d;
        w *= d;
        return *this;
    }
    constexpr Vector4& operator/=(float d) {
        x /= d;
        y /= d;
        z /= d;
        w /= d;
        return *this;
    }

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        // Includes w, so for vectors converted from Vector3 the last product is 0 and the result
        // equals the 3D dot product.
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        // Interpolates w with the rest and does not clamp t: w going from 0 to 1 at t = 2 gives 2.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t};
    }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        // Limits t to [0, 1], so the result does not extend past a or b.
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(const Vector4& a) {
    return {-a.x, -a.y, -a.z, -a.w};
}
constexpr Vector4 operator*(const Vector4& a, float d) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
}
constexpr Vector4 operator*(float d, const Vector4& a) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
}
constexpr Vector4 operator/(const Vector4& a, float d) {
    return {a.x / d, a.y / d, a.z / d, a.w / d};
}
// Approximate: differences shorter than 1e-5 compare equal.
constexpr bool operator==(const Vector4& a, const Vector4& b) {
    // The tolerance covers w too: (1, 2, 3, 0) and (1, 2, 3, 1) differ by a squared length of 1
    // and are unequal. As with other tolerant comparisons, equality is not transitive.
    return (a - b).sqrMagnitude() < 1e-10f;
}
constexpr bool operator!=(const Vector4& a, const Vector4& b) {
    return !(a == b);
}

}  // namespace engine
