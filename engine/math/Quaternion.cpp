/*
 * Builds unit quaternions from Euler angles, an axis and angle, a basis or a pair of directions,
 * reads them back as angles, and blends between them. Axis rotations go through one half-angle
 * helper; LookRotation hands its axes to FromBasis or, without a usable right axis, falls back to
 * FromToRotation. Slerp, Lerp and RotateTowards bound the blend factor and leave the blending to
 * the unclamped versions. Nothing is kept between calls, and the public functions take degrees
 * while the helper takes radians.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {

namespace {

// The axis must already be unit length, or the result is not a unit quaternion. The angle is
// halved because a quaternion acts twice on a vector: 90 degrees about +Y gives (0, 0.7071, 0,
// 0.7071).
Quaternion UnitAxisRotation(float radians, const Vector3& unitAxis) {
    const float half = radians * 0.5f;
    const float s = Mathf::Sin(half);
    return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, Mathf::Cos(half)};
}

// Degrees folded into [0, 360), without -0 or a rounded-up 360.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    // A tiny negative such as -1e-10 becomes 359.9999999999 in double and rounds to 360 in this
    // cast, so the range check has to follow it.
    auto result = static_cast<float>(wrapped);
    if (result >= 360.0f || result == 0.0f) result = 0.0f;
    return result;
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    // A zero angle is an exact identity factor: leaving it out saves its sine and cosine
    // (most offsets the rider's poses ask for are about one axis or none).
    Quaternion q = y != 0.0f ? UnitAxisRotation(y * Mathf::Deg2Rad, Vector3::up()) : identity();
    // Factors are appended on the right, so the order of these lines is the rotation order;
    // swapping them gives another orientation.
    if (x != 0.0f) q = q * UnitAxisRotation(x * Mathf::Deg2Rad, Vector3::right());
    if (z != 0.0f) q = q * UnitAxisRotation(z * Mathf::Deg2Rad, Vector3::forward());
    return q;
}

Vector3 Quaternion::eulerAngles() const {
    // Decompose in double: near the poles the float round-off would swamp the small terms.
    double qx = x, qy = y, qz = z, qw = w;
    const double norm = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (norm == 0.0) return Vector3::zero();
    qx /= norm;
    qy /= norm;
    qz /= norm;
    qw /= norm;

    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m01 = 2.0 * (qx * qy - qw * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    // R = Ry * Rx * Rz, so row 1 is (cos(p) sin(r), cos(p) cos(r), -sin(p)).
    constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;
    // The squares of sin(r) and cos(r) add up to 1, which leaves cos(p) whatever the roll. The
    // root is never negative, so pitch stays within [-90, 90], and -30 is returned as 330.
    const double cosPitch = std::sqrt(m10 * m10 + m11 * m11);
    double pitch, yaw, roll;
    // Float round-off leaves cos(pitch) around 3e-7 for an exact +-90 input; below this cut-off
    // yaw and roll are indistinguishable, so all of it is reported as yaw. Misreading a
    // near-pole pitch as a pole costs at most ~(pi + 1) * cut-off radians.
    if (cosPitch < 5e-6) {
        roll = 0.0;
        // m12 is -sin(pitch), so a negative value means +90. There m01 and m00 are the sine and
        // cosine of yaw minus roll: Euler(90, 50, 20) reads back as about (90, 30, 0).
        if (m12 < 0.0) {
            pitch = 90.0;
            yaw = std::atan2(m01, m00) * kRadToDeg;
        } else {
            pitch = -90.0;
            // At -90 the two turns add up and m01 is -sin(yaw + roll), hence the minus: Euler(-90,
            // 50, 20) reads back as about (270, 70, 0).
            yaw = std::atan2(-m01, m00) * kRadToDeg;
        }
    } else {
        pitch = std::atan2(-m12, cosPitch) * kRadToDeg;
        // Both arguments carry the same positive factor cos(pitch), which atan2 cancels, so no
        // division is needed here or for roll.
        yaw = std::atan2(m02, m22) * kRadToDeg;
        roll = std::atan2(m10, m11) * kRadToDeg;
    }
    return {WrapDegrees(pitch), WrapDegrees(yaw), WrapDegrees(roll)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = normalized();
    const float sinHalf = Vector3{q.x, q.y, q.z}.magnitude();
    if (sinHalf < 1e-7f) {
        // w near -1 is a full turn, so reporting 360 lets AngleAxis restore the same sign of w.
        angle = q.w >= 0.0f ? 0.0f : 360.0f;
        axis = Vector3::right();
        return;
    }
    // sinHalf is not negative, so a negative w means more than half a turn: 0.7071 with w =
    // -0.7071 gives 270.
    angle = 2.0f * Mathf::Atan2(sinHalf, q.w) * Mathf::Rad2Deg;
    axis = Vector3{q.x, q.y, q.z} / sinHalf;
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    const float mag = axis.magnitude();
    if (mag < 1e-6f) return identity();
    return UnitAxisRotation(angle * Mathf::Deg2Rad, axis / mag);
}

Quaternion Quaternion::FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    // Divide by the largest of the four candidates to stay well-conditioned.
    Quaternion q;
    // trace + 1 equals 4w², so s is 4w, and the other branches do the same for x, y and z. A
    // quarter turn about +Y has trace 1, s = 2.828 and y = w = 0.7071; a half turn has w = 0 and
    // must divide by another component.
    if (trace > 0.0f) {
        const float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = Mathf::Sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = Mathf::Sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = Mathf::Sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Normalize(q);
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    Vector3 r = Vector3::Cross(up, f);
    const float rMag = r.magnitude();
    // rMag is |up| times the sine of the angle between the two, so a zero up also ends here.
    if (rMag < 1e-6f) return FromToRotation(Vector3::forward(), f);
    r /= rMag;
    // f and r are perpendicular unit vectors, so their cross product is already unit length. The
    // operand order matters: +Z cross +X is +Y.
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    // Double keeps the near-opposite case (1 + cos tiny) accurate.
    const double fromMag =
        std::sqrt(double(from.x) * from.x + double(from.y) * from.y + double(from.z) * from.z);
    const double toMag = std::sqrt(double(to.x) * to.x + double(to.y) * to.y + double(to.z) * to.z);
    if (fromMag < 1e-12 || toMag < 1e-12) return identity();
    const double ax = from.x / fromMag, ay = from.y / fromMag, az = from.z / fromMag;
    const double bx = to.x / toMag, by = to.y / toMag, bz = to.z / toMag;
    const double onePlusCos = 1.0 + ax * bx + ay * by + az * bz;
    if (onePlusCos < 1e-12) {
        // Opposite: any perpendicular axis is a shortest arc.
        const Vector3 axis = Vector3::Orthogonal(Vector3{float(ax), float(ay), float(az)});
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
    // s is twice the cosine of the half angle, so the cross product over s has the length of its
    // sine and s / 2 is w. Perpendicular inputs give s = 1.414 and 0.7071 for both.
    const double s = std::sqrt(2.0 * onePlusCos);
    return Normalize(Quaternion{float(cx / s), float(cy / s), float(cz / s), float(s * 0.5)});
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value treats q and -q as one rotation; the cap stops round-off above 1 from
    // making the arc cosine NaN.
    const float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    // Angles below about 0.16 degrees count as exactly 0, which RotateTowards tests for.
    return dot > 0.999999f ? 0.0f : Mathf::Acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& bIn, float t) {
    Quaternion b = bIn;
    float cosine = Dot(a, b);
    if (cosine < 0.0f) {
        // Negating b keeps its rotation but puts it on the near side of a, so the blend takes the
        // short arc.
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    float wa, wb;
    if (cosine > 0.9999f) {
        // acos is too coarse this close; normalised lerp is indistinguishable here.
        wa = 1.0f - t;
        wb = t;
    } else {
        // cosine lies in [0, 0.9999] here, so sinTheta is at least about 0.014 and can be divided
        // by.
        const float theta = Mathf::Acos(cosine);
        const float sinTheta = Mathf::Sin(theta);
        wa = Mathf::Sin((1.0f - t) * theta) / sinTheta;
        wb = Mathf::Sin(t * theta) / sinTheta;
    }
    return Normalize(Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z,
                                wa * a.w + wb * b.w});
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float wa = 1.0f - t;
    const float wb = t * sign;
    return Normalize(Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z,
                                wa * a.w + wb * b.w});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go, a limit of 30 gives t = 1/3 and a limit of 120 stops at 1. There is
    // no lower bound, so -30 gives -1/3, which Slerp would have clamped to 0.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine
