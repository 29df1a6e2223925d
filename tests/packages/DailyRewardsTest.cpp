/*
 * Runs the daily reward on a simulated wall clock: the fixture keeps one component with a panel,
 * shifts the clock through ApplicationState, and gathers in one list the day numbers its listener
 * is told. The tests cover the wrap after day seven, local midnight, a clock set back, a claim
 * made with no listener, and opening by a stored flag. Listeners are registered on the class
 * rather than on the component, so a test that adds its own also removes them by id.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/app/ApplicationState.h"
#include "engine/core/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "packages/dailyrewards/DailyRewards.h"
#include "support/EngineFixture.h"

namespace {

using packages::DailyRewards;

class DailyRewardsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        engine::GameObject* go = engine::GameObject::Create("Rewards");
        rewards = go->AddComponent<DailyRewards>();
        panel = engine::GameObject::Create("Panel", go->transform());
        rewards->panel = panel;
        step();
        listener = DailyRewards::Subscribe([this](int day) { heard.push_back(day); });
    }
    void TearDown() override {
        // The callback writes into this fixture, so it is removed first, while the fixture is
        // still whole.
        DailyRewards::Unsubscribe(listener);
        EngineTest::TearDown();
    }
    // Adds to the skip already made, so calls pile up: 22 and then 2 leave the wall clock 24 hours
    // ahead.
    void SkipHours(int hours) {
        engine().Service<engine::ApplicationState>().wallClockSkip += std::chrono::hours(hours);
    }

    engine::Ref<DailyRewards> rewards;
    engine::Ref<engine::GameObject> panel;
    DailyRewards::ListenerId listener = 0;
    std::vector<int> heard;
};

TEST_F(DailyRewardsTest, OneClaimPerLocalDayThroughSevenDaysAndRoundAgain) {
    std::vector<int> expected;
    for (int claim = 0; claim < 9; ++claim) {
        rewards->Claim();
        rewards->Claim();  // the same day again: nothing
        // Claims 0 to 6 expect days 1 to 7, and claims 7 and 8 expect 1 and 2 again, so nine
        // rounds cross the wrap.
        expected.push_back(claim % 7 + 1);
        SkipHours(24);
    }
    EXPECT_EQ(heard, expected);
    EXPECT_TRUE(log.Contains("already claimed"));
}

TEST_F(DailyRewardsTest, ADayIsTheLocalCalendarDayNotTwentyFourHours) {
    // Starts at midnight UTC; an hour before local midnight in UTC+1 is 22:00 UTC.
    engine().Service<engine::ApplicationState>().utcOffset = std::chrono::hours(1);
    SkipHours(22);
    rewards->Claim();
    // From 23:00 to 01:00 local time: the date changes although only two hours have passed since
    // the claim.
    SkipHours(2);  // past local midnight
    EXPECT_TRUE(rewards->CanClaim());
    rewards->Claim();
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
}

TEST_F(DailyRewardsTest, AClockSetBackClaimsNothing) {
    SkipHours(48);
    rewards->Claim();
    engine().Service<engine::ApplicationState>().wallClockSkip = std::chrono::milliseconds(0);
    EXPECT_FALSE(rewards->CanClaim());
    rewards->Claim();
    EXPECT_EQ(heard, (std::vector<int>{1}));
    EXPECT_TRUE(log.Contains("the clock is behind the last claim"));
}

TEST_F(DailyRewardsTest, AClaimNobodyHeardIsToldOnceToTheNextListener) {
    DailyRewards::Unsubscribe(listener);
    rewards->ClaimDouble();
    EXPECT_FALSE(panel->activeSelf());
    std::vector<int> late;
    auto id = DailyRewards::Subscribe([&](int day) { late.push_back(day); });
    // The doubled claim pays twice.
    EXPECT_EQ(late, (std::vector<int>{1, 1}));
    auto again = DailyRewards::Subscribe([&](int day) { late.push_back(day); });
    EXPECT_EQ(late.size(), 2u);
    DailyRewards::Unsubscribe(id);
    DailyRewards::Unsubscribe(again);
    // TearDown unsubscribes this id, so it is made a live one again.
    listener = DailyRewards::Subscribe([this](int day) { heard.push_back(day); });
}

TEST_F(DailyRewardsTest, OpensByItselfOnceWhenItsFlagIsSet) {
    engine::PlayerPrefs::SetInt("ComeSplash", 1);
    engine::GameObject* go = engine::GameObject::Create("Second");
    auto* second = go->AddComponent<DailyRewards>();
    engine::GameObject* window = engine::GameObject::Create("Window", go->transform());
    // Hidden beforehand, so that finding it active after the step proves the component opened it.
    window->SetActive(false);
    second->panel = window;
    second->openFlagKey = "ComeSplash";
    step();
    EXPECT_TRUE(window->activeSelf());
    // The default of -1 tells a flag reset to 0 from a key that is gone.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ComeSplash", -1), 0);
}

}  // namespace
