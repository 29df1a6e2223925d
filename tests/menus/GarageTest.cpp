/*
 * Checks the garage as a player meets it: browsing vehicles, buying one with coins, trying a
 * locked one on a test drive, and moving on to the level list. Tests that need saved values set
 * them before OpenGarage() taps its way from the menu to the garage. Results are read from the
 * visible panels and from PrefsManager. Ownership is player state 1; a test drive is held apart
 * from it in VehicleChoice, where -1 stands for none.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/ad_mediation/Tw_AdsCall.h"
#include "game/menus/filled.h"
#include "game/progress/PrefsManager.h"
#include "gameplay/RecordingAds.h"
#include "menus/MenuFixture.h"

namespace {

using game::PrefsManager;

class GarageTest : public menutest::MenuTest {
protected:
    void OpenGarage() {
        LoadMenu();
        Tap("MenuCanvas/Play");
        Tap("MenuCanvas/ModeSelection/Free");
        ASSERT_TRUE(Shown("GarageCanvas"));
    }
    std::string Price() { return Find("GarageCanvas/PricePanel/Price")->GetComponent<engine::Text>()->text; }
};

TEST_F(GarageTest, VehicleZeroIsOwnedAndTheBrowseButtonsFollowTheEnds) {
    OpenGarage();
    EXPECT_EQ(garage().shown(), 0);
    EXPECT_TRUE(Shown("GarageCanvas/Play"));
    EXPECT_FALSE(Shown("GarageCanvas/Lock"));
    EXPECT_FALSE(Shown("GarageCanvas/PricePanel"));
    EXPECT_FALSE(Shown("GarageCanvas/Browse/Back"));
    EXPECT_TRUE(Shown("GarageCanvas/Browse/Next"));
    // Starts at 1 because vehicle 0 is already on show: one tap fewer than there are vehicles
    // reaches the last.
    for (int i = 1; i < garage().vehicleCount(); ++i) Tap("GarageCanvas/Browse/Next");
    EXPECT_EQ(garage().shown(), garage().vehicleCount() - 1);
    EXPECT_FALSE(Shown("GarageCanvas/Browse/Next"));
    EXPECT_TRUE(Shown("GarageCanvas/Browse/Back"));
    EXPECT_TRUE(Shown("GarageCanvas/Lock"));
    // Browsing saves what is shown, locked or not.
    EXPECT_EQ(PrefsManager::GetSelectedPlayerValue(), garage().vehicleCount() - 1);
}

TEST_F(GarageTest, BuyingWithTheExactBalanceLeavesNothingAndOpensPlay) {
    // Exactly the price of vehicle 1, so the balance check has to accept equality.
    PrefsManager::SetCoinsValue(2500);
    OpenGarage();
    Tap("GarageCanvas/Browse/Next");
    EXPECT_EQ(Price(), "2500");
    Tap("GarageCanvas/Buy");
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 0);
    EXPECT_EQ(PrefsManager::GetPlayerState(1), 1);
    EXPECT_TRUE(Shown("GarageCanvas/Play"));
    EXPECT_TRUE(Shown("GarageCanvas/Success"));
    EXPECT_FALSE(Shown("GarageCanvas/Buy"));
    advance(3.1);
    EXPECT_FALSE(Shown("GarageCanvas/Success"));
}

TEST_F(GarageTest, TooFewCoinsShowTheNoCashPanelAndBuyNothing) {
    PrefsManager::SetCoinsValue(2499);
    OpenGarage();
    Tap("GarageCanvas/Browse/Next");
    Tap("GarageCanvas/Buy");
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 2499);
    EXPECT_EQ(PrefsManager::GetPlayerState(1), 0);
    EXPECT_TRUE(Shown("GarageCanvas/NotCash"));
    Tap("GarageCanvas/NotCash/Ok");
    EXPECT_FALSE(Shown("GarageCanvas/NotCash"));
}

TEST_F(GarageTest, AnOwnedVehicleIsNotSoldTwice) {
    PrefsManager::SetCoinsValue(10000);
    PrefsManager::SetPlayerState(1, 1);
    OpenGarage();
    garage().ShowPlayerNow(1);
    // Called directly, because the Buy button is hidden once a vehicle is owned. The method needs
    // its own check, since 10000 coins would cover the price of 2500 again.
    garage().UnlockSelectedDog();
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 10000);
    EXPECT_TRUE(log.Contains("already owned"));
}

TEST_F(GarageTest, StatisticBarsFillToTheirValueAndEmptyWhenHidden) {
    OpenGarage();
    garage().ShowPlayerNow(4);
    advance(2);
    auto* bar = Find("GarageCanvas/Stats/Speed")->GetComponent<game::filled>();
    auto* fill = Find("GarageCanvas/Stats/Speed/Fill")->GetComponent<engine::Image>();
    EXPECT_EQ(bar->endpoint, 88.f);
    // The endpoint is a percentage: 88 fills 0.88 of the image once the two seconds are over.
    EXPECT_NEAR(fill->fillAmount(), 0.88f, 0.02f);
    // Leaving the garage has to empty the bar without the test advancing any time.
    Tap("GarageCanvas/Home");
    EXPECT_EQ(fill->fillAmount(), 0.f);
}

TEST_F(GarageTest, TheLevelListHidesTheGarageAndItsButtons) {
    OpenGarage();
    Tap("GarageCanvas/Play");
    EXPECT_TRUE(Shown("LevelSelectionCanvas"));
    EXPECT_FALSE(Shown("GarageCanvas"));
    // Being hidden is not enough; the button must not react either.
    EXPECT_FALSE(Operable("GarageCanvas/Buy"));
    Tap("LevelSelectionCanvas/Back");
    EXPECT_TRUE(Shown("GarageCanvas"));
}

TEST_F(GarageTest, ALockedVehicleIsPlayedOnlyOnItsTestDrive) {
    OpenGarage();
    Tap("GarageCanvas/Browse/Next");
    Tap("GarageCanvas/Browse/Next");
    ASSERT_EQ(PrefsManager::GetSelectedPlayerValue(), 2);
    // Without an ad component the test drive's video never plays.
    while (game::Tw_AdsCall* real = game::Tw_AdsCall::Find()) {
        engine().Destroy(real->gameObject());
        step();
    }
    Tap("GarageCanvas/TestDrive");
    EXPECT_EQ(game::VehicleChoice::testDrive(), -1);

    // Created only after the loop above, which would have destroyed it as well.
    auto* ads = engine::GameObject::Create("Ads")->AddComponent<gameplaytest::RecordingAds>();
    Tap("GarageCanvas/TestDrive");
    ASSERT_TRUE(ads->pendingReward);
    ads->pendingReward();
    EXPECT_EQ(game::VehicleChoice::testDrive(), 2);
    EXPECT_TRUE(Shown("GarageCanvas/Play"));
    // The drive opens Play but does not make the vehicle owned.
    EXPECT_EQ(PrefsManager::GetPlayerState(2), 0);
    // Back in the menu the test drive is over.
    LoadMenu();
    EXPECT_EQ(game::VehicleChoice::testDrive(), -1);
}

TEST_F(GarageTest, AnUnknownReturnCodeOpensTheMainMenu) {
    // This saved code decides which screen LoadMenu() ends on: 2 gives the level list, and an
    // unknown one such as 5 falls back to the main menu with a log entry.
    PrefsManager::SetMoveFromChracterSlection(5);
    LoadMenu();
    EXPECT_TRUE(Shown("MenuCanvas"));
    EXPECT_FALSE(Shown("GarageCanvas"));
    EXPECT_TRUE(log.Contains("Unknown return code"));
    PrefsManager::SetMoveFromChracterSlection(2);
    LoadMenu();
    EXPECT_TRUE(Shown("LevelSelectionCanvas"));
}

}  // namespace
