#pragma once

#include <cfloat>
#include <cmath>
#include <limits>

namespace engine::Mathf {

constexpr float PI = 3.14159265358979323846f;
constexpr float Deg2Rad = PI / 180.0f;
constexpr float Rad2Deg = 180.0f / PI;
// Smallest normal float: the denormal would be flushed to zero on mobile FPUs anyway.
constexpr float Epsilon = FLT_MIN;
constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

constexpr float Abs(float f) {
    return f < 0.0f ? -f : f;
}
constexpr int Abs(int v) {
    return v < 0 ? -v : v;
}
constexpr float Min(float a, float b) {
    return a < b ? a : b;
}
constexpr int Min(int a, int b) {
    return a < b ? a : b;
}
constexpr float Max(float a, float b) {
    return a > b ? a : b;
}
constexpr int Max(int a, int b) {
    return a > b ? a : b;
}

// Returns 1 for zero so callers can multiply by it without losing the magnitude.
constexpr float Sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}

constexpr float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
constexpr int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

constexpr float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// Relative comparison with an absolute floor so values near zero still compare equal.
constexpr bool Approximately(float a, float b) {
    return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

inline float Sqrt(float f) {
    return std::sqrt(f);
}
inline float Sin(float f) {
    return std::sin(f);
}
inline float Cos(float f) {
    return std::cos(f);
}
inline float Tan(float f) {
    return std::tan(f);
}
inline float Asin(float f) {
    return std::asin(f);
}
inline float Acos(float f) {
    return std::acos(f);
}
inline float Atan(float f) {
    return std::atan(f);
}
inline float Atan2(float y, float x) {
    return std::atan2(y, x);
}
inline float Pow(float f, float p) {
    return std::pow(f, p);
}
inline float Exp(float power) {
    return std::exp(power);
}
inline float Log(float f) {
    return std::log(f);
}
inline float Log(float f, float base) {
    return std::log(f) / std::log(base);
}
inline float Log10(float f) {
    return std::log10(f);
}
inline float Floor(float f) {
    return std::floor(f);
}
inline float Ceil(float f) {
    return std::ceil(f);
}

// Ties go to the even neighbour (banker's rounding); relies on the default FE_TONEAREST mode.
inline float Round(float f) {
    return std::nearbyint(f);
}
inline int RoundToInt(float f) {
    return static_cast<int>(std::nearbyint(f));
}
inline int FloorToInt(float f) {
    return static_cast<int>(std::floor(f));
}
inline int CeilToInt(float f) {
    return static_cast<int>(std::ceil(f));
}

// Wraps t into [0, length]; unlike fmod the result is never negative.
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

// Shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);

// Critically damped spring towards target; velocity is carried between calls by the caller.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime);

}  // namespace engine::Mathf
