/*
 * Builds transform and projection matrices, and inverts them or takes them apart again. The
 * placement builders all go through TRS, which writes rotation times scale into the first three
 * columns and the position into the fourth; rotation and lossyScale read those same columns back.
 * Projections fill their elements directly and may need the divide by w that MultiplyPoint
 * performs. No state is shared between calls, and each builder starts from an all-zero matrix, so
 * elements it does not assign stay 0.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Vector3 affine = MultiplyPoint3x4(p);
    // The bottom row gives w. It is 1 for a TRS matrix, so the divide changes nothing there, but
    // -p.z for a Perspective one: a point at z = -5 is divided by 5. Points where w is 0, such as
    // z = 0 under Perspective, have no finite image.
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    return affine / w;
}

float Matrix4x4::determinant() const {
    const auto& a = *this;
    // The s terms are 2x2 minors of rows 0 and 1, the c terms those of rows 2 and 3. Each s is
    // paired with the c built from the two columns it leaves out, which needs 12 minors instead of
    // four 3x3 determinants.
    const float s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    const float s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    const float s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    const float s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    const float s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    const float s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    const float c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    const float c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    const float c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    const float c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    const float c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    const float c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

Matrix4x4 Matrix4x4::inverse() const {
    // Cofactor expansion by 2x2 sub-determinants, accumulated in double.
    double a[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) a[r][c] = (*this)(r, c);

    const double s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    const double s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
    const double s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
    const double s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
    const double s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
    const double s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
    const double c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
    const double c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
    const double c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
    const double c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
    const double c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
    const double c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];

    const double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // Only an exact zero counts as singular, so a nearly singular matrix still gets an inverse,
    // with very large elements. The finite check catches NaN or infinite input before it spreads
    // into the result.
    if (det == 0.0 || !std::isfinite(det)) return zero();
    const double k = 1.0 / det;

    // b[i][j] is the signed cofactor of a[j][i] times k, so the transpose is already built into
    // the indices. Columns 0 and 1 reuse the c minors, columns 2 and 3 the s minors.
    double b[4][4];
    b[0][0] = (a[1][1] * c5 - a[1][2] * c4 + a[1][3] * c3) * k;
    b[0][1] = (-a[0][1] * c5 + a[0][2] * c4 - a[0][3] * c3) * k;
    b[0][2] = (a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3) * k;
    b[0][3] = (-a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3) * k;
    b[1][0] = (-a[1][0] * c5 + a[1][2] * c2 - a[1][3] * c1) * k;
    b[1][1] = (a[0][0] * c5 - a[0][2] * c2 + a[0][3] * c1) * k;
    b[1][2] = (-a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1) * k;
    b[1][3] = (a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1) * k;
    b[2][0] = (a[1][0] * c4 - a[1][1] * c2 + a[1][3] * c0) * k;
    b[2][1] = (-a[0][0] * c4 + a[0][1] * c2 - a[0][3] * c0) * k;
    b[2][2] = (a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0) * k;
    b[2][3] = (-a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0) * k;
    b[3][0] = (-a[1][0] * c3 + a[1][1] * c1 - a[1][2] * c0) * k;
    b[3][1] = (a[0][0] * c3 - a[0][1] * c1 + a[0][2] * c0) * k;
    b[3][2] = (-a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0) * k;
    b[3][3] = (a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0) * k;

    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r(row, col) = static_cast<float>(b[row][col]);
    return r;
}

// Lengths carry no sign, so a scale of (-2, 1, 1) reads back as (2, 1, 1).
Vector3 Matrix4x4::lossyScale() const {
    return {Vector3{m[0], m[1], m[2]}.magnitude(), Vector3{m[4], m[5], m[6]}.magnitude(),
            Vector3{m[8], m[9], m[10]}.magnitude()};
}

Quaternion Matrix4x4::rotation() const {
    return Quaternion::FromBasis(Vector3{m[0], m[1], m[2]}.normalized(),
                                 Vector3{m[4], m[5], m[6]}.normalized(),
                                 Vector3{m[8], m[9], m[10]}.normalized());
}

// Scale multiplies whole columns, so it acts first, then the rotation, then the translation. q
// must be of unit length, as the formulas do not normalise it. For 90 degrees about Y, q is (0,
// 0.7071, 0, 0.7071) and column 0 becomes (0, 0, -1): +X turns to -Z, and with scale.x = 2 the
// column is (0, 0, -2).
Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& q, const Vector3& scale) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    r.m[0] = (1.0f - 2.0f * (yy + zz)) * scale.x;
    r.m[1] = 2.0f * (xy + wz) * scale.x;
    r.m[2] = 2.0f * (xz - wy) * scale.x;
    r.m[4] = 2.0f * (xy - wz) * scale.y;
    r.m[5] = (1.0f - 2.0f * (xx + zz)) * scale.y;
    r.m[6] = 2.0f * (yz + wx) * scale.y;
    r.m[8] = 2.0f * (xz + wy) * scale.z;
    r.m[9] = 2.0f * (yz - wx) * scale.z;
    r.m[10] = (1.0f - 2.0f * (xx + yy)) * scale.z;
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    r.m[15] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& position) {
    return TRS(position, Quaternion::identity(), Vector3::one());
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) {
    return TRS(Vector3::zero(), rotation, Vector3::one());
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) {
    return TRS(Vector3::zero(), Quaternion::identity(), scale);
}

// The result places an object in the world; a view matrix needs its inverse.
Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

// Requires a non-zero aspect and zNear different from zFar. With fov 90, zNear 1 and zFar 3,
// cotangent is 1, r(2, 2) is -2 and r(2, 3) is -3. A point at z = -1 then gets (2 - 3) / 1 = -1,
// and one at z = -3 gets (6 - 3) / 3 = 1.
Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    const float cotangent = 1.0f / Mathf::Tan(fov * Mathf::Deg2Rad * 0.5f);
    const float depth = zNear - zFar;
    Matrix4x4 r;
    r(0, 0) = cotangent / aspect;
    r(1, 1) = cotangent;
    r(2, 2) = (zFar + zNear) / depth;
    r(2, 3) = 2.0f * zNear * zFar / depth;
    // Copies -z into w, so the later divide shrinks distant points.
    r(3, 2) = -1.0f;
    return r;
}

// Maps each axis by a scale and an offset, and w stays 1. With left 0 and right 800 the scale is
// 0.0025 and the offset -1, so x = 800 lands on 1. The two bounds of each pair must differ.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
    Matrix4x4 r;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    // Negative because the view looks down -Z: z = -zNear maps to -1 and z = -zFar to 1.
    r(2, 2) = -2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    r(3, 3) = 1.0f;
    return r;
}

}  // namespace engine
