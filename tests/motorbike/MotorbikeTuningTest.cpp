#include <gtest/gtest.h>

#include <vector>

#include "content/motorbike/MotorbikeTuning.h"

namespace {

TEST(MotorbikeTuning, AGearSpeedWithNoIntValueIsLeftOutNotConverted) {
    // 1e300 km/h has no int value: converting it would be undefined, so the gear is dropped.
    const content::MotorbikeTuning tuning = content::ParseMotorbikeTuning(
        R"({"models": {"VelomarkSuperDuke": {"gearSpeeds": [40, 1e300, 90.5, -1e20, 130]}}})");
    const content::MotorbikeModel* bike = tuning.Find("VelomarkSuperDuke");
    ASSERT_TRUE(bike);
    EXPECT_EQ(bike->gearSpeeds, (std::vector<int>{40, 90, 130}));
}

}  // namespace
