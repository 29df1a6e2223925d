/*
 * Checks the two-, three- and four-component vectors, mainly the three-component one:
 * normalisation, tolerant equality, projections, angles, limited steps, interpolation and damping.
 * Zero-length, parallel and opposite inputs recur throughout, because the direction is undefined
 * there and each function has a fixed answer for it. The last two tests cover the planar sign
 * convention and the implicit conversions between vector sizes.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace {

using namespace engine;
using mathtest::Near;

TEST(Vector3Test, NormalizeCutsOffAtOneHundredThousandth) {
    // Lengths must exceed 1e-5 to be normalised; at the limit itself and below, the result is the
    // zero vector.
    EXPECT_TRUE(Near(Vector3(1.01e-5f, 0, 0).normalized(), Vector3::right()));
    // Comparing sqrMagnitude exactly keeps the tolerant vector equality from accepting a small
    // leftover as zero.
    EXPECT_EQ(Vector3(1e-5f, 0, 0).normalized().sqrMagnitude(), 0.0f);
    EXPECT_EQ(Vector3(0.99e-5f, 0, 0).normalized().sqrMagnitude(), 0.0f);
    EXPECT_TRUE(Near(Vector3::Normalize({0, 3, 4}), {0, 0.6f, 0.8f}));
    // The member form changes the vector in place, unlike normalized() and the static Normalize
    // used above.
    Vector3 v{0, 0, -7};
    v.Normalize();
    EXPECT_TRUE(Near(v, Vector3::back()));
}

TEST(Vector3Test, EqualityIsApproximate) {
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
    // A gap of 0.0001 is already a difference, so the tolerance absorbs rounding and not real
    // movement.
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.0001f));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 3.0001f));
}

TEST(Vector3Test, LeftHandedBasis) {
    // Right cross up gives +Z, and forward is +Z, so the basis is left-handed. Swapping the
    // operands flips the sign.
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    // Turning from forward to right about up is positive, the same sense as a positive yaw.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90);
}

TEST(Vector3Test, ComponentAccessAndOperators) {
    Vector3 v{1, 2, 3};
    v[1] = 5;
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], 5);
    EXPECT_EQ(v[2], 3);
    // 2v - v - v cancels for whatever v holds, so one line exercises both scalings, subtraction,
    // addition and negation.
    EXPECT_EQ(2.0f * v - v / 1.0f + -v, Vector3::zero());
    // From (1, 5, 3), adding one gives (2, 6, 4), and doubling gives (4, 12, 8).
    v += {1, 1, 1};
    v *= 2;
    EXPECT_EQ(v, Vector3(4, 12, 8));
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 3, 4}), Vector3(2, 6, 12));
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::up()), Vector3(1, 1, 0));
    EXPECT_EQ(Vector3::Min({1, 5, -2}, {3, 0, -1}), Vector3(1, 0, -2));
    EXPECT_EQ(Vector3::Max({1, 5, -2}, {3, 0, -1}), Vector3(3, 5, -1));
}

TEST(Vector3Test, ProjectionsHandleNonUnitAndZeroNormals) {
    EXPECT_EQ(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::up()), Vector3(1, 0, 3));
    // A normal of length 5 must give the same plane as a unit one, which requires dividing by its
    // squared length.
    EXPECT_EQ(Vector3::ProjectOnPlane({1, 2, 3}, {0, 5, 0}), Vector3(1, 0, 3));
    // With no normal there is nothing to remove, so the input comes back. Project returns zero for
    // the same case, so the two parts still add up to the vector.
    EXPECT_EQ(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::zero()), Vector3(1, 2, 3));
    // The dot product is 2 and the squared length 3, so 2/3 is taken from each component.
    EXPECT_TRUE(
        Near(Vector3::ProjectOnPlane({1, 1, 0}, {1, 1, 1}), {1.0f / 3, 1.0f / 3, -2.0f / 3}));
    EXPECT_EQ(Vector3::Project({1, 2, 3}, {0, 2, 0}), Vector3(0, 2, 0));
    EXPECT_EQ(Vector3::Project({1, 2, 3}, Vector3::zero()), Vector3::zero());
}

TEST(Vector3Test, AngleIsUnsignedDegreesAndZeroForZeroVectors) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), Vector3::right()), 90);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), Vector3::back()), 180);
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {5, 5, 0}), 45, 1e-4f);
    // A zero vector has no direction; the angle is defined as 0 and not NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::right()), 0);
    // The result must be exactly 0: a cosine rounded slightly above 1 would turn acos into NaN.
    EXPECT_EQ(Vector3::Angle({1, 1, 1}, {1, 1, 1}), 0);
}

TEST(Vector3Test, MoveTowardsAndClampMagnitude) {
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), Vector3(3, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 20), Vector3(10, 0, 0));
    // A negative step moves away from the target.
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, -1), Vector3(-1, 0, 0));
    // Distance and step are both 0 here, so dividing one by the other would give NaN.
    EXPECT_EQ(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 0), Vector3(1, 1, 1));
    // The length is 5, so limiting it to 2.5 halves each component.
    EXPECT_EQ(Vector3::ClampMagnitude({3, 4, 0}, 2.5f), Vector3(1.5f, 2, 0));
    EXPECT_EQ(Vector3::ClampMagnitude({3, 4, 0}, 10), Vector3(3, 4, 0));
}

TEST(Vector3Test, RotateTowardsLimitsTurnAndLength) {
    // The turn limit is in radians, unlike the degrees of Quaternion::RotateTowards, and length
    // has a limit of its own. Here the direction turns 45 of 90 degrees while the length goes from
    // 1 towards 3 by at most 1, giving 2.
    const Vector3 step =
        Vector3::RotateTowards(Vector3::forward(), Vector3::right() * 3, Mathf::PI / 4, 1.0f);
    EXPECT_TRUE(Near(step, Vector3{0.70710678f, 0, 0.70710678f} * 2));
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward(), Vector3::right() * 3, 10, 10),
                     Vector3::right() * 3));
    // Opposite directions still make progress, through some perpendicular.
    const Vector3 turned =
        Vector3::RotateTowards(Vector3::forward(), Vector3::back(), Mathf::PI / 2, 0);
    // The axis of the turn is arbitrary, so only the angle and the length are checked. The length
    // limit of 0 keeps it at 1.
    EXPECT_NEAR(Vector3::Angle(turned, Vector3::forward()), 90, 1e-3f);
    EXPECT_NEAR(turned.magnitude(), 1, 1e-5f);
    // Zero start: only the length can change.
    EXPECT_EQ(Vector3::RotateTowards(Vector3::zero(), Vector3::up() * 5, 1, 2), Vector3(0, 2, 0));
}

TEST(Vector3Test, SlerpInterpolatesDirectionAndLength) {
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward(), Vector3::right(), 0.5f),
                     {0.70710678f, 0, 0.70710678f}));
    // Direction and length blend separately: halfway lies 45 degrees round with length (1 + 3) / 2
    // = 2. A straight line between the ends would give about 1.58.
    const Vector3 mid = Vector3::Slerp(Vector3::forward(), Vector3::right() * 3, 0.5f);
    EXPECT_NEAR(mid.magnitude(), 2, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(mid, Vector3::forward()), 45, 1e-3f);
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward(), Vector3::right(), 2), Vector3::right()));
    // Twice the 90 degree arc is 180, which ends at back.
    EXPECT_TRUE(
        Near(Vector3::SlerpUnclamped(Vector3::forward(), Vector3::right(), 2), Vector3::back()));
    // Opposite ends allow any great circle, so the test asks only that the midpoint is
    // perpendicular.
    const Vector3 half = Vector3::Slerp(Vector3::right(), Vector3::left(), 0.5f);
    EXPECT_NEAR(Vector3::Angle(half, Vector3::right()), 90, 1e-3f);
}

TEST(Vector3Test, SmoothDampReachesTargetWithoutOvershoot) {
    const Vector3 target{3, -4, 12};
    Vector3 position, velocity;
    for (int frame = 0; frame < 240; ++frame) {
        position =
            Vector3::SmoothDamp(position, target, velocity, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
        // Progress is measured along the target direction: reaching the target gives its squared
        // length of 169, and anything clearly above that is overshoot.
        ASSERT_LE(Vector3::Dot(position, target), target.sqrMagnitude() + 1e-3f)
            << "frame " << frame;
    }
    EXPECT_TRUE(Near(position, target, 1e-3f));
    EXPECT_LT(velocity.magnitude(), 1e-2f);
}

TEST(Vector2Test, PerpendicularSignedAngleAndConversions) {
    // Perpendicular turns counter-clockwise, matching the positive sense of SignedAngle.
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right()), Vector2::up());
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90);
    EXPECT_FLOAT_EQ(Vector2::Angle({1, 0}, {-1, 0}), 180);
    EXPECT_EQ(Vector2(1e-5f, 0).normalized(), Vector2::zero());

    // Converting up fills z with 0, and converting down drops z without any projection.
    const Vector3 lifted = Vector2(1, 2);
    EXPECT_EQ(lifted, Vector3(1, 2, 0));
    const Vector2 flattened = Vector3(1, 2, 3);
    EXPECT_EQ(flattened, Vector2(1, 2));
}

TEST(Vector4Test, ConvertsFromVector3WithZeroW) {
    // The implicit conversion sets w to 0, so a matrix product would ignore translation; a point
    // needs w = 1 set explicitly.
    const Vector4 v = Vector3(1, 2, 3);
    EXPECT_EQ(v.w, 0.0f);
    // The 5 meets w = 0 and adds nothing: 1 + 2 + 3 = 6.
    EXPECT_FLOAT_EQ(Vector4::Dot(v, {1, 1, 1, 5}), 6);
    // Going back discards w without dividing by it, so 7 leaves the other components untouched.
    const Vector3 back = Vector4(4, 5, 6, 7);
    EXPECT_EQ(back, Vector3(4, 5, 6));
    EXPECT_EQ(Vector4(2, 0, 0, 0).normalized(), Vector4(1, 0, 0, 0));
}

}  // namespace
