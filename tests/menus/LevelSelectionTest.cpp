/*
 * Checks the way from the level list into the game scene, and the menu's fake loading bar. Opening
 * the list turns saved progress into locks on level sets and single levels; picking a level or
 * free mode stores the choice and starts a delayed scene load. The advertising tests create a
 * recording ad object before the menu is loaded, keep it across scene loads, and compare its call
 * counts on either side of a deadline.
 */
#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "game/missions/LevelSelection.h"
#include "game/missions/LoadingScreen.h"
#include "game/progress/PrefsManager.h"
#include "gameplay/RecordingAds.h"
#include "menus/MenuFixture.h"

namespace {

using game::PrefsManager;

class LevelSelectionTest : public menutest::MenuTest {
protected:
    // Return code 2 makes the menu open straight on the level list. Progress is best saved before
    // this call, since the locks are worked out as the list opens.
    void OpenLevelList() {
        PrefsManager::SetMoveFromChracterSlection(2);
        LoadMenu();
        ASSERT_TRUE(Shown("LevelSelectionCanvas/Modes"));
    }
};

TEST_F(LevelSelectionTest, TheSnowAndDesertSetsOpenAfterTwentyAndTenCityLevels) {
    struct Case {
        int unlocked;
        bool desert, snow;
    };
    // The saved number is the highest open level, one more than those finished: 10 means nine are
    // done and the desert stays shut, while 11 opens it. 20 and 21 do the same for the snow set.
    for (const Case c : {Case{10, false, false}, Case{11, true, false}, Case{20, true, false},
                         Case{21, true, true}}) {
        SCOPED_TRACE(c.unlocked);
        PrefsManager::SetLevelLocking(c.unlocked);
        OpenLevelList();
        EXPECT_EQ(Shown("LevelSelectionCanvas/Modes/Desert/Lock"), !c.desert);
        EXPECT_EQ(Shown("LevelSelectionCanvas/Modes/Snow/Lock"), !c.snow);
        EXPECT_EQ(Operable("LevelSelectionCanvas/Modes/Desert"), c.desert);
        EXPECT_EQ(Operable("LevelSelectionCanvas/Modes/Snow"), c.snow);
    }
}

TEST_F(LevelSelectionTest, ASetShowsOnlyItsOwnPanelWithItsLocks) {
    PrefsManager::SetLevelLocking(21);
    // Opens desert levels 1 to 3, so the levels 3 and 4 checked below lie on either side of the
    // limit.
    PrefsManager::SetDesertLevelLocking(3);
    OpenLevelList();
    Tap("LevelSelectionCanvas/Modes/Desert");
    EXPECT_EQ(PrefsManager::GetLevelMode(), 2);
    EXPECT_EQ(PrefsManager::GetGameMode(), "challange");
    EXPECT_TRUE(Shown("LevelSelectionCanvas/Levels_Desert"));
    EXPECT_FALSE(Shown("LevelSelectionCanvas/Levels_City"));
    EXPECT_FALSE(Shown("LevelSelectionCanvas/Levels_Snow"));
    EXPECT_TRUE(Operable("LevelSelectionCanvas/Levels_Desert/Level_3"));
    EXPECT_FALSE(Shown("LevelSelectionCanvas/Levels_Desert/Level_3/Lock"));
    EXPECT_FALSE(Operable("LevelSelectionCanvas/Levels_Desert/Level_4"));
    EXPECT_TRUE(Shown("LevelSelectionCanvas/Levels_Desert/Level_4/Lock"));

    // The same buttons close again for a set that has not reached them.
    Tap("LevelSelectionCanvas/Levels_Desert/Back");
    Tap("LevelSelectionCanvas/Modes/Snow");
    EXPECT_TRUE(Operable("LevelSelectionCanvas/Levels_Snow/Level_1"));
    EXPECT_FALSE(Operable("LevelSelectionCanvas/Levels_Snow/Level_2"));
    // A mode beyond the three is ignored.
    Find("LevelSelectionCanvas")->GetComponent<game::LevelSelection>()->ChallangeMode(3);
    EXPECT_EQ(PrefsManager::GetLevelMode(), 1);
}

TEST_F(LevelSelectionTest, ADoubleTapLoadsOnceAndKeepsTheFirstLevel) {
    OpenLevelList();
    Tap("LevelSelectionCanvas/Modes/City");
    PrefsManager::SetLevelLocking(2);
    // The panel was already open when the progress changed. Switching it off and on makes it work
    // out its locks again, so that Level_2 can be tapped.
    Find("LevelSelectionCanvas/Levels_City")->SetActive(false);
    Find("LevelSelectionCanvas/Levels_City")->SetActive(true);
    Tap("LevelSelectionCanvas/Levels_City/Level_1");
    EXPECT_TRUE(Shown("LoadingCanvas/Loading"));
    // The first load is still pending, so this tap must be refused before it stores its level;
    // otherwise level 2 would be the one saved.
    Tap("LevelSelectionCanvas/Levels_City/Level_2");
    EXPECT_EQ(PrefsManager::GetCurrentLevel(), 1);
    EXPECT_TRUE(log.Contains("a scene is already loading"));
    advance(4);
    EXPECT_EQ(engine().activeScene().name, "GamePlay");
}

TEST_F(LevelSelectionTest, FreeModeStoresFreeAndAsksForTheOpenWorldInterstitialThreeSecondsOn) {
    auto* ads = engine::GameObject::Create("Ads")->AddComponent<gameplaytest::RecordingAds>();
    // Without this the object would be lost when the menu scene loads.
    engine().DontDestroyOnLoad(ads->gameObject());
    OpenLevelList();
    Tap("LevelSelectionCanvas/Modes/Free");
    EXPECT_EQ(PrefsManager::GetGameMode(), "free");
    advance(2.9);
    EXPECT_EQ(ads->Count("showInterstitialAD:OpenWorld"), 0);
    advance(0.2);
    EXPECT_EQ(ads->Count("showInterstitialAD:OpenWorld"), 1);
    // The interstitial comes while the menu scene is still active; by 4.1 seconds the game scene
    // has replaced it.
    EXPECT_EQ(engine().activeScene().name, "MenuScene");
    advance(1);
    EXPECT_EQ(engine().activeScene().name, "GamePlay");
}

TEST_F(LevelSelectionTest, TheFakeLoadingBarShowsItsInterstitialOnceAndClosesWhenFull) {
    auto* ads = engine::GameObject::Create("Ads")->AddComponent<gameplaytest::RecordingAds>();
    engine().DontDestroyOnLoad(ads->gameObject());
    LoadMenu();
    Tap("MenuCanvas/Play");
    ASSERT_TRUE(Shown("MenuCanvas/FakeLoading"));
    EXPECT_EQ(ads->Count("showBigBannerAD"), 1);
    advance(3.2);
    EXPECT_EQ(ads->Count("showInterstitialAD:MenuFakeLoading"), 0);
    // The request falls between 3.2 and 3.4 seconds, and the bar is closed by 5.1.
    advance(0.2);
    EXPECT_EQ(ads->Count("showInterstitialAD:MenuFakeLoading"), 1);
    EXPECT_EQ(PrefsManager::GetInterInt(), 1);
    advance(1.7);
    EXPECT_FALSE(Shown("MenuCanvas/FakeLoading"));
    EXPECT_EQ(ads->Count("showInterstitialAD:MenuFakeLoading"), 1);
}

TEST_F(LevelSelectionTest, AFakeLoadingBarCutShortTakesItsBigBannerAway) {
    auto* ads = engine::GameObject::Create("Ads")->AddComponent<gameplaytest::RecordingAds>();
    engine().DontDestroyOnLoad(ads->gameObject());
    LoadMenu();
    Tap("MenuCanvas/Play");
    advance(1);
    // Taken as a baseline, because these calls may already have been made before the bar is cut
    // short.
    const int hidden = ads->Count("hideBigBanner"), small = ads->Count("showBanner1");
    // Free mode taken at once opens the garage, which hides the menu and the bar with it.
    Tap("MenuCanvas/ModeSelection/Free");
    ASSERT_FALSE(Shown("MenuCanvas/FakeLoading"));
    EXPECT_EQ(ads->Count("hideBigBanner"), hidden + 1);
    EXPECT_EQ(ads->Count("showBanner1"), small + 1);
    // Runs well past the 3.4 seconds by which a bar left open would have asked for its
    // interstitial, and shows that the big banner is not hidden a second time.
    advance(5);
    EXPECT_EQ(ads->Count("showInterstitialAD:MenuFakeLoading"), 0);
    EXPECT_EQ(ads->Count("hideBigBanner"), hidden + 1);
}

}  // namespace
