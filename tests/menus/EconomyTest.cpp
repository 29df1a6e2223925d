/*
 * Checks where coins and other rewards come from: reward videos by purpose number, the test drive,
 * the store's video slots, and the bars that show a value. A request stores a callback in the
 * recording ad object, Asked() takes it out, and calling it plays the part of a finished video.
 * Between the two a test can reload the menu or browse on, which shows what a reward is bound to.
 * Payouts are checked on the saved balance and, for several rewards, on the recorded analytics
 * events.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/CoinBar.h"
#include "game/menus/Data.h"
#include "game/menus/IapPanel.h"
#include "game/menus/StoreScript.h"
#include "game/menus/filled.h"
#include "game/progress/PrefsManager.h"
#include "gameplay/RecordingAds.h"
#include "menus/MenuFixture.h"
#include "sdk/analytics/DesignAnalytics.h"

namespace {

using game::Data;
using game::PrefsManager;

// The menu on a fresh save, its own ad object replaced by one whose videos the test pays.
class EconomyTest : public menutest::MenuTest {
protected:
    // The menu's ad objects must go before the recording one is created, since the loop would
    // destroy that too. The step lets a destroyed object disappear before the next search.
    void SetUp() override {
        MenuTest::SetUp();
        LoadMenu();
        while (game::Tw_AdsCall* real = game::Tw_AdsCall::Find()) {
            engine().Destroy(real->gameObject());
            step();
        }
        ads = engine::GameObject::Create("Ads")->AddComponent<gameplaytest::RecordingAds>();
        iap = engine().FindObjectOfType<game::IapPanel>();
        ASSERT_TRUE(iap);
        ASSERT_TRUE(Data::Instance);
    }
    // The video asked for now; empty when none was.
    game::RewardUserDelegate Asked() {
        // A moved-from callback has no guaranteed value, so it is emptied explicitly. A second
        // call without a new request then returns an empty one.
        game::RewardUserDelegate reward = std::move(ads->pendingReward);
        ads->pendingReward = nullptr;
        return reward;
    }
    // Counts over everything recorded so far, so a payout reported twice would show as 2.
    int RewardEvents(std::string_view placement) {
        int n = 0;
        for (const auto& r : sdk::analytics::DesignAnalytics::Instance().recorder().records())
            if (r.type == "ad" && r.fields.value("action", "") == "RewardReceived" &&
                r.fields.value("placement", "") == placement)
                ++n;
        return n;
    }
    std::string TextAt(std::string_view path) { return Find(path)->GetComponent<engine::Text>()->text; }

    engine::Ref<gameplaytest::RecordingAds> ads;
    engine::Ref<game::IapPanel> iap;
};

TEST_F(EconomyTest, CoinPurposesPayTheirRowAndReportItsPlacement) {
    struct Case {
        int purpose;
        int coins;
        const char* placement;
    };
    const Case cases[] = {{Data::Coins500, 500, "Get_500_Coins"},
                          {Data::Coins1500, 1500, "Get_1500_Coins"},
                          {Data::Coins2000, 2000, "Get_2000_Coins"}};
    for (const Case& c : cases) {
        // Starting from 10 instead of 0 tells adding from overwriting: 500 coins must give 510.
        PrefsManager::SetCoinsValue(10);
        iap->ShowRewardedAd(c.purpose);
        EXPECT_EQ(Data::AdType, c.purpose);
        game::RewardUserDelegate reward = Asked();
        ASSERT_TRUE(reward) << c.purpose;
        EXPECT_EQ(PrefsManager::GetCoinsValue(), 10) << "nothing before the video pays";
        reward();
        EXPECT_EQ(PrefsManager::GetCoinsValue(), 10 + c.coins) << c.purpose;
        EXPECT_EQ(RewardEvents(c.placement), 1) << c.purpose;
        EXPECT_EQ(Data::Instance->paid(c.purpose), 1);
    }
    // The sit-in video and purposes without a row pay and report nothing.
    PrefsManager::SetCoinsValue(10);
    const std::size_t events = sdk::analytics::DesignAnalytics::Instance().recorder().count();
    for (int purpose : {int{Data::NoReward}, 1, 8, 11}) {
        iap->ShowRewardedAd(purpose);
        // A video is asked for even for these purposes; it is the payout that finds nothing to
        // give.
        Asked()();
    }
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 10);
    EXPECT_EQ(sdk::analytics::DesignAnalytics::Instance().recorder().count(), events);
}

TEST_F(EconomyTest, ARewardWhoseScreenIsAbsentOrGonePaysAndReportsNothing) {
    // The fuel video asked in the menu: no gameplay screen to fill a tank for.
    iap->ShowRewardedAd(Data::FullTank);
    Asked()();
    EXPECT_EQ(RewardEvents("Get_FullTank"), 0);
    EXPECT_TRUE(log.Contains("Reward of purpose 4 dropped"));
    EXPECT_EQ(Data::Instance->paid(Data::FullTank), 0);

    // Coins asked for on a screen that has gone by the time the video pays.
    PrefsManager::SetCoinsValue(0);
    iap->ShowRewardedAd(Data::Coins500);
    game::RewardUserDelegate late = Asked();
    // Reloading replaces the panel that asked, while the callback lives on in the test.
    LoadMenu();
    late();
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 0);
    EXPECT_TRUE(log.Contains("its screen is gone"));
}

TEST_F(EconomyTest, TheTestDriveIsForTheVehicleShownWhenItWasAskedFor) {
    Tap("MenuCanvas/Play");
    Tap("MenuCanvas/ModeSelection/Free");
    Tap("GarageCanvas/Browse/Next");
    Tap("GarageCanvas/TestDrive");
    game::RewardUserDelegate reward = Asked();
    ASSERT_TRUE(reward);
    // The player browses on while the video plays.
    Tap("GarageCanvas/Browse/Next");
    // Asked for with vehicle 1 on show, paid with vehicle 2 on show. The garage goes back to 1 and
    // saves it as the selection, so Play opens for the vehicle that was granted.
    reward();
    EXPECT_EQ(game::VehicleChoice::testDrive(), 1);
    EXPECT_EQ(PrefsManager::GetSelectedPlayerValue(), 1);
    EXPECT_EQ(garage().shown(), 1);
    EXPECT_TRUE(Shown("GarageCanvas/Play"));
    EXPECT_EQ(RewardEvents("Get_TestDrive"), 1);
}

TEST_F(EconomyTest, AStoreSlotPaysAtItsTargetStartsAgainAndKeepsItsCountSaved) {
    Tap("MenuCanvas/StoreButton");
    game::StoreScript* store = game::StoreScript::instance;
    ASSERT_TRUE(store);
    // The labels and the 200 coins expected below depend on these two scene values.
    ASSERT_EQ(store->numberOfvideo.front(), 3);
    ASSERT_EQ(store->reward.front(), 200);
    PrefsManager::SetCoinsValue(0);
    // The third video reaches the target of 3, pays 200 and sets the count back, so the label goes
    // from 2 / 3 to 0 / 3.
    for (const char* label : {"1 / 3", "2 / 3", "0 / 3"}) {
        Tap("MenuCanvas/Store/Slots/Slot1/WatchVideo");
        Asked()();
        EXPECT_EQ(TextAt("MenuCanvas/Store/Slots/Slot1/Count"), label);
    }
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 200);
    EXPECT_EQ(game::StoreScript::SavedCount(1), 0);

    // The count is the save's: a new store shows it.
    Tap("MenuCanvas/Store/Slots/Slot2/WatchVideo");
    Asked()();
    LoadMenu();
    Tap("MenuCanvas/StoreButton");
    EXPECT_EQ(TextAt("MenuCanvas/Store/Slots/Slot2/Count"), "1 / 5");
}

TEST_F(EconomyTest, StoreSlotsOutsideTheStoreOrWithOddTargetsAreHandled) {
    Tap("MenuCanvas/StoreButton");
    game::StoreScript* store = game::StoreScript::instance;
    // Numbers outside 1..N ask for no video.
    for (int no : {0, -1, store->slotCount() + 1}) {
        store->ShowRewardedAd(no);
        EXPECT_FALSE(Asked()) << no;
    }
    EXPECT_FALSE(store->WatchStatus(store->slotCount() + 1));
    // A target of 0 counts as 1; a count already past its target still pays.
    PrefsManager::SetCoinsValue(0);
    // Slots are numbered from 1 but the lists from 0, so this is slot 1's target.
    store->numberOfvideo[0] = 0;
    EXPECT_TRUE(store->WatchStatus(1));
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 200);
    store->numberOfvideo[0] = 3;
    // A saved count of 7 is already above the target of 3. The next video must still pay, which a
    // test for equality would miss, and the balance goes from 200 to 400.
    engine().prefs().SetInt("GetWatchVideo1", 7);
    EXPECT_TRUE(store->WatchStatus(1));
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 400);
    // Fewer labels than slots: the slot still counts.
    store->watchvideoCount.clear();
    // True means the video was counted, not that it paid: slot 2 is at 1, short of its target of
    // 5.
    EXPECT_TRUE(store->WatchStatus(2));
    EXPECT_EQ(game::StoreScript::SavedCount(2), 1);
}

TEST_F(EconomyTest, CoinBarsFollowTheBalanceEveryTenSecondsEvenWithTheGameStopped) {
    PrefsManager::SetCoinsValue(100);
    auto* label = engine::GameObject::Create("Coins")->AddComponent<engine::Text>();
    label->gameObject()->AddComponent<game::CoinBar>();
    step();
    EXPECT_EQ(label->text, "100");
    PrefsManager::SetCoinsValue(250);
    // At scale 0 game time stands still, so the bar has to go by unscaled time: nothing new at 9.5
    // seconds, the new balance at 10.1.
    engine::Time::SetTimeScale(0);
    advance(9.5);
    EXPECT_EQ(label->text, "100");
    advance(0.6);
    EXPECT_EQ(label->text, "250");
    // The scale is global state, so it is put back.
    engine::Time::SetTimeScale(1);
}

TEST_F(EconomyTest, AFillBarWithoutItsImageDoesNothing) {
    auto* bar = engine::GameObject::Create("Bar")->AddComponent<game::filled>();
    bar->SetEndpoint(80);
    advance(2);
    // Hiding a bar normally empties its image, so this path has to cope with a missing one too.
    bar->gameObject()->SetActive(false);
    EXPECT_FALSE(bar->image);
}

}  // namespace
