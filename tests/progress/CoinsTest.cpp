/*
 * Pins down coin arithmetic at its edges: Sum works in 64 bits and clamps to the 32-bit range of
 * the saved balance, while Add and TrySpend apply changes to the balance kept by PrefsManager. The
 * fixture supplies the engine for the tests that touch saved values; Sum is pure and needs none.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/progress/Coins.h"
#include "game/progress/PrefsManager.h"
#include "support/EngineFixture.h"

namespace {

using game::PrefsManager;
namespace Coins = game::Coins;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

class CoinsTest : public testsupport::EngineTest {};

TEST(CoinSum, SaturatesAtTheLimitsOfTheSavedEntry) {
    struct Case {
        // Wide inputs let a case leave the 32-bit range: kMax - 10 + 1000 is 990 above the top and
        // comes back as kMax.
        std::int64_t balance, amount;
        std::int32_t expected;
    };
    for (const Case c : {Case{100, 50, 150}, Case{kMax - 10, 1000, kMax}, Case{kMax, kMax, kMax},
                         Case{kMin + 5, -100, kMin}, Case{10, -30, -20},
                         Case{0, std::numeric_limits<std::int64_t>::max(), kMax},
                         Case{kMax, std::numeric_limits<std::int64_t>::min(), kMin}}) {
        SCOPED_TRACE(testing::Message() << c.balance << " + " << c.amount);
        EXPECT_EQ(Coins::Sum(c.balance, c.amount), c.expected);
    }
}

TEST_F(CoinsTest, EarningNearTheTopStopsThereInsteadOfWrapping) {
    PrefsManager::SetCoinsValue(kMax - 100);
    EXPECT_EQ(Coins::Add(25000), kMax);
    EXPECT_EQ(PrefsManager::GetCoinsValue(), kMax);
}

TEST_F(CoinsTest, SpendingTakesThePriceOnlyWhenCovered) {
    PrefsManager::SetCoinsValue(2500);
    EXPECT_FALSE(Coins::TrySpend(2501));
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 2500);
    // A negative price would pay the buyer.
    EXPECT_FALSE(Coins::TrySpend(-500));
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 2500);
    // A price equal to the balance is covered, and a zero price succeeds even with nothing left.
    EXPECT_TRUE(Coins::TrySpend(2500));
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 0);
    EXPECT_TRUE(Coins::TrySpend(0));
}

}  // namespace
