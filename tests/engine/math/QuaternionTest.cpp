/*
 * Fixes the conventions and edge cases of quaternion rotations: axis directions, Euler order,
 * conversion to and from angles, aiming, interpolation and composition. Two comparisons are in
 * play. SameRotation accepts q and -q as equal and suits orientations, while == looks at the
 * components and tells them apart. Many cases sit where the usual formulas break down, such as
 * gimbal lock, opposite or parallel vectors, zero-length input and nearly equal rotations.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/math/Quaternion.h"

namespace {

using namespace engine;
using mathtest::Near;
using mathtest::SameRotation;

// One row of the basis-vector table: Euler angles in degrees, the vector to rotate and where it
// should land.
struct RotateCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

TEST(QuaternionTest, EulerRotatesBasisVectors) {
    const Vector3 fwd = Vector3::forward(), right = Vector3::right(), up = Vector3::up();
    // To trace an order case, take {90, 90, 0} on up: pitch turns up into forward, then yaw turns
    // forward into right. With yaw first, up would stay put and pitch would leave it at forward.
    const RotateCase cases[] = {
        {{0, 90, 0}, fwd, right},  // positive yaw turns +Z towards +X
        {{0, -90, 0}, fwd, Vector3::left()},
        {{0, 180, 0}, fwd, Vector3::back()},
        {{90, 0, 0}, fwd, Vector3::down()},  // positive pitch looks down
        {{-90, 0, 0}, fwd, up},
        {{0, 0, 90}, right, up},  // positive roll lifts +X
        {{0, 0, 90}, up, Vector3::left()},
        {{30, 0, 0}, fwd, {0, -0.5f, 0.8660254f}},
        // Order is z, then x, then y; each of these differs under any other order.
        {{90, 90, 0}, up, right},
        {{90, 90, 0}, fwd, Vector3::down()},
        {{0, 90, 90}, right, up},
        {{90, 0, 90}, right, fwd},
        {{90, 90, 90}, right, right},
    };
    for (const RotateCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.euler) + " * " + testing::PrintToString(c.input));
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected));
    }
}

TEST(QuaternionTest, EulerIsYawTimesPitchTimesRoll) {
    const Vector3 angles[] = {{10, 20, 30}, {-45, 170, 5}, {80, -30, 200}, {0, 0, -90}};
    for (const Vector3& e : angles) {
        SCOPED_TRACE(testing::PrintToString(e));
        // The rightmost factor acts first, so this product rolls about Z, then pitches about X,
        // then yaws about Y.
        const Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up()) *
                                    Quaternion::AngleAxis(e.x, Vector3::right()) *
                                    Quaternion::AngleAxis(e.z, Vector3::forward());
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e.x, e.y, e.z), composed));
    }
}

TEST(QuaternionTest, EulerAnglesDecomposesIntoZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    // At a pitch of 90 only the difference of yaw and roll is defined, so {90, 30, 20} reports yaw
    // 30 - 20 = 10 with roll 0. At -90 it is the sum: 45 + 15 = 60. A pitch of 120 is past the
    // vertical, so it comes back as 60 with yaw and roll both turned by 180.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, -90, 0}, {0, 270, 0}},
        {{45, 400, 0}, {45, 40, 0}},
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 0, 360}, {0, 0, 0}},
        {{120, 0, 0}, {60, 180, 180}},  // pitch is reported within +-90
        // Gimbal lock: roll is folded into yaw.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{90, 0, -30}, {90, 30, 0}},
        {{-90, 45, 0}, {270, 45, 0}},
        {{-90, 45, 15}, {270, 60, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.in));
        const Vector3 out = Quaternion::Euler(c.in).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(out[i], 0.0f);
            // The upper bound is strict: a tiny negative angle must not come out as 360 after
            // wrapping.
            EXPECT_LT(out[i], 360.0f);
            // Comparing through DeltaAngle lets 359.9999 match an expected 0, which a plain
            // difference would reject.
            EXPECT_NEAR(Mathf::DeltaAngle(out[i], c.out[i]), 0.0f, 2e-3f) << "component " << i;
        }
        // The angles may be a different triple from the input, yet they must rebuild the same
        // rotation.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(out), Quaternion::Euler(c.in)));
    }
}

TEST(QuaternionTest, EulerAnglesRoundTripsEveryOrientation) {
    // Includes the near-gimbal band, where only the rotation (not the split) must survive.
    const float pitches[] = {-90, -89.9999f, -89.99f, -60, -5, 0, 33, 89.9f, 89.999f, 89.9999f, 90};
    for (float pitch : pitches)
        for (float yaw = -180; yaw <= 180; yaw += 45)
            for (float roll = -180; roll <= 180; roll += 60) {
                const Quaternion q = Quaternion::Euler(pitch, yaw, roll);
                // ASSERT stops at the first bad orientation, so one fault does not print hundreds
                // of failures; the message gives the angles to reproduce it.
                ASSERT_TRUE(SameRotation(Quaternion::Euler(q.eulerAngles()), q))
                    << pitch << ", " << yaw << ", " << roll;
            }
}

TEST(QuaternionTest, LookRotationPointsPlusZAlongForward) {
    struct Case {
        Vector3 forward, up, euler;
    };
    // Only directions count, as the scaled last row shows. With forward along +Z and up along +X
    // the result is a roll of -90, which carries up over to right. In the {0, -1, 1} row up is not
    // perpendicular to forward and merely settles the roll.
    const Case cases[] = {
        {Vector3::forward(), Vector3::up(), {0, 0, 0}},
        {Vector3::right(), Vector3::up(), {0, 90, 0}},
        {Vector3::back(), Vector3::up(), {0, 180, 0}},
        {Vector3::down(), Vector3::forward(), {90, 0, 0}},
        {{1, 0, 1}, Vector3::up(), {0, 45, 0}},
        {{0, -1, 1}, Vector3::up(), {45, 0, 0}},
        {Vector3::forward(), Vector3::right(), {0, 0, -90}},
        {Vector3::forward() * 5, Vector3::up() * 0.1f, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.forward) + " up " + testing::PrintToString(c.up));
        EXPECT_TRUE(
            SameRotation(Quaternion::LookRotation(c.forward, c.up), Quaternion::Euler(c.euler)));
    }
    // A zero forward names no direction, so the result is identity.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // Up parallel to forward still aims forward.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up()));
    // This aims straight against the default up, the other parallel case, with a length other than
    // 1.
    EXPECT_TRUE(Near(Quaternion::LookRotation({0, -3, 0}) * Vector3::forward(), Vector3::down()));
}

TEST(QuaternionTest, FromToRotationIsShortestArc) {
    struct Case {
        Vector3 from, to;
    };
    // Opposite vectors have a zero cross product and so no unique axis; any perpendicular one will
    // do. The {1e-4, 0, -1} row is almost opposite, where the cross product exists but is tiny.
    const Case cases[] = {
        {Vector3::forward(), Vector3::right()},
        {Vector3::forward(), Vector3::back()},
        {Vector3::up(), Vector3::down()},
        {{1, 2, 3}, {-3, 0.5f, 2}},
        {{0, 0, 10}, {0, 0.2f, 0}},
        {Vector3::forward(), {1e-4f, 0, -1}},
        {{1, 1, 0}, {2, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.from) + " -> " + testing::PrintToString(c.to));
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized()));
        // Many rotations carry one vector onto the other. Requiring the rotation angle to equal
        // the angle between them leaves only the one without extra twist.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(c.from, c.to),
                    1e-2f);
    }
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

TEST(QuaternionTest, AngleAxisAndBack) {
    EXPECT_TRUE(
        SameRotation(Quaternion::AngleAxis(90, Vector3::up()), Quaternion::Euler(0, 90, 0)));
    // The axis need not be unit length; without normalising, the 2 would distort the angle.
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, {0, 2, 0}), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(
        SameRotation(Quaternion::AngleAxis(-30, Vector3::right()), Quaternion::Euler(-30, 0, 0)));
    // A zero axis cannot be normalised, so it yields identity.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());

    float angle = 0;
    Vector3 axis;
    Quaternion::AngleAxis(70, {1, 2, 3}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70, 1e-4f);
    EXPECT_TRUE(Near(axis, Vector3(1, 2, 3).normalized()));
    // No rotation means no particular axis, but callers still receive a unit one alongside the
    // angle 0.
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0);
    EXPECT_NEAR(axis.magnitude(), 1, 1e-6f);
}

TEST(QuaternionTest, SlerpAndLerpTakeTheShortWay) {
    const Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2), b));
    // Without clamping, t = 2 carries on past b to twice its angle.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2), Quaternion::Euler(0, 180, 0)));
    // Lerp is compared only at the midpoint, where by symmetry a straight blend has the same
    // direction as Slerp. At 0.25 the two would differ.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    // The same rotation as b with the sign flipped. Blending towards it without correcting the
    // sign would go the long way round and end at a yaw of -135 instead of 45.
    const Quaternion nb{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, nb, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, nb, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Across 0/360 the midpoint is 0, not 180.
    EXPECT_TRUE(SameRotation(
        Quaternion::Slerp(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 0.5f),
        Quaternion::identity()));
    // Nearly equal inputs stay well-defined and unit length.
    const Quaternion close = Quaternion::Slerp(a, Quaternion::Euler(0, 0.001f, 0), 0.5f);
    // The textbook weights divide by the sine of the angle between the inputs, which is almost 0
    // here. A squared length of 1 shows the result did not degenerate.
    EXPECT_NEAR(Quaternion::Dot(close, close), 1, 1e-6f);
}

TEST(QuaternionTest, RotateTowardsStepsByDegrees) {
    const Quaternion from = Quaternion::identity(), to = Quaternion::Euler(0, 90, 0);
    const Quaternion step = Quaternion::RotateTowards(from, to, 30);
    EXPECT_TRUE(SameRotation(step, Quaternion::Euler(0, 30, 0)));
    EXPECT_NEAR(Quaternion::Angle(from, step), 30, 1e-2f);
    // The limit exceeds the 90 degrees that remain, so the target is returned without overshoot.
    EXPECT_EQ(Quaternion::RotateTowards(from, to, 120), to);
    // Equal inputs leave an angle of 0, which must not be used as a divisor when working out the
    // fraction to turn.
    EXPECT_EQ(Quaternion::RotateTowards(to, to, 5), to);
}

TEST(QuaternionTest, AngleInverseAndEquality) {
    const Quaternion q = Quaternion::Euler(20, -70, 45);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90, 1e-3f);
    // A yaw of 270 is the same as -90, and Angle reports the smaller turn.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 270, 0)), 90, 1e-3f);
    const Quaternion negated{-q.x, -q.y, -q.z, -q.w};
    EXPECT_EQ(Quaternion::Angle(q, negated), 0);
    EXPECT_NE(q, negated);  // same rotation, opposite sign
    // Equality allows for rounding: a ten-thousandth of a degree in one angle still compares
    // equal.
    EXPECT_EQ(q, Quaternion::Euler(20, -70, 45.0001f));

    EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::identity());
    const Vector3 v{1, -2, 3};
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
    EXPECT_TRUE(Near(q * (Quaternion::identity() * v), q * v));
    // Product applies the right-hand side first.
    const Quaternion yaw = Quaternion::Euler(0, 90, 0), pitch = Quaternion::Euler(90, 0, 0);
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::up(), yaw * (pitch * Vector3::up())));
    // Pitch first takes up to forward, and yaw then takes forward to right. The reverse order
    // would end at forward.
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::up(), Vector3::right()));
}

}  // namespace
