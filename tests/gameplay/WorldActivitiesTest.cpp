/*
 * Drives the phone menu, weather, teleports and companion of the loaded gameplay scene and checks
 * the visible world, the preferences and the recorded analytics. Tests either tap HUD buttons or
 * call the level manager directly, then advance simulated time until delayed effects have played
 * out. Where an ad stands in between, the action only stores a reward callback on the recording ad
 * object, and the world changes when the test runs that callback. The fixture starts each test
 * from a new install and a loaded scene without ad objects, so a test that needs one must add it
 * first.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/WorldNotes.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/ad_mediation/Tw_AdsCall.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "game/companion/AnimalController.h"
#include "game/gameplay/MobileManger.h"
#include "game/gameplay/TpsTriger.h"
#include "gameplay/GamePlayFixture.h"
#include "packages/tps/ThirdPersonCamera.h"
#include "sdk/analytics/CustomEvents.h"
#include "sdk/analytics/DesignAnalytics.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class WorldActivitiesTest : public gameplaytest::GamePlayTest {
protected:
    // The game mode is stored after FreshInstall and before the scene loads, so it is already in
    // place when the level starts up.
    void SetUp() override {
        GamePlayTest::SetUp();
        FreshInstall();
        engine::PlayerPrefs::SetString("GameMode", "free");
        LoadAndSettle();
        // These tests choose their ad object (a recording one, or none at all).
        for (game::Tw_AdsCall* ads : engine::FindObjectsOfType<game::Tw_AdsCall>(true)) engine::Destroy(ads);
        step();
    }

    // Invokes the handler directly, without checking that the button is visible or its screen
    // open. A missing widget ends only this helper; the calling test carries on after the recorded
    // failure.
    void Tap(const std::string& path) {
        GameObject* go = HudWidget(path);
        ASSERT_TRUE(go) << path;
        go->GetComponent<engine::Button>()->onClick.Invoke();
    }
    // A phone action whose video pays at once.
    void Rewarded(gameplaytest::RecordingAds& ads, void (game::LevelManager::*action)()) {
        (level().*action)();
        ASSERT_TRUE(ads.pendingReward);
        // The callback is held in a local while it runs, so a reward that stores a new
        // pendingReward cannot replace the function being executed.
        auto reward = std::move(ads.pendingReward);
        reward();
    }
    // Reads the rain material itself, not the active skybox, so the value still tells whether
    // lightning is flashing after day or night has taken over.
    float Exposure() { return level().RainSkybox->GetFloat("_Exposure"); }
    Vector3 Where() { return level().TpsPlayer->transform()->position(); }
    // Matches the name as a substring of the serialized fields: a record counts once however often
    // the name appears in it, and a longer name containing this one counts too.
    int MobileEvents(const std::string& name) {
        int n = 0;
        for (const auto& r : engine().Service<sdk::analytics::CustomEvents>().recorder().records())
            if (r.fields.dump().find(name) != std::string::npos) ++n;
        return n;
    }
};

TEST_F(WorldActivitiesTest, ThePhoneOpensOnItsHomeScreenAndClosesAgain) {
    Tap("Panels/TpsControls/PhoneButton");
    EXPECT_TRUE(Shown("Phone"));
    EXPECT_TRUE(level().TpsPlayer->transform()->Find("PhoneModel")->gameObject()->activeSelf());
    EXPECT_TRUE(level().isPanelOn);
    EXPECT_FALSE(Shown("Panels/TpsControls"));
    step();
    EXPECT_EQ(HudWidget("Phone/Screen")->GetComponent<engine::Animator>()->currentStateName(), "openphone");

    Tap("Phone/Screen/MainBar/WeatherButton");
    EXPECT_TRUE(Shown("Phone/Screen/WeatherBar"));
    EXPECT_FALSE(Shown("Phone/Screen/MainBar"));
    Tap("Phone/Screen/WeatherBar/BackButton");
    Tap("Phone/Screen/MainBar/CarsButton");
    EXPECT_TRUE(Shown("Phone/Screen/CarBar"));
    EXPECT_FALSE(Shown("Phone/Screen/WeatherBar"));

    Tap("Phone/CloseButton");
    EXPECT_FALSE(Shown("Phone"));
    EXPECT_FALSE(level().isPanelOn);
    EXPECT_TRUE(Shown("Panels/TpsControls"));
    // Closed from any screen, it opens on the home screen next time.
    EXPECT_TRUE(Shown("Phone/Screen/MainBar"));
    // The phone was closed from CarBar, so this is the screen that had to be reset. MainBar counts
    // as shown while Phone itself is hidden, so Shown does not take a hidden parent into account.
    EXPECT_FALSE(Shown("Phone/Screen/CarBar"));
}

TEST_F(WorldActivitiesTest, APhoneVehicleButtonDeliversTheCarAndReportsTheAd) {
    auto& design = sdk::analytics::DesignAnalytics::Instance().recorder();
    // The recorder is a shared instance; clearing it drops whatever was reported while the scene
    // loaded.
    design.Clear();
    Tap("Panels/TpsControls/PhoneButton");
    Tap("Phone/Screen/MainBar/CarsButton");
    Tap("Phone/Screen/CarBar/Vehicle1");
    EXPECT_EQ(game::PrefsManager::GetMobileCar(), 1);
    ASSERT_TRUE(manager().DefaultRewardedCar);
    EXPECT_FALSE(Shown("Phone"));
    // The controls the open phone hid are back.
    EXPECT_TRUE(Shown("Panels/TpsControls"));
    bool reported = false;
    // One matching record is enough, and other ad events may surround it. The empty default makes
    // a record without the key a mismatch instead of an error.
    for (const auto& r : design.records())
        reported |= r.type == "ad" && r.fields.value("adType", "") == "Playable" &&
                    r.fields.value("placement", "") == "Get_Car_By_Mobile" && r.fields.value("sdkName", "") == "Max";
    EXPECT_TRUE(reported);
}

TEST_F(WorldActivitiesTest, WithoutAnAdObjectAPhoneActionOnlyReportsTheAd) {
    auto& design = sdk::analytics::DesignAnalytics::Instance().recorder();
    design.Clear();
    const Vector3 before = Where();
    level().RainCall();
    level().TrainCall();
    advance(1.5);
    EXPECT_EQ(engine::RenderSettings::skybox(), level().daySkybox);
    EXPECT_EQ(Where(), before);
    // Fatal on purpose, because the next lines index both records. Their order is the call order:
    // rain, then train.
    ASSERT_EQ(design.count(), 2u);
    EXPECT_EQ(design.records()[0].fields.value("placement", ""), "Get_Rainy_Weather_By_Mobile");
    EXPECT_EQ(design.records()[1].fields.value("placement", ""), "GoTo_TrainPoint_By_Mobile");
    EXPECT_EQ(design.records()[1].fields.value("adType", ""), "Interstitial");
}

TEST_F(WorldActivitiesTest, RainTwiceThenDayLeavesNoLightningRunning) {
    auto& ads = AddAds();
    Rewarded(ads, &game::LevelManager::RainCall);
    EXPECT_EQ(ads.Count("showRewardednterstitialAD"), 1);
    EXPECT_EQ(engine::RenderSettings::skybox(), level().RainSkybox);
    EXPECT_TRUE(level().Rainparticals->activeSelf());
    EXPECT_FALSE(level().DirectionLight_Day->activeSelf());
    EXPECT_FLOAT_EQ(level().WeatherSoundPlayer->volume(), 1);
    EXPECT_FLOAT_EQ(Exposure(), level().targetExposure);
    advance(1);
    Rewarded(ads, &game::LevelManager::RainCall);
    // About 1.05 s after the first flash the exposure must already have faded by more than 1. A
    // second loop would have just flashed and still be near targetExposure.
    advance(0.05);
    // The second rain started no second loop: no flash a second after the first.
    EXPECT_LT(Exposure(), level().targetExposure - 1);
    // Brings the time since the first rain to about 2.55 s, when the flash has fully faded.
    // Another 2.5 s, at about 5.05 s, finds the same loop at its peak again.
    advance(1.5);
    EXPECT_FLOAT_EQ(Exposure(), level().minExposure);
    advance(2.5);
    EXPECT_FLOAT_EQ(Exposure(), level().targetExposure);
    EXPECT_TRUE(level().isLightningRunning());

    // Day arrives while the exposure is at its peak, so the minimum checked below shows that
    // stopping the loop also resets the material instead of leaving it bright.
    Rewarded(ads, &game::LevelManager::DayCall);
    EXPECT_FALSE(level().isLightningRunning());
    EXPECT_FLOAT_EQ(Exposure(), level().minExposure);
    EXPECT_FALSE(level().WeatherSoundPlayer->isPlaying());
    // Longer than the gap of at most about 5 s between flashes seen above, so a surviving loop
    // would have flashed again.
    advance(6);
    EXPECT_FLOAT_EQ(Exposure(), level().minExposure);
    EXPECT_EQ(engine::RenderSettings::skybox(), level().daySkybox);
    EXPECT_TRUE(level().DirectionLight_Day->activeSelf());
    EXPECT_FALSE(level().Rainparticals->activeSelf());
    EXPECT_EQ(MobileEvents("RainyWeather"), 2);
    EXPECT_EQ(MobileEvents("DayWeather"), 1);
}

TEST_F(WorldActivitiesTest, NightShowsSnowAndStopsTheLightning) {
    auto& ads = AddAds();
    // Rain comes first so that there is lightning to stop and rain to hide; otherwise those two
    // checks would prove nothing.
    Rewarded(ads, &game::LevelManager::RainCall);
    Rewarded(ads, &game::LevelManager::NightCall);
    EXPECT_FALSE(level().isLightningRunning());
    EXPECT_EQ(engine::RenderSettings::skybox(), level().nightSkybox);
    EXPECT_TRUE(level().Snow->activeSelf());
    EXPECT_FALSE(level().Rainparticals->activeSelf());
    EXPECT_FLOAT_EQ(level().roadMaterial[0]->GetFloat("_OcclusionStrength"), 0.88f);
    EXPECT_EQ(level().WeatherSoundPlayer->clip, level().Nightclip);
    EXPECT_TRUE(level().WeatherSoundPlayer->loop);
    EXPECT_TRUE(log.Contains("GetByMobile :NightWeather"));
}

TEST_F(WorldActivitiesTest, AZeroFlashDurationEndsTheFlashAtOnce) {
    auto& ads = AddAds();
    // Set before the rain so that the very first flash uses it. A fade that produced NaN from the
    // zero duration would fail the comparison below as well.
    level().transitionDuration = 0;
    Rewarded(ads, &game::LevelManager::RainCall);
    advance(0.2);
    EXPECT_FLOAT_EQ(Exposure(), level().minExposure);
}

TEST_F(WorldActivitiesTest, EachTwoPointAttractionKeepsItsOwnSide) {
    auto& ads = AddAds();
    Rewarded(ads, &game::LevelManager::FerrisWheelCall);
    EXPECT_EQ(Where(), level().position2->position());
    EXPECT_EQ(level().AnimalParentObject->transform()->position(), Where());
    Rewarded(ads, &game::LevelManager::FerrisWheelCall);
    EXPECT_EQ(Where(), level().position1->position());
    // The wheel's trips leave the zip line and the sea side on their first side.
    Rewarded(ads, &game::LevelManager::FerrisWheelCall);
    // The wheel has now made three trips, an odd number. Had the attractions shared one toggle, it
    // would stand flipped here and the zip line would start on its other side; after two trips it
    // would be back at its start and hide the mistake.
    Rewarded(ads, &game::LevelManager::ZipLineCall);
    EXPECT_EQ(Where(), level().ZipLine01->position());
    Rewarded(ads, &game::LevelManager::WaterBoatCall);
    EXPECT_EQ(Where(), level().SeaSide1->position());
    Rewarded(ads, &game::LevelManager::WaterBoatCall);
    EXPECT_EQ(Where(), level().SeaSide2->position());
    EXPECT_EQ(MobileEvents("GoingNearToFerrisWheel"), 3);
}

TEST_F(WorldActivitiesTest, ATeleportCoversTheJumpAndTurnsTheCameraBehind) {
    auto& ads = AddAds();
    Tap("Panels/TpsControls/PhoneButton");
    Rewarded(ads, &game::LevelManager::AireporteCall);
    EXPECT_FALSE(Shown("Phone"));
    EXPECT_TRUE(Shown("BlankImage"));
    auto* rig = level().TpsCamera->GetComponent<packages::ThirdPersonCamera>();
    EXPECT_TRUE(rig->autoBehindTarget);
    EXPECT_EQ(Where(), level().Aireposr->position());
    EXPECT_TRUE(level().AirPlane->activeSelf());
    // The cover and the camera's behind-target mode both last no longer than this 1.1 s, and they
    // end together.
    advance(1.1);
    EXPECT_FALSE(Shown("BlankImage"));
    EXPECT_FALSE(rig->autoBehindTarget);

    // The sky fall keeps its cover for 2 s and leaves the companion on the ground.
    const Vector3 companion = level().AnimalParentObject->transform()->position();
    Rewarded(ads, &game::LevelManager::SkyFallingCall);
    EXPECT_EQ(Where(), level().SkyFall->position());
    EXPECT_EQ(level().AnimalParentObject->transform()->position(), companion);
    // 1.5 s is past the point where the airport trip's cover was gone, and 0.6 s more makes 2.1 s,
    // just beyond the longer cover.
    advance(1.5);
    EXPECT_TRUE(Shown("BlankImage"));
    advance(0.6);
    EXPECT_FALSE(Shown("BlankImage"));
    EXPECT_NEAR(level().AnimalParentObject->transform()->position().y, 0, 0.05f);
}

TEST_F(WorldActivitiesTest, TheTimelineTellsWeatherLightningTeleportsAndTheCompanion) {
    auto& ads = AddAds();
    content::WorldNotes notes;
    // Take hands over the notes gathered so far, so each comparison below sees only what the
    // latest Observe added.
    auto texts = [&notes] {
        std::string all;
        for (const auto& note : notes.Take()) all += note.kind + ": " + note.text + "\n";
        return all;
    };
    // The first Observe only sets the baseline: the starting weather, position and companion
    // produce no notes.
    notes.Observe();
    EXPECT_EQ(texts(), "");
    Rewarded(ads, &game::LevelManager::RainCall);
    step();
    notes.Observe();
    EXPECT_EQ(texts(), "weather: weather skybox DaySkybox -> RainSkybox\nweather: lightning\n");
    Rewarded(ads, &game::LevelManager::FerrisWheelCall);
    notes.Observe();
    EXPECT_EQ(texts(), "teleport: teleport to position2\n");
    auto* companion = level().AnimalParentObject->GetComponent<game::AnimalController>();
    companion->CurrentAnimal = 4;
    companion->SetAnimal();
    // Rewarded accepts only level manager actions, so the reward for the companion change is run
    // by hand.
    ads.pendingReward();
    notes.Observe();
    EXPECT_EQ(texts(), "companion: companion German_Shepherd -> Cheetah\n");
}

TEST_F(WorldActivitiesTest, ARewardAfterTheSceneIsGoneDoesNothing) {
    auto& ads = AddAds();
    level().TrainCall();
    ASSERT_TRUE(ads.pendingReward);
    // The scene is replaced between the request and the reward, as when a video outlasts the
    // level. The ad object has to outlive the load, since its stored callback is run afterwards.
    ASSERT_TRUE(engine().LoadScene(content::kGamePlayScene));
    advance(0.3);
    // The reward names the old scene's level manager, which is gone: the new one stays put.
    ads.pendingReward();
    EXPECT_NE(Where(), level().train->position());
}

}  // namespace
