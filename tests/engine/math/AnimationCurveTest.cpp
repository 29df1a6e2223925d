/*
 * Checks how a keyed curve is evaluated: smoothstep blending between neighbouring keys, end values
 * held outside them, and keys kept in time order. The remaining cases cover curves with no key,
 * one key or two keys at the same time, where there is no ordinary segment to blend across.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/AnimationCurve.h"

namespace {

using namespace engine;

TEST(AnimationCurveTest, EasesBetweenKeysAndHoldsOutside) {
    const AnimationCurve curve{{0, 0}, {1, 10}, {3, 4}};
    struct Case {
        float t, value;
    };
    const Case cases[] = {
        {0, 0},    {1, 10},          {3, 4},  // at keys
        {0.5f, 5}, {0.25f, 1.5625f}, {2, 7},  // smoothstep between neighbours
        {-5, 0},   {100, 4},                  // held outside
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(curve.Evaluate(c.t), c.value) << "t=" << c.t;
    // Flat at each key: no overshoot past the peak at t=1.
    EXPECT_LT(curve.Evaluate(0.999f), 10.0f);
    EXPECT_LT(curve.Evaluate(1.001f), 10.0f);
    // A straight ramp would give 9.99 here; smoothstep is only about 3e-5 below the peak, so this
    // bound tells the two apart.
    EXPECT_GT(curve.Evaluate(0.999f), 9.999f);
}

TEST(AnimationCurveTest, EmptyAndSingleKey) {
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0.0f);
    const AnimationCurve single{{2, 7}};
    for (float t : {-1.0f, 2.0f, 50.0f}) EXPECT_EQ(single.Evaluate(t), 7.0f);
}

TEST(AnimationCurveTest, KeysStaySortedWhateverTheInsertionOrder) {
    AnimationCurve curve;
    curve.AddKey(2, 20);
    curve.AddKey(0, 0);
    curve.AddKey(1, 5);
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve[0].time, 0);
    EXPECT_EQ(curve[1].time, 1);
    EXPECT_EQ(curve[2].time, 2);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 12.5f);

    const AnimationCurve listed{{3, 30}, {1, 10}, {2, 20}};
    EXPECT_FLOAT_EQ(listed.Evaluate(1.5f), 15);
    EXPECT_EQ(listed.keys().front().time, 1);
}

TEST(AnimationCurveTest, DuplicateTimeIsAStepNotANan) {
    AnimationCurve curve{{0, 0}, {1, 5}, {2, 8}};
    // Time 1 now holds 5 followed by 8: the curve climbs towards 5 just before it and reads 8 from
    // it onwards.
    curve.AddKey(1, 8);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 8);
    EXPECT_LT(curve.Evaluate(0.99f), 5);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 8);
    // Steps of 0.125 are exact in binary, so t lands on 1 itself and meets the zero-length
    // segment.
    for (float t = -1; t < 3; t += 0.125f) EXPECT_FALSE(std::isnan(curve.Evaluate(t)));
}

TEST(AnimationCurveTest, EaseInOutAndRemoveKey) {
    AnimationCurve curve = AnimationCurve::EaseInOut(0, 1, 2, 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 2);
    // The argument is an index, not a time, as no key sits at time 1. Only (0, 1) remains, so its
    // value holds everywhere.
    curve.RemoveKey(1);
    EXPECT_EQ(curve.Evaluate(5), 1);
}

}  // namespace
