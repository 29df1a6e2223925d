#pragma once

#include <cassert>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// Column-major 4x4 acting on column vectors: M * v, so A * B applies B first.
// Element (row, col) is stored at m[col * 4 + row].
struct Matrix4x4 {
    float m[16] = {};

    constexpr float operator()(int row, int col) const {
        assert(row >= 0 && row < 4 && col >= 0 && col < 4);
        return m[col * 4 + row];
    }
    constexpr float& operator()(int row, int col) {
        assert(row >= 0 && row < 4 && col >= 0 && col < 4);
        return m[col * 4 + row];
    }

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }

    constexpr Vector4 GetColumn(int col) const {
        return {(*this)(0, col), (*this)(1, col), (*this)(2, col), (*this)(3, col)};
    }
    constexpr Vector4 GetRow(int row) const {
        return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)};
    }
    constexpr void SetColumn(int col, const Vector4& v) {
        (*this)(0, col) = v.x;
        (*this)(1, col) = v.y;
        (*this)(2, col) = v.z;
        (*this)(3, col) = v.w;
    }
    constexpr void SetRow(int row, const Vector4& v) {
        (*this)(row, 0) = v.x;
        (*this)(row, 1) = v.y;
        (*this)(row, 2) = v.z;
        (*this)(row, 3) = v.w;
    }
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    // Full projective transform, divides by w.
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transform (ignores the bottom row); the cheap path for TRS matrices.
    constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
                m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Direction transform: no translation.
    constexpr Vector3 MultiplyVector(const Vector3& v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    // Zero matrix when singular.
    Matrix4x4 inverse() const;
    constexpr Matrix4x4 transpose() const {
        Matrix4x4 r;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
        return r;
    }
    float determinant() const;
    // Rotation of the upper 3x3 with scale divided out; assumes no shear or mirroring.
    Quaternion rotation() const;
    // Column lengths of the upper 3x3.
    Vector3 lossyScale() const;

    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& position);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);
    // Object-to-world transform placed at `from` with +Z looking at `to`.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);
    // GL-style projection: view space looks down -Z (flip z of a +Z-forward camera's local
    // space first), clip-space z in [-1, 1]. fov is vertical, in degrees.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar);
};

constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            r(row, col) = a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) +
                          a(row, 3) * b(3, col);
    return r;
}

constexpr Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

// Exact element-wise comparison.
constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        if (a.m[i] != b.m[i]) return false;
    return true;
}
constexpr bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}

}  // namespace engine
