/*
 * Loads the game scene and checks what its HUD does to panels, time scale, sound volume and ad
 * calls. HideGamePlay() and ShowGamePlay() are tested as a pair: the first takes panels off,
 * silences the sound and raises IsRewardedPanelOff, the second rebuilds the panels from TpsStatus
 * and the mission record and undoes the other two. The interstitial tests follow one saved number,
 * read through GetInterInt(), which decides whether a request goes out. Tests that depend on saved
 * preferences set them before loading, because the HUD acts on them as soon as it is enabled.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/gameplay/JoystickRecenter.h"
#include "game/missions/MissionProperty.h"
#include "gameplay/GamePlayFixture.h"
#include "packages/tps/Joystick.h"

namespace gameplaytest {
namespace {

using game::PlayerStatus;
namespace path = content::hudpath;

class HudCoreTest : public GamePlayTest {
protected:
    packages::Joystick& joystick() {
        return *HudWidget(path::Joystick)->GetComponent<packages::Joystick>();
    }

    // A running (or merely offered) mission of the given kind.
    void OfferMission(bool running, bool checkPoint, bool shooting) {
        // Only the record is wanted: kept inactive, the mission does not start its own run.
        engine::GameObject* go = engine::GameObject::Create("Mission");
        go->SetActive(false);
        auto* mission = go->AddComponent<game::MissionProperty>();
        mission->IsCheckPoint = checkPoint;
        mission->IsShootingLvl = shooting;
        // ShowGamePlay() needs both values: the record tells which bar belongs to the mission, the
        // flag whether it is running. Calling this again replaces the record and leaves the
        // earlier object inactive in the scene.
        missions().currentProperty = mission;
        missions().IsMissionTime = running;
    }

    // Switches the panels on before a hide, so that one found hidden afterwards was hidden by the
    // call and not by the scene's default. The heli, train and wheel panels are included to show
    // what HideGamePlay() leaves alone.
    void ShowEverything() {
        for (const char* p :
             {path::TpsControls, path::CarControle, path::BoatControles, path::BikeControles,
              path::HeliCanvas, path::TrainControles, path::WheelControles, path::MissionTimer,
              path::Checkpointmissionbar, path::MissionBarForShooting, path::Map,
              path::HudNavigation, path::CharacterSwitchBtn, path::AnimalSwitchBtn})
            HudWidget(p)->SetActive(true);
    }
};

TEST_F(HudCoreTest, HideGamePlayTakesThePlayControlsOffAndLeavesTheWorldRunningSilently) {
    LoadAndSettle();
    ShowEverything();
    // Starts from a stopped clock, so the 1 read below must have been set by HideGamePlay().
    engine::Time::SetTimeScale(0);

    hud().HideGamePlay();

    for (const char* p :
         {path::TpsControls, path::CarControle, path::BoatControles, path::BikeControles,
          path::MissionTimer, path::Checkpointmissionbar, path::MissionBarForShooting, path::Map,
          path::HudNavigation, path::CharacterSwitchBtn, path::AnimalSwitchBtn})
        EXPECT_FALSE(Shown(p)) << p;
    for (const char* p : {path::HeliCanvas, path::TrainControles, path::WheelControles})
        EXPECT_TRUE(Shown(p)) << p;
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(engine::AudioListener::volume(), 0.f);
    EXPECT_TRUE(manager().IsRewardedPanelOff);
}

TEST_F(HudCoreTest, TheJoystickLetsGoWhenAPanelAppears) {
    LoadAndSettle();
    joystick().SetInput({0.8f, 0.3f});
    hud().OnAnyPannelAppear();
    EXPECT_EQ(joystick().Direction().sqrMagnitude(), 0.f);

    // Only while it is enabled.
    joystick().SetInput({0.8f, 0.3f});
    // The same call with JoystickRecenter disabled leaves the stick pushed, so letting go depends
    // on this component.
    HudWidget(path::Joystick)->GetComponent<game::JoystickRecenter>()->SetEnabled(false);
    hud().OnAnyPannelAppear();
    EXPECT_GT(joystick().Direction().sqrMagnitude(), 0.f);
}

// One loaded scene serves all seven modes, so each round first returns the HUD to the hidden
// state. For Heli, Trainmode and WheelMode the four expected flags are false: ShowGamePlay()
// brings up no panel for them.
TEST_F(HudCoreTest, ShowGamePlayRebuildsTheControlsOfTheCurrentMode) {
    struct Case {
        PlayerStatus mode;
        bool onFoot, car, boat, bike;
    };
    const Case cases[] = {
        {PlayerStatus::ThirdPerson, true, false, false, false},
        {PlayerStatus::CarDriving, false, true, false, false},
        {PlayerStatus::Boatmode, false, false, true, false},
        {PlayerStatus::BikeDriving, false, false, false, true},
        {PlayerStatus::Heli, false, false, false, false},
        {PlayerStatus::Trainmode, false, false, false, false},
        {PlayerStatus::WheelMode, false, false, false, false},
    };
    LoadAndSettle();
    auto* carGroup = HudWidget(path::CarControle)->GetComponent<engine::CanvasGroup>();
    for (const Case& c : cases) {
        SCOPED_TRACE(game::NameOf(c.mode));
        hud().HideGamePlay();
        // Whatever the vehicle panels showed before stays as it was.
        HudWidget(path::HeliCanvas)->SetActive(c.mode == PlayerStatus::Heli);
        // These two get the same values in each round. In Trainmode the train panel must therefore
        // stay hidden, and in ThirdPerson the wheel panel must stay visible.
        HudWidget(path::TrainControles)->SetActive(false);
        HudWidget(path::WheelControles)->SetActive(true);
        // An active car panel could still be faded out, so in CarDriving the alpha must come back
        // to 1 too.
        carGroup->SetAlpha(0);
        manager().TpsStatus = c.mode;
        // Set after HideGamePlay(), which puts the scale back to 1 and would overwrite an earlier
        // zero.
        engine::Time::SetTimeScale(0);

        hud().ShowGamePlay();

        EXPECT_EQ(Shown(path::TpsControls), c.onFoot);
        EXPECT_EQ(Shown(path::CarControle), c.car);
        EXPECT_EQ(Shown(path::BoatControles), c.boat);
        EXPECT_EQ(Shown(path::BikeControles), c.bike);
        if (c.car) {
            EXPECT_EQ(carGroup->alpha(), 1.f);
        }
        EXPECT_EQ(Shown(path::HeliCanvas), c.mode == PlayerStatus::Heli);
        EXPECT_FALSE(Shown(path::TrainControles));
        EXPECT_TRUE(Shown(path::WheelControles));
        EXPECT_TRUE(Shown(path::Map));
        EXPECT_TRUE(Shown(path::HudNavigation));
        EXPECT_EQ(engine::Time::timeScale(), 1.f);
        EXPECT_EQ(engine::AudioListener::volume(), 1.f);
        EXPECT_FALSE(manager().IsRewardedPanelOff);
    }
}

// The timer needs a running mission of the checkpoint or shooting kind, and each kind adds its own
// bar. The mega-ramp row runs with neither flag and gets no timer; the offered row has the
// checkpoint flag but IsMissionTime false, so it shows nothing.
TEST_F(HudCoreTest, ShowGamePlayShowsTheBarsOfTheRunningMissionOnly) {
    struct Case {
        const char* what;
        bool running, checkPoint, shooting;
        bool timer, checkPointBar, shootingBar;
    };
    const Case cases[] = {
        {"checkpoint mission", true, true, false, true, true, false},
        {"shooting mission", true, false, true, true, false, true},
        {"mega-ramp mission", true, false, false, false, false, false},
        {"checkpoint mission only offered", false, true, false, false, false, false},
    };
    LoadAndSettle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hud().HideGamePlay();
        OfferMission(c.running, c.checkPoint, c.shooting);
        hud().ShowGamePlay();
        EXPECT_EQ(Shown(path::MissionTimer), c.timer);
        EXPECT_EQ(Shown(path::Checkpointmissionbar), c.checkPointBar);
        EXPECT_EQ(Shown(path::MissionBarForShooting), c.shootingBar);
        EXPECT_TRUE(Shown(path::TpsControls));
    }
}

// Uses Load() instead of LoadAndSettle(), since the time is counted from creation. The checks at
// 2.9 and 3.1 seconds enclose the moment the cover lifts.
TEST_F(HudCoreTest, CoverLiftsThreeSecondsAfterTheHudIsCreated) {
    Load();
    EXPECT_TRUE(Shown(path::BlankImage));
    advance(2.9);
    EXPECT_TRUE(Shown(path::BlankImage));
    advance(0.2);
    EXPECT_FALSE(Shown(path::BlankImage));
}

// With 1 saved, four calls are expected; with 5, the mark of a pending request, loadInterstitialAD
// is missing. Comparing whole vectors checks the order as well.
TEST_F(HudCoreTest, EnablingTheHudSetsUpBannersAndAnInterstitialUnlessTheStartupOneIsPending) {
    for (int loadInt : {1, 5}) {
        SCOPED_TRACE(loadInt);
        FreshInstall();
        // The previous facade is removed and given a step before the new one is added. The new one
        // must exist before Load(), or the calls made on enabling would not be recorded.
        RemoveAds();
        step();
        RecordingAds& ads = AddAds();
        game::PrefsManager::SetInterInt(loadInt);
        engine::AudioListener::SetVolume(0.2f);
        Load();
        std::vector<std::string> expected{"hideBigBanner", "showBanner1", "showBanner2"};
        if (loadInt != 5) expected.push_back("loadInterstitialAD");
        EXPECT_EQ(ads.calls, expected);
        EXPECT_EQ(engine::AudioListener::volume(), 1.f);
    }
}

TEST_F(HudCoreTest, WithoutAnAdFacadeTheInterstitialCallsAreSkipped) {
    game::PrefsManager::SetInterInt(5);
    LoadAndSettle();
    RemoveAds();
    hud().ShowInter("Pause");
    // Longer than the two seconds after which ShowInter() normally requests the next ad, so the
    // delayed part is covered too.
    advance(2.5);
    EXPECT_EQ(game::PrefsManager::GetInterInt(), 5);
}

TEST_F(HudCoreTest, LoadIntProtocol) {
    RecordingAds& ads = AddAds();
    // The splash requested one and marked it pending.
    game::PrefsManager::SetInterInt(5);
    LoadAndSettle();
    // Drops the calls made while loading, so the list holds just what the interstitial methods do.
    ads.calls.clear();

    hud().LoadInter();
    level().LoadInter();
    EXPECT_TRUE(ads.calls.empty());

    hud().ShowInter("Pause");
    EXPECT_EQ(ads.calls, std::vector<std::string>{"showInterstitialAD:Pause"});
    EXPECT_EQ(game::PrefsManager::GetInterInt(), 1);
    advance(1.9);
    EXPECT_EQ(ads.Count("loadInterstitialAD"), 0);
    advance(0.2);
    EXPECT_EQ(ads.Count("loadInterstitialAD"), 1);

    // The delayed request does not leave the number at 5, so a further LoadInter() goes out again.
    level().LoadInter();
    EXPECT_EQ(ads.Count("loadInterstitialAD"), 2);
}

}  // namespace
}  // namespace gameplaytest
