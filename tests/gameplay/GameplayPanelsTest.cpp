/*
 * Drives the HUD panels through their buttons and handlers and checks what follows: visible
 * panels, time scale, sound, saved progress, ad requests and scene changes. Most tests load the
 * scene, set flags to the opposite of the expected result, trigger one handler and then advance
 * the clock to just before and just after a delay. The recording ad component keeps its calls in
 * order, so it is cleared shortly before the action under test. The last group runs the sound
 * manager without the gameplay scene and covers its lifetime, its wipe of saved progress and its
 * two audio sources.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/gameplay/SoundContent.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/menus/SoundManager.h"
#include "game/missions/CounDownFormission.h"
#include "game/missions/LevelCompleteScript.h"
#include "game/missions/MoneyCounterAdd.h"
#include "game/missions/StatsUpdater.h"
#include "game/missions/MissionProperty.h"
#include "game/missions/TimeController.h"
#include "gameplay/GamePlayFixture.h"
#include "packages/tps/ThirdPersonCamera.h"
#include "sdk/analytics/DesignAnalytics.h"

namespace gameplaytest {
namespace {

using engine::GameObject;
using game::PlayerStatus;
using game::PrefsManager;
using game::SoundManager;
namespace path = content::hudpath;

// Adds a menu scene and a sound manager to the gameplay fixture, since these tests leave the level
// and listen to what is played.
class GameplayPanelsTest : public GamePlayTest {
protected:
    // The base set-up resets the static state and registers the gameplay scene, so it has to run
    // before the additions below.
    void SetUp() override {
        GamePlayTest::SetUp();
        // A stand-in menu at build index 1, so leaving the level has somewhere to go.
        engine().RegisterScene("MenuScene", 1, [] { GameObject::Create("MenuCanvas"); });
        content::BuildSoundManager();
    }

    SoundManager& sound() { return *SoundManager::Instance; }
    engine::AudioSource& music() { return *sound().musicSource(); }
    engine::AudioSource& effects() { return *sound().effectsSource(); }

    // Goes through the button's Click, whereas the fixture's TapButton invokes onClick directly. A
    // failed ASSERT_TRUE leaves just this helper; the calling test carries on.
    void Tap(std::string_view hudPath) {
        GameObject* go = HudWidget(hudPath);
        ASSERT_TRUE(go) << hudPath;
        go->GetComponent<engine::Button>()->Click();
    }

    // The running mission: a record kept inactive, so it does not start its own run.
    game::MissionProperty& RunMission(bool checkPoint) {
        GameObject* go = GameObject::Create("TestMission");
        go->SetActive(false);
        auto* mission = go->AddComponent<game::MissionProperty>();
        mission->IsCheckPoint = checkPoint;
        // A checkpoint mission is also appended to the mission list, behind the ones the scene
        // already has; other missions are known through currentProperty alone.
        if (checkPoint) missions().CheckPointMission.push_back(mission);
        missions().currentProperty = mission;
        missions().IsMissionTime = true;
        return *mission;
    }

    // Counts what the recorder holds so far, not what was added lately. To measure one step, take
    // the count before and after and compare; a record without a status reads as an empty string
    // and does not match a named one.
    int Progressions(const char* status) {
        int n = 0;
        for (const auto& r : sdk::analytics::DesignAnalytics::Instance().recorder().records())
            if (r.type == "progression" && r.fields.value("status", "") == status) ++n;
        return n;
    }
};

// Pausing here does not stop time. The world is silenced through the listener volume and the
// current car is brought to rest, while the time scale stays at 1; resuming brings back the sound
// and the controls.
TEST_F(GameplayPanelsTest, PauseKeepsTheWorldRunningSilentWithTheCarStoppedAndResumeRestores) {
    RecordingAds& ads = AddAds();
    LoadAndSettle();
    // A bare rigid body is enough for a car here. It gets both linear and angular speed, so that a
    // pause which clears just one of them is noticed.
    GameObject* car = GameObject::Create("Car");
    auto* body = car->AddComponent<engine::Rigidbody>();
    body->SetVelocity({0, 0, 12});
    body->SetAngularVelocity({0, 1, 0});
    manager().CurrentCar = car;
    // Loading the scene may already have asked for ads; after clearing, the exact comparison below
    // covers the pause alone.
    ads.calls.clear();

    Tap(path::PauseButton);

    EXPECT_TRUE(Shown(path::Pause));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(engine::AudioListener::volume(), 0.f);
    EXPECT_EQ(body->velocity(), engine::Vector3::zero());
    EXPECT_EQ(body->angularVelocity(), engine::Vector3::zero());
    EXPECT_FALSE(Shown(path::TpsControls));
    EXPECT_TRUE(manager().IsRewardedPanelOff);
    // The open panel carries the medium banner in place of the first small one.
    EXPECT_EQ(ads.calls,
              (std::vector<std::string>{"showInterstitialAD:Pause", "showBigBannerAD", "hideBanner1"}));
    // The click sound is started on the effects source even though the listener volume is already
    // 0.
    EXPECT_EQ(effects().clip, sound().click);
    EXPECT_TRUE(effects().isPlaying());

    Tap("Screens/Pause/ResumeButton");

    EXPECT_FALSE(Shown(path::Pause));
    EXPECT_TRUE(Shown(path::TpsControls));
    EXPECT_EQ(engine::AudioListener::volume(), 1.f);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(manager().IsRewardedPanelOff);
}

// Finishing the newest unlocked level opens the next one, in the counter that belongs to the level
// set. Level 3 with 3 unlocked gives 4, while replaying level 2 with 5 unlocked leaves 5. Set 1
// moves the snow counter instead, and set 2 moves neither. The open world changes no counter and
// reports nothing.
TEST_F(GameplayPanelsTest, LevelCompleteUnlocksByLevelSetAndReportsOutsideTheOpenWorld) {
    struct Case {
        const char* gameMode;
        int levelMode, level, unlocked, snowUnlocked;
        int wantUnlocked, wantSnowUnlocked;
        const char* logLine;  // the second log line, or none
        bool reported;
    };
    const Case cases[] = {
        {"challange", 0, 3, 3, 1, 4, 1, "TW >>FirstMode3 4", true},
        {"challange", 0, 2, 5, 1, 5, 1, "TW >>FirstMode2 5", true},
        {"challange", 1, 4, 1, 4, 1, 5, "TW >>SnowMode4 5", true},
        {"challange", 2, 6, 6, 6, 6, 6, nullptr, true},
        {"free", 0, 7, 7, 7, 7, 7, nullptr, false},
    };
    LoadAndSettle();
    // The HUD's own rule; the completion screen on the panel unlocks by its own.
    HudWidget(path::Complete)->GetComponent<game::LevelCompleteScript>()->SetEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gameMode) + " set " + std::to_string(c.levelMode));
        // The panel is still open from the previous case; hiding it makes the check below prove
        // that this call opened it.
        HudWidget(path::Complete)->SetActive(false);
        PrefsManager::SetGameMode(c.gameMode);
        PrefsManager::SetLevelMode(c.levelMode);
        PrefsManager::SetCurrentLevel(c.level);
        PrefsManager::SetLevelLocking(c.unlocked);
        PrefsManager::SetSnowLevelLocking(c.snowUnlocked);
        log.Clear();
        // Reports pile up over the cases, so the check further down uses the difference from this
        // count.
        const int reportsBefore = Progressions("Complete");

        hud().ShowComplete();

        EXPECT_TRUE(Shown(path::Complete));
        EXPECT_FALSE(Shown(path::TpsControls));
        EXPECT_EQ(PrefsManager::GetLevelLocking(), c.wantUnlocked);
        EXPECT_EQ(PrefsManager::GetSnowLevelLocking(), c.wantSnowUnlocked);
        if (c.logLine) {
            // Two log lines name the level, for instance as "Mode3 "; the table spells out the
            // second. The trailing space keeps level 3 from matching a longer number such as 30.
            EXPECT_EQ(log.Count("Mode" + std::to_string(c.level) + " "), 2);
            EXPECT_TRUE(log.Contains(c.logLine));
        } else {
            EXPECT_EQ(log.Count("Mode"), 0);
        }
        EXPECT_EQ(Progressions("Complete") - reportsBefore, c.reported ? 1 : 0);
        EXPECT_EQ(music().clip, sound().LevelComplete);
        // The result tune must play once, so looping has to be switched off along with the change
        // of clip.
        EXPECT_FALSE(music().loop);
    }

    // Failing pauses the world only until the controls are hidden.
    music().loop = true;
    // Looping was switched on again just before, so the check below shows that failing turns it
    // off by itself.
    hud().ShowFail();
    EXPECT_TRUE(Shown(path::Fail));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(music().clip, sound().levelFail);
    EXPECT_FALSE(music().loop);
    EXPECT_EQ(Progressions("Fail"), 1);
    // The level start was reported when the HUD started.
    EXPECT_EQ(Progressions("Start"), 1);
}

// Leaves both unlock rules active, unlike the previous test. The first one raises the counter from
// 3 to 4; for the second, level 3 then lies below the unlocked 4, the case in which the counter
// stays. Without that condition one completion would open two levels.
TEST_F(GameplayPanelsTest, ResultPanelsCountTheCoinsShowStatsAndTheCompletionUnlocksOnce) {
    PrefsManager::SetGameMode("challange");
    PrefsManager::SetLevelMode(0);
    PrefsManager::SetCurrentLevel(3);
    PrefsManager::SetLevelLocking(3);
    PrefsManager::SetCoinsValue(1000);
    LoadAndSettle();
    GameObject* complete = HudWidget(path::Complete);
    auto* counter = complete->GetComponent<game::MoneyCounterAdd>();
    ASSERT_TRUE(complete->GetComponent<game::LevelCompleteScript>() && counter);
    EXPECT_FALSE(counter->isFail);

    hud().ShowComplete();
    // The screen and the HUD both apply the unlock rule; the counter goes up once.
    EXPECT_EQ(PrefsManager::GetLevelLocking(), 4);
    auto* stats = complete->GetComponentInChildren<game::StatsUpdater>();
    ASSERT_TRUE(stats);
    EXPECT_FALSE(stats->maxHpText->text.empty());
    // Read straight after the panel opens, before the clock has been advanced for the count.
    EXPECT_EQ(complete->GetComponent<game::LevelCompleteScript>()->allcoin->text, "1000");
    // Each step waits at least a frame, so the count runs a little past 33 × rate.
    advance(0.5 + 33 * 1.5 * counter->rate);
    EXPECT_TRUE(counter->AllButton->activeSelf());
    EXPECT_EQ(counter->rewradMoneyText.at(1)->text, "1000");
    // When the count ends the world is frozen, and the buttons are already available by then.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);

    // Undoes the freeze left by the finished count, so the failure panel starts from normal time.
    engine::Time::SetTimeScale(1);
    GameObject* fail = HudWidget(path::Fail);
    auto* failCounter = fail->GetComponent<game::MoneyCounterAdd>();
    ASSERT_TRUE(failCounter && fail->GetComponentInChildren<game::StatsUpdater>(true));
    EXPECT_TRUE(failCounter->isFail);
    hud().ShowFail();
    // On the failure panel the counter runs with isFail set, which turns the earnings into a
    // deduction: the penalty constant with a minus sign.
    EXPECT_EQ(failCounter->earned(), -game::MoneyCounterAdd::kFailPenalty);
}

// Next normally raises the current level and loads the same scene again, here from level 3 to 4.
// From the last level it goes to the scene at the build index before this one, which is the menu
// registered in the set-up.
TEST_F(GameplayPanelsTest, NextReloadsTheLevelSceneUntilTheLastLevelThenGoesBackOneScene) {
    PrefsManager::SetCurrentLevel(3);
    LoadAndSettle();
    // The scene name is the same before and after a reload. This reference turns false once the
    // old HUD is destroyed, and that is what proves the scene was really rebuilt.
    engine::Ref<game::UiManagerObject> first = &hud();
    hud().LevelCompleteNow();
    Tap("Screens/Complete/NextButton");
    EXPECT_TRUE(Shown(path::Loading));
    EXPECT_EQ(PrefsManager::GetCurrentLevel(), 4);
    step(4);
    EXPECT_FALSE(first);
    EXPECT_EQ(engine().activeScene().name, content::kGamePlayScene);

    // Moves straight to the end of the level range instead of playing through it. The HUD accessor
    // now yields the instance of the reloaded scene.
    PrefsManager::SetCurrentLevel(hud().TotalLevels - 1);
    hud().Next();
    step(4);
    EXPECT_EQ(engine().activeScene().name, "MenuScene");
    EXPECT_EQ(PrefsManager::GetCurrentLevel(), 10);
}

// Leaving the level must not wait for an ad. The scene changes first and the interstitial follows
// after a fixed delay, about 5 s for a restart and 4 s for going home, so the request has to
// survive the destruction of the HUD that made it.
TEST_F(GameplayPanelsTest, RestartAndHomeLoadAtOnceAndAskForTheirInterstitialLater) {
    // This ad component is marked to persist across scene loads, so its call list still exists
    // when the delayed request arrives.
    RecordingAds& ads = AddAds();
    LoadAndSettle();
    engine::Ref<game::UiManagerObject> first = &hud();
    hud().ShowLevelFailNow();
    ads.calls.clear();

    Tap("Screens/Fail/RestartButton");
    EXPECT_TRUE(Shown(path::Loading));
    EXPECT_EQ(engine::AudioListener::volume(), 0.f);
    step();
    // The scene is new within the frame; the ad is asked for 5 s after the tap, by a task
    // that outlived the old HUD.
    EXPECT_FALSE(first);
    ASSERT_TRUE(game::UiManagerObject::instance);
    EXPECT_EQ(engine().activeScene().name, content::kGamePlayScene);
    // Together with the single frame above this stays just short of 5 s after the tap; the next
    // 0.3 s crosses it. Checking both sides catches an ad that comes too early as well as one that
    // never comes.
    advance(4.8);
    EXPECT_EQ(ads.Count("showInterstitialAD:Restart"), 0);
    advance(0.3);
    EXPECT_EQ(ads.Count("showInterstitialAD:Restart"), 1);
    EXPECT_EQ(PrefsManager::GetInterInt(), 1);
    // And its reload 2 s after the show.
    const int loads = ads.Count("loadInterstitialAD");
    advance(2.1);
    EXPECT_EQ(ads.Count("loadInterstitialAD"), loads + 1);

    // Starts from a value other than 0; otherwise the reset done by the Home button could not be
    // seen.
    PrefsManager::SetMoveFromChracterSlection(1);
    hud().ShowPause();
    Tap("Screens/Pause/HomeButton");
    EXPECT_EQ(PrefsManager::GetMoveFromChracterSlection(), 0.f);
    step();
    EXPECT_EQ(engine().activeScene().name, "MenuScene");
    // The same bracketing as for the restart, this time around a delay of 4 s.
    advance(3.8);
    EXPECT_EQ(ads.Count("showInterstitialAD:Home"), 0);
    advance(0.3);
    EXPECT_EQ(ads.Count("showInterstitialAD:Home"), 1);
    // The sound manager came along.
    EXPECT_TRUE(SoundManager::Instance);
}

// Passing and failing share one timeline. The overlay is still up at 3.9 s and gone at 4.1 s, when
// the mission object is switched off and the ad is requested; the cars, mission triggers and
// walking controls are back at 5.1 s. The two results differ in the overlay, the progress counters
// and the completion log line.
TEST_F(GameplayPanelsTest, MissionResultsEndFourSecondsLaterAndGiveTheWorldBackASecondAfter) {
    struct Case {
        const char* what;
        bool passed;
        const char* overlay;
    };
    const Case cases[] = {
        {"passed", true, path::MissionPassed},
        {"wasted", false, path::MissionWastedPanel},
    };
    RecordingAds& ads = AddAds();
    LoadAndSettle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::MissionProperty& mission = RunMission(true);
        // Different starting values keep the two counters apart. A pass takes them from 2 to 3 and
        // from 1 to 2; a failure leaves both as they are.
        PrefsManager::SetCurrentMegaRampMission(2);
        PrefsManager::SetCurrentCheckPointMission(1);
        game::TimeController::Instance->UpdateTimer(60);
        HudWidget(path::Checkpointmissionbar)->SetActive(true);
        // These values are the reverse of what must hold at the end, so the checks below cannot
        // succeed on leftovers from the load or from the previous case.
        manager().AllCars->SetActive(false);
        hud().IsActivate = true;
        music().loop = false;
        ads.calls.clear();
        log.Clear();

        if (c.passed)
            hud().MissionPassedCall();
        else
            hud().MissionWasted();

        EXPECT_TRUE(Shown(c.overlay));
        EXPECT_FALSE(Shown(path::Checkpointmissionbar));
        EXPECT_FALSE(Shown(path::TpsControls));
        EXPECT_EQ(PrefsManager::GetCurrentMegaRampMission(), c.passed ? 3 : 2);
        EXPECT_EQ(PrefsManager::GetCurrentCheckPointMission(), c.passed ? 2 : 1);
        // The log line carries the object name given by RunMission and is expected after a pass
        // alone.
        EXPECT_EQ(log.Contains("TestMission :Complete"), c.passed);
        // Either result stops the clock, and with it the mission time.
        EXPECT_FALSE(game::TimeController::Instance->StartTimer);
        EXPECT_FALSE(missions().IsMissionTime);

        advance(3.9);
        EXPECT_TRUE(Shown(c.overlay));
        advance(0.2);
        EXPECT_FALSE(Shown(c.overlay));
        EXPECT_FALSE(missions().IsMissionTime);
        EXPECT_FALSE(mission.gameObject()->activeSelf());
        EXPECT_FALSE(hud().IsActivate);
        EXPECT_TRUE(music().loop);
        EXPECT_EQ(ads.Count("showInterstitialAD:HideMissionComplete"), 1);
        // At this point the overlay has gone but the world has not returned yet; the two steps are
        // a second apart.
        EXPECT_FALSE(manager().AllCars->activeSelf());
        EXPECT_FALSE(Shown(path::TpsControls));
        advance(1.0);
        EXPECT_TRUE(manager().AllCars->activeSelf());
        EXPECT_TRUE(manager().AllMissionTrigger->activeSelf());
        EXPECT_TRUE(Shown(path::TpsControls));
    }
}

// Being killed in a mission shows the wasted overlay first and replaces it with the dead panel
// after 4 s. The mission here is not a checkpoint mission.
TEST_F(GameplayPanelsTest, PlayerKilledInAMissionGetsTheDeadPanelWhoseButtonRestarts) {
    RecordingAds& ads = AddAds();
    LoadAndSettle();
    game::MissionProperty& mission = RunMission(false);
    game::TimeController::Instance->UpdateTimer(60);
    ads.calls.clear();

    hud().MainPlayerKill();
    EXPECT_TRUE(Shown(path::MissionWastedPanel));
    EXPECT_FALSE(game::TimeController::Instance->StartTimer);
    advance(3.9);
    EXPECT_FALSE(Shown(path::DeadPanel));
    advance(0.2);
    EXPECT_FALSE(Shown(path::MissionWastedPanel));
    EXPECT_TRUE(Shown(path::DeadPanel));
    EXPECT_FALSE(mission.gameObject()->activeSelf());
    // Compares the whole list, so an additional request, such as the one made when an ordinary
    // mission result closes, would fail the test.
    EXPECT_EQ(ads.calls, std::vector<std::string>{"showInterstitialAD:PlayerDead"});
    // The dead panel leaves time running, unlike the completion panel, which freezes it after its
    // count.
    EXPECT_EQ(engine::Time::timeScale(), 1.f);

    Tap("Panels/DeadPanel/RestartButton");
    EXPECT_TRUE(Shown(path::Loading));
}

// Rejecting a call has to undo everything the open panel changed: the panel flag, the offer timer,
// the hidden controls and the camera setting. Each is first set to a value that differs from the
// expected one; the timer, for example, goes from 3 back to 90.
TEST_F(GameplayPanelsTest, CallPanelRejectAndTheOpenWorldOfferAcceptButton) {
    RecordingAds& ads = AddAds();
    LoadAndSettle();
    HudWidget(path::CallManager)->SetActive(true);
    hud().HideGamePlay();
    level().isPanelOn = true;
    level().timer = 3;
    auto* camera = level().TpsCamera->GetComponent<packages::ThirdPersonCamera>();
    ASSERT_TRUE(camera);
    camera->autoBehindTarget = true;
    ads.calls.clear();

    Tap("Screens/CallManager/RejectButton");

    EXPECT_FALSE(Shown(path::CallManager));
    EXPECT_FALSE(level().isPanelOn);
    EXPECT_EQ(level().timer, 90.f);
    EXPECT_EQ(ads.calls, std::vector<std::string>{"showInterstitialAD:RejectCall"});
    EXPECT_TRUE(Shown(path::TpsControls));
    EXPECT_FALSE(camera->autoBehindTarget);

    // The runner taps the offer's accept button by its path under "HUD".
    GameObject* accept = HudWidget(path::OpenWorldOfferAccept);
    ASSERT_TRUE(accept);
    // Exactly one listener is expected, so a tap on the offer runs one handler and not several.
    EXPECT_EQ(accept->GetComponent<engine::Button>()->onClick.listenerCount(), 1);
}

// The close handler depends on the player's status. On foot the tap changes nothing and asks for
// no ad; while driving it closes the panel, shows the car controls and removes the object held in
// InstantiateObject.
TEST_F(GameplayPanelsTest, DamagePanelClosesOnlyInACar) {
    RecordingAds& ads = AddAds();
    LoadAndSettle();
    HudWidget(path::DamagePanel)->SetActive(true);
    ads.calls.clear();

    Tap("Screens/DamagePanel/CloseButton");
    EXPECT_TRUE(Shown(path::DamagePanel));
    EXPECT_TRUE(ads.calls.empty());

    manager().TpsStatus = PlayerStatus::CarDriving;
    // The reference lets the test see the destruction later: it turns false once the object is
    // gone.
    engine::Ref<GameObject> wreck = GameObject::Create("Wreck");
    manager().InstantiateObject = wreck;
    Tap("Screens/DamagePanel/CloseButton");
    EXPECT_FALSE(Shown(path::DamagePanel));
    EXPECT_TRUE(Shown(path::CarControle));
    EXPECT_TRUE(Shown(path::BlankImage));
    EXPECT_EQ(ads.calls, std::vector<std::string>{"showInterstitialAD:DamagePanleClose"});
    // Destruction is checked after a frame has run, not straight after the tap.
    step();
    EXPECT_FALSE(wreck);
    // With the frame before it, this stops shortly before 2 s; the blank image has to cover the
    // view until then and be gone 0.2 s later.
    advance(1.9);
    EXPECT_TRUE(Shown(path::BlankImage));
    advance(0.2);
    EXPECT_FALSE(Shown(path::BlankImage));
}

// The objective text is set in each mode, but the panel opens just for level set 0 outside the
// open world. Where it opens, the walking controls are hidden as well.
TEST_F(GameplayPanelsTest, ObjectivePanelByModeAndTheSmallSceneHandlers) {
    LoadAndSettle();
    struct Case {
        const char* gameMode;
        int levelMode;
        bool panel, controlsHidden;
    };
    for (const Case& c : {Case{"free", 0, false, false}, Case{"challange", 0, true, true},
                          Case{"challange", 1, false, false}}) {
        SCOPED_TRACE(std::string(c.gameMode) + " " + std::to_string(c.levelMode));
        hud().ShowGamePlay();
        // Starts the panel in the opposite state, so the handler must actively open it or actively
        // close it. Leaving it untouched would fail in either case.
        HudWidget(path::ObjectivePannel)->SetActive(!c.panel);
        PrefsManager::SetGameMode(c.gameMode);
        PrefsManager::SetLevelMode(c.levelMode);
        hud().ShowObjective("Reach the bridge");
        EXPECT_EQ(hud().ObjectiveText->text, "Reach the bridge");
        EXPECT_EQ(Shown(path::ObjectivePannel), c.panel);
        EXPECT_EQ(Shown(path::TpsControls), !c.controlsHidden);
        EXPECT_TRUE(manager().IsRewardedPanelOff);
    }
    Tap("Screens/ObjectivePannel/CloseButton");
    EXPECT_FALSE(Shown(path::ObjectivePannel));
    EXPECT_TRUE(Shown(path::TpsControls));

    int drifts = 0;
    // Adds a listener of the test's own to show that PressButton fires the drift button's click
    // event exactly once.
    hud().Driftbutton->onClick.AddListener([&drifts] { ++drifts; });
    hud().PressButton();
    EXPECT_EQ(drifts, 1);
    // Slows time down first, so that the return to 1 can be credited to the ad request that
    // follows.
    hud().SetTimeScale(0.5f);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    hud().showInterAd("OpenWorld");
    EXPECT_EQ(engine::Time::timeScale(), 1.f);

    // The weapon inventory covers the shooting bar only during a mission.
    HudWidget(path::MissionBarForShooting)->SetActive(true);
    hud().MissionBarOpen();
    EXPECT_TRUE(Shown(path::MissionBarForShooting));
    // The same call is repeated with a mission running, and now it hides both the shooting bar and
    // the mission timer; closing the inventory shows them again.
    RunMission(false);
    hud().MissionBarOpen();
    EXPECT_FALSE(Shown(path::MissionBarForShooting));
    EXPECT_FALSE(Shown(path::MissionTimer));
    hud().MissionBarClose();
    EXPECT_TRUE(Shown(path::MissionBarForShooting));
    EXPECT_TRUE(Shown(path::MissionTimer));
}

// The offer repeats in a 90 s cycle counted from its opening, not from its closing. A mission
// suppresses the offer that falls due without ending the cycle.
TEST_F(GameplayPanelsTest, AdvertisementPanelEveryNinetySecondsOutsideMissions) {
    RecordingAds& ads = AddAds();
    LoadAndSettle();
    ads.calls.clear();
    hud().adpanel();
    EXPECT_TRUE(Shown(path::AdPanel90Sec));
    auto* countdown = HudWidget(path::AdPanel90Sec)->GetComponent<game::CounDownFormission>();
    advance(1);
    // One second in, the text stands at 6. The panel is expected to close, and the ad to be
    // requested, by 7.1 s in total.
    EXPECT_EQ(countdown->countdountext->text, "Advertisement Is loading (6)");
    advance(6.1);
    EXPECT_FALSE(Shown(path::AdPanel90Sec));
    EXPECT_EQ(ads.Count("showInterstitialAD:90SecAdPanel"), 1);

    // The next offer comes while a mission runs: skipped, and the one after comes again.
    RunMission(false);
    // 7.1 s have passed already, so this ends at 90.1 s, just after the second offer is due.
    advance(90 - 7.1 + 0.1, 0.1f);
    EXPECT_FALSE(Shown(path::AdPanel90Sec));
    missions().IsMissionTime = false;
    // Another 90 s lead to about 180.1 s, just past the third due time, with no mission in the way
    // this time.
    advance(90, 0.1f);
    EXPECT_TRUE(Shown(path::AdPanel90Sec));
}

// Without the scene: the sound manager on its own.
class SoundManagerTest : public testsupport::EngineTest {};

// A later sound manager must give way without side effects. Even with its wipe switch on, it has
// to remove itself before touching the preferences, or entering a scene that brings its own
// manager would cost the player the saved progress.
TEST_F(SoundManagerTest, TheFirstOneStaysAcrossScenesAndALaterOneRemovesItselfWithoutWipingProgress) {
    engine().RegisterScene("Next", 1, [] {});
    GameObject* first = content::BuildSoundManager();
    step();
    ASSERT_EQ(SoundManager::Instance.get(), first->GetComponent<SoundManager>());
    EXPECT_EQ(first->tag(), "SoundManager");
    EXPECT_TRUE(first->transform()->Find("resource"));

    engine::PlayerPrefs::SetInt("Coins", 7);
    // The build bracket allows the switch to be set on the new component before its start-up code
    // acts on it.
    engine().BeginBuild();
    engine::Ref<GameObject> second = content::BuildSoundManager();
    second->GetComponent<SoundManager>()->isDeletePrefs = true;
    engine().EndBuild();
    step();
    EXPECT_FALSE(second);
    EXPECT_EQ(SoundManager::Instance.get(), first->GetComponent<SoundManager>());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins", 0), 7);

    // The manager must also survive a real scene change, which would normally destroy the objects
    // of the old scene.
    engine().LoadScene("Next");
    step(2);
    EXPECT_EQ(SoundManager::Instance.get(), first->GetComponent<SoundManager>());
}

// The counterpart of the previous test: with no manager present, the switch takes effect. The key
// is already gone when EndBuild returns, with no frame run in between.
TEST_F(SoundManagerTest, TheFirstOneWithTheDevelopmentSwitchWipesProgress) {
    engine::PlayerPrefs::SetInt("Coins", 7);
    engine().BeginBuild();
    content::BuildSoundManager()->GetComponent<SoundManager>()->isDeletePrefs = true;
    engine().EndBuild();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Coins"));
}

// The tick uses the effects source and borrows its loop flag and volume. Both must be restored
// when it is switched off, or later one-shot sounds would repeat at half volume.
TEST_F(SoundManagerTest, TimerTickLoopsQuietlyOverSilencedMusicUntilSwitchedOff) {
    content::BuildSoundManager();
    step();
    SoundManager& sound = *SoundManager::Instance;
    engine::AudioSource& music = *sound.musicSource();
    engine::AudioSource& effects = *sound.effectsSource();
    sound.PlayAudio(sound.BgSound);
    ASSERT_TRUE(music.isPlaying());

    sound.PlayTimmerSound();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(effects.clip, sound.timer);
    EXPECT_TRUE(effects.loop);
    EXPECT_EQ(effects.volume(), 0.5f);
    // Three seconds pass to show that the looping clip keeps going and does not run out.
    advance(3);
    EXPECT_TRUE(effects.isPlaying());

    sound.OffPlayTimmerSound();
    EXPECT_FALSE(effects.isPlaying());
    EXPECT_FALSE(effects.loop);
    EXPECT_EQ(effects.volume(), 1.f);

    // Starts the music again so that the failure sound has something to silence; it stops the
    // music source and plays on the effects source.
    sound.PlayAudio(sound.BgSound);
    sound.PlayOneShotSoundsFail(sound.levelFail);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(effects.clip, sound.levelFail);
    EXPECT_TRUE(effects.isPlaying());
}

}  // namespace
}  // namespace gameplaytest
