/*
 * Checks float colours, their 8-bit counterpart and the conversions between them. The two
 * directions of rounding matter: converting to bytes rounds to nearest, while blending bytes
 * truncates.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/math/Color.h"

namespace {

using namespace engine;

TEST(ColorTest, DefaultsAndConstants) {
    EXPECT_EQ(Color(), Color(0, 0, 0, 0));
    // Leaving out alpha gives opaque, whereas the default constructor gives alpha 0.
    EXPECT_EQ(Color(1, 0, 0).a, 1.0f);
    EXPECT_EQ(Color::black(), Color(0, 0, 0, 1));
    EXPECT_EQ(Color::clear(), Color(0, 0, 0, 0));
    EXPECT_EQ(Color::grey(), Color::gray());
    EXPECT_EQ(Color32(Color::yellow()), Color32(255, 235, 4, 255));
}

TEST(ColorTest, ToColor32ClampsAndRounds) {
    struct Case {
        float in;
        std::uint8_t out;
    };
    // Channels are clamped and then scaled by 255: 0.25 gives 63.75 and so 64, 0.5 gives 127.5 and
    // so 128.
    const Case cases[] = {{-0.2f, 0},  {0, 0},   {0.2f, 51}, {0.25f, 64},
                          {0.5f, 128}, {1, 255}, {2, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Color32(Color(c.in, c.in, c.in, c.in)), Color32(c.out, c.out, c.out, c.out));
    }
    // Every byte must survive the trip through float. The counter is an int because a uint8_t
    // would wrap at 255 and never end the loop.
    for (int i = 0; i < 256; ++i) {
        const auto byte = static_cast<std::uint8_t>(i);
        const Color32 c{byte, byte, 0, 255};
        ASSERT_EQ(Color32(Color(c)), c);
    }
    const Color back = Color32(51, 255, 0, 128);
    EXPECT_EQ(back, Color(0.2f, 1, 0, 128 / 255.0f));
}

TEST(ColorTest, LerpAndArithmetic) {
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2), Color::white());
    EXPECT_EQ(Color::LerpUnclamped(Color::clear(), Color(0.5f, 0.5f, 0.5f, 0.5f), 2),
              Color::white());
    // Products are per channel, alpha included, and are not clamped on the way in: 0.25 * 4 gives
    // 1.
    EXPECT_EQ(Color(0.5f, 1, 0.25f, 1) * Color(0.5f, 0.5f, 4, 0), Color(0.25f, 0.5f, 1, 0));
    EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(Color::white().grayscale(), 1.0f);
    // Color32 lerp truncates rather than rounds.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 255, 255, 255}, 0.5f), Color32(127, 127, 127, 127));
    // The factor is clamped to 1, so 3 yields the second colour instead of extrapolating to -100.
    EXPECT_EQ(Color32::Lerp({200, 0, 0, 0}, {100, 0, 0, 0}, 3), Color32(100, 0, 0, 0));
}

}  // namespace
