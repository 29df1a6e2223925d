/*
 * Pins down the scalar helpers: rounding, wrapping, angle differences, interpolation, stepping and
 * damping. Most are pure functions checked against tables of inputs at their boundaries.
 * SmoothDamp is the exception, as it carries a velocity from one call to the next, so its tests
 * simulate runs of frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"

namespace {

using namespace engine;

TEST(MathfTest, RoundsHalfToEven) {
    struct Case {
        float in, out;
    };
    // Ties go to the even neighbour, so 0.5 and 2.5 round down while 1.5 and 3.5 round up.
    // 0.49999997 is the float just below 0.5: adding 0.5 and flooring would give 1, because the
    // sum itself rounds up to 1.
    const Case cases[] = {{0.5f, 0.0f},   {1.5f, 2.0f},       {2.5f, 2.0f},   {3.5f, 4.0f},
                          {-0.5f, -0.0f}, {-1.5f, -2.0f},     {-2.5f, -2.0f}, {2.4f, 2.0f},
                          {2.6f, 3.0f},   {0.49999997f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Mathf::Round(c.in), c.out);
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out));
    }
    // The table cannot see the sign of zero, since 0.0f == -0.0f, so it is checked on its own.
    EXPECT_TRUE(std::signbit(Mathf::Round(-0.5f)));
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.01f), 2);
}

TEST(MathfTest, DeltaAngleIsShortestSignedDifference) {
    struct Case {
        float current, target, delta;
    };
    // Results lie in (-180, 180]. Exactly half a turn is reported as +180 in either direction, and
    // 190 becomes -170. Whole turns drop out, so 1080 to 0 is no change.
    const Case cases[] = {{0, 90, 90},   {90, 0, -90},   {350, 10, 20},  {10, 350, -20},
                          {0, 180, 180}, {0, -180, 180}, {0, 190, -170}, {0, 540, 180},
                          {1080, 0, 0},  {-720, 45, 45}, {45, 45, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta);
    }
}

TEST(MathfTest, RepeatAndPingPongWrapNegativesIntoRange) {
    struct Case {
        float t, length, repeat;
    };
    // The range is half-open: a t equal to length wraps to 0. Negative input counts back from the
    // top, so -1 with length 3 gives 2, where fmod would give -1.
    const Case cases[] = {{-1, 3, 2}, {7, 3, 1},        {-3, 3, 0},
                          {3, 3, 0},  {-0.5f, 1, 0.5f}, {0, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.t << " % " << c.length);
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat);
    }
    EXPECT_FLOAT_EQ(Mathf::PingPong(1.0f, 2.0f), 1.0f);
    // The wave rises to length and falls back over a period of 2 * length: 3.5 is 1.5 past the
    // peak at 2, leaving 0.5.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.5f, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(5.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(-1.0f, 2.0f), 1.0f);
}

TEST(MathfTest, ClampAndLerpFamilies) {
    EXPECT_EQ(Mathf::Clamp01(-1.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(0.3f), 0.3f);
    EXPECT_EQ(Mathf::Clamp01(2.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp(2.5f, 1.0f, 2.0f), 2.0f);

    EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, 1.5f), 20);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, -1), 10);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10, 20, 1.5f), 25);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 12.5f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 30), 1);
    // An empty range has no meaningful fraction; the answer is 0 and not a division by zero.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5, 5, 7), 0);
    // Goes the short way across 0/360 and does not wrap the result.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    // The difference from 10 to 350 is -20, so halfway is 10 - 10 = 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10, 350, 0.5f), 0);

    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    // 0.25 * 0.25 * (3 - 2 * 0.25) is 0.15625, which scales to 1.5625 over a range of 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 2), 10);
}

TEST(MathfTest, MoveTowardsStopsAtTarget) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(10, 0, 3), 7);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 20), 10);
    // Like LerpAngle, the step takes the short way and is not wrapped: 350 moves up to 355. With a
    // step of 30, larger than the gap of 20, the target itself comes back.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10, 350, 5), 5);
}

TEST(MathfTest, ApproximatelyIsRelativeWithTinyAbsoluteFloor) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // The allowed gap grows with the operands: 0.5 passes at a million, though 0.00001 already
    // fails at 1.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 2.0f));
    // Near zero a relative gap shrinks to nothing, so a tiny absolute floor lets the denormal
    // 1e-40 match 0.
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-40f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
    float value = 0.0f, velocity = 0.0f;
    // 240 frames at 60 per second are 4 seconds, over 13 times the smoothing time, which leaves
    // ample room to settle.
    for (int frame = 0; frame < 240; ++frame) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f) << "frame " << frame;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);

    // maxSpeed caps how fast the value can leave its start.
    value = 0.0f;
    // Velocity is read and written by each call, so the previous run's value must be cleared
    // before a new one.
    velocity = 0.0f;
    for (int frame = 0; frame < 60; ++frame)
        value = Mathf::SmoothDamp(value, 100.0f, velocity, 0.3f, 2.0f, 1.0f / 60.0f);
    // One second at a maximum speed of 2 can cover at most 2 units.
    EXPECT_LE(value, 2.0f + 1e-3f);
    EXPECT_GT(value, 1.0f);
}

// A zero time step must not divide by the step: the value stays put and the velocity survives, so
// motion resumes unchanged after a pause.
TEST(MathfTest, SmoothDampOnPausedFrameKeepsStateFinite) {
    float velocity = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 5.0f);
    EXPECT_EQ(velocity, 0.0f);
    velocity = 3.0f;
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 3.0f);
}

}  // namespace
