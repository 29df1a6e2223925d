/*
 * Shared helpers for the math tests: readable printing of engine types in gtest failures, and
 * tolerant comparisons for vectors and rotations. The comparisons return an AssertionResult, so
 * the calling test picks EXPECT or ASSERT and the failure is reported at its own line with the
 * values attached.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/math/Math.h"

// gtest finds these by ADL, so failures print components instead of raw bytes.
namespace engine {
inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Vector4& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
// Channels are cast to int because a stream prints a uint8_t as a character.
inline void PrintTo(const Color32& c, std::ostream* os) {
    *os << "RGBA32(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace engine

namespace mathtest {

// The tolerance is absolute and applies to each component separately, so callers with larger
// coordinates have to pass a wider one.
inline ::testing::AssertionResult Near(const engine::Vector3& actual,
                                       const engine::Vector3& expected, float tolerance = 1e-5f) {
    const engine::Vector3 d = actual - expected;
    if (engine::Mathf::Abs(d.x) <= tolerance && engine::Mathf::Abs(d.y) <= tolerance &&
        engine::Mathf::Abs(d.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << ::testing::PrintToString(actual) << " is not within " << tolerance << " of "
           << ::testing::PrintToString(expected);
}

// q and -q are the same orientation; compare rotations, not representations. Measured by
// chord length because acos near 1 is far coarser than the tolerance.
inline ::testing::AssertionResult SameRotation(const engine::Quaternion& actual,
                                               const engine::Quaternion& expected,
                                               double toleranceDegrees = 1e-3) {
    const engine::Quaternion a = actual.normalized(), b = expected.normalized();
    // Squared distances from a to b and from a to -b, summed in double so that float rounding does
    // not swamp tiny differences.
    double minus = 0.0, plus = 0.0;
    for (int i = 0; i < 4; ++i) {
        minus += (double(a[i]) - b[i]) * (double(a[i]) - b[i]);
        plus += (double(a[i]) + b[i]) * (double(a[i]) + b[i]);
    }
    // Taking the smaller distance makes the sign irrelevant: for a equal to -b, minus is 4 but
    // plus is 0, giving 0 degrees.
    const double chord = std::sqrt(std::min(minus, plus));
    // Unit quaternions whose rotations differ by an angle A lie 2 * sin(A / 4) apart, hence the
    // factor 4. For 90 degrees the chord is about 0.765, its half 0.383, and asin gives 22.5
    // degrees. The inner min keeps asin within its domain.
    const double degrees = 4.0 * std::asin(std::min(chord * 0.5, 1.0)) * 180.0 / 3.14159265358979;
    if (degrees <= toleranceDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is " << degrees
                                         << " deg from " << ::testing::PrintToString(expected);
}

}  // namespace mathtest
