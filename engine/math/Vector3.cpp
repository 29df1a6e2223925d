/*
 * Implements the Vector3 operations that need more than a line or two: projection, angles, limited
 * steps, damping and spherical blending. The turning functions split a vector into direction and
 * length, rotate the direction about a perpendicular axis and scale it by a separately blended
 * length. Where a direction or an axis cannot be determined, they fall back to straight-line
 * movement or to an arbitrary perpendicular. Only SmoothDamp carries state between calls, in the
 * velocity its caller keeps.
 */
#include "engine/math/Vector3.h"

namespace engine {

namespace {

// Rotates v by `radians` about a unit axis that is perpendicular to v.
Vector3 RotateAboutPerpendicular(const Vector3& v, const Vector3& axis, float radians) {
    // The general axis rotation has a third term along the axis, which is zero because v is
    // perpendicular to it.
    return v * Mathf::Cos(radians) + Vector3::Cross(axis, v) * Mathf::Sin(radians);
}

float ClampedMove(float from, float to, float maxDelta) {
    const float delta = to - from;
    if (delta > 0.0f) return from + Mathf::Min(delta, maxDelta);
    // Moving from 5 to 2 with a limit of 1 gives 4; a limit of -1 moves away and gives 6.
    return from - Mathf::Min(-delta, maxDelta);
}

}  // namespace

Vector3 Vector3::Project(const Vector3& vector, const Vector3& onNormal) {
    const float sqrMag = Dot(onNormal, onNormal);
    if (sqrMag < Mathf::Epsilon) return zero();
    // Dividing by the squared length lets onNormal have other lengths than 1: (3, 4, 0) onto (2,
    // 0, 0) gives 6 / 4 * 2 = 3 along X.
    return onNormal * (Dot(vector, onNormal) / sqrMag);
}

Vector3 Vector3::ClampMagnitude(const Vector3& vector, float maxLength) {
    const float sqrMag = vector.sqrMagnitude();
    if (sqrMag > maxLength * maxLength) return vector / Mathf::Sqrt(sqrMag) * maxLength;
    return vector;
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target,
                             float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float sqrDist = toTarget.sqrMagnitude();
    // The zero test prevents a division by zero below. The sign test matters because squaring
    // would hide it: a step of -5 at distance 3 would otherwise snap to the target instead of
    // backing away.
    if (sqrDist == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / Mathf::Sqrt(sqrDist) * maxDistanceDelta;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    const float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // From +Z to +X the cross product is +Y, so the angle about up is +90, the same sense as a
    // positive yaw.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& targetIn,
                            Vector3& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    // Written as a negation so that NaN returns here too; the velocity stays untouched.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: at x = 1 the divisor is 2.715, close to e.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float maxChange = maxSpeed * smoothTime;
    Vector3 change = current - targetIn;
    const float sqrMag = change.sqrMagnitude();
    // Limits speed by pulling the target closer: maxSpeed 10 and smoothTime 0.5 allow a gap of 5.
    // An infinite maxSpeed never clamps.
    if (sqrMag > maxChange * maxChange) change = change / Mathf::Sqrt(sqrMag) * maxChange;
    const Vector3 target = current - change;

    // temp needs the old velocity, so it must be computed before the next line overwrites it.
    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;

    // Never overshoot the real target.
    if (Dot(targetIn - current, output - targetIn) > 0.0f) {
        output = targetIn;
        // output was just set to targetIn, so this stores zero and the next call starts at rest.
        currentVelocity = (output - targetIn) / deltaTime;
    }
    return output;
}

Vector3 Vector3::Orthogonal(const Vector3& v) {
    // Cross with whichever basis axis is far from v, so the result never degenerates.
    if (Mathf::Abs(v.z) > 0.70710678f) {
        const float k = 1.0f / Mathf::Sqrt(v.y * v.y + v.z * v.z);
        return {0.0f, -v.z * k, v.y * k};
    }
    const float k = 1.0f / Mathf::Sqrt(v.x * v.x + v.y * v.y);
    return {-v.y * k, v.x * k, 0.0f};
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    const float currentMag = current.magnitude();
    const float targetMag = target.magnitude();
    if (currentMag <= kUnitEpsilon || targetMag <= kUnitEpsilon)
        return MoveTowards(current, target, maxMagnitudeDelta);

    const Vector3 from = current / currentMag;
    const Vector3 to = target / targetMag;
    const float cosine = Dot(from, to);
    // Nearly parallel directions give no reliable axis, so only the remaining straight-line gap is
    // closed.
    if (cosine > 1.0f - kUnitEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);

    Vector3 axis;
    float radians = maxRadiansDelta;
    if (cosine < -1.0f + kUnitEpsilon) {
        axis = Orthogonal(from);
    } else {
        axis = Cross(from, to).normalized();
        // For directions 1.571 radians apart, a limit of 0.5 turns 0.5 and a limit of 2 stops at
        // 1.571.
        radians = Mathf::Min(maxRadiansDelta, Mathf::Acos(cosine));
    }
    return RotateAboutPerpendicular(from, axis, radians) *
           ClampedMove(currentMag, targetMag, maxMagnitudeDelta);
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    const float aMag = a.magnitude();
    const float bMag = b.magnitude();
    if (aMag <= kUnitEpsilon || bMag <= kUnitEpsilon) return LerpUnclamped(a, b, t);

    const Vector3 from = a / aMag;
    const float cosine = Dot(from, b / bMag);
    if (cosine > 1.0f - kUnitEpsilon) return LerpUnclamped(a, b, t);

    const float length = Mathf::LerpUnclamped(aMag, bMag, t);
    // Opposite vectors have no unique arc, so this picks one: halfway from +X to -X passes through
    // -Z.
    if (cosine < -1.0f + kUnitEpsilon)
        return RotateAboutPerpendicular(from, Orthogonal(from), Mathf::PI * t) * length;
    const Vector3 axis = Cross(from, b / bMag).normalized();
    // From (2, 0, 0) to (0, 4, 0) at t = 0.5 the turn is 45 degrees and the length 3, giving about
    // (2.12, 2.12, 0).
    return RotateAboutPerpendicular(from, axis, Mathf::Acos(cosine) * t) * length;
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

}  // namespace engine
