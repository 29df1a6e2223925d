/*
 * Implements the 2D operations that need a square root or an angle, plus a damped follow.
 * MoveTowards and ClampMagnitude compare squared lengths first, so the root is taken only when the
 * vector has to be rescaled. SmoothDamp stores nothing between steps: the caller keeps
 * currentVelocity and passes it back in.
 */
#include "engine/math/Vector2.h"

namespace engine {

Vector2 Vector2::normalized() const {
    const float mag = magnitude();
    if (mag > 1e-5f) return *this / mag;
    return zero();
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 toTarget = target - current;
    const float sqrDist = toTarget.sqrMagnitude();
    // The zero test prevents a division by zero below. A negative maxDistanceDelta skips the
    // arrival test and moves away from target.
    if (sqrDist == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / Mathf::Sqrt(sqrDist) * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    const float sqrMag = v.sqrMagnitude();
    if (sqrMag > maxLength * maxLength) return v / Mathf::Sqrt(sqrMag) * maxLength;
    return v;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    const float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the ratio slightly past 1, where the arccosine is undefined.
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(cosine) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Rational approximation of exp(-x): smoothTime 1 and deltaTime 0.5 give omega 2, x 1 and
    // decay 1 / 2.715, about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vector2 originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    Vector2 change = current - target;
    const float sqrMag = change.sqrMagnitude();
    if (sqrMag > maxChange * maxChange) change = change / Mathf::Sqrt(sqrMag) * maxChange;
    target = current - change;

    const Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector2 output = target + (change + temp) * decay;

    // A positive dot product means output has passed the real target, so it snaps there and the
    // velocity becomes zero.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

}  // namespace engine
