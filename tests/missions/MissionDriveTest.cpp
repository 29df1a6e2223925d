/*
 * Plays the shipped missions with the controls a player has, without placing the car on its goals.
 * Set-up chooses a checkpoint mission through MissionIndex and saves its number, so that the
 * portal offers it. A test then accepts the offer, waits until the cut-scene and countdown have
 * given the controls back, and holds the HUD buttons until a pass, a failure or a frame limit. The
 * order matters, because the car does not answer before WaitForTheControls returns. Two
 * parameterized fixtures repeat this for the checkpoint missions and the mega ramps.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>

#include "content/gameplay/GamePlayScene.h"
#include "content/gameplay/HudTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/missions/Checkpoint.h"
#include "game/missions/CheckpointController.h"
#include "game/missions/MissionManger.h"
#include "game/missions/MissionProperty.h"
#include "game/missions/TimeController.h"
#include "game/progress/PrefsManager.h"
#include "game/progress/StaticVeriables.h"
#include "packages/car/CarController.h"
#include "packages/helicopter/HoldButton.h"
#include "sdk/analytics/CustomEvents.h"
#include "support/DriveHelper.h"
#include "gameplay/GamePlayFixture.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The real gameplay scene and its shipped first checkpoint mission, played as a player
// plays it: walk into the portal, tap accept, drive through the gates on the HUD buttons.
class MissionDriveTest : public gameplaytest::GamePlayTest {
public:
    // Which shipped checkpoint mission the portal offers.
    virtual int MissionIndex() const { return 0; }

protected:
    // Runs after the fixture is fully constructed, so MissionIndex already reaches the override of
    // a derived fixture here. An index past the list makes at() throw.
    void SetUp() override {
        GamePlayTest::SetUp();
        FreshInstall();
        game::PrefsManager::SetCoinsValue(1000);
        LoadAndSettle();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(game::MissionManger::Instance && game::UiManagerObject::instance);
        mission = missions().CheckPointMission.at(static_cast<std::size_t>(MissionIndex()));
        // Written after the scene has loaded, which is early enough: the counter is looked at when
        // the walker enters the portal.
        game::PrefsManager::SetCurrentCheckPointMission(MissionIndex());
    }

    // Walks into the checkpoint portal and taps the offer's accept button.
    void AcceptAtThePortal() {
        GameObject* walker = game::LevelManager::Instance->TpsPlayer;
        engine::Transform* zone = game::GameManager::Instance->AllMissionTrigger->transform()->Find("CheckPointPortal/Zone");
        ASSERT_TRUE(walker && zone);
        walker->transform()->SetPosition(zone->position());
        // The body is moved along with the transform so that physics does not go on from the
        // walker's old place.
        if (auto* body = walker->GetComponent<engine::Rigidbody>()) body->SetPosition(zone->position());
        step(3);
        ASSERT_EQ(missions().currentProperty.get(), mission.get());
        engine::Transform* accept = hud().transform()->Find(content::hudpath::OpenWorldOfferAccept);
        // Invoke below runs the button's listeners directly, so this check has to make sure that
        // the button is on screen.
        ASSERT_TRUE(accept && accept->gameObject()->activeInHierarchy());
        accept->GetComponent<engine::Button>()->onClick.Invoke();
        ASSERT_TRUE(missions().IsMissionTime);
    }

    // Plays frames through the opening cut-scene and the countdown, if the mission has them,
    // until the car controls are back.
    void WaitForTheControls() {
        GameObject* panel = hud().panels.CarControle;
        if (mission->isCutScene) {
            // Up to 100 frames, 2 s at 0.02 s each, for the cut-scene to open. The assertion after
            // the loop turns a timeout into a failure.
            for (int i = 0; i < 100 && !mission->TimeLine->activeSelf(); ++i) step();
            ASSERT_TRUE(mission->TimeLine->activeSelf()) << "the cut-scene opens";
            EXPECT_FALSE(panel->activeSelf()) << "no driving during the cut-scene";
        }
        // Both conditions are needed, as the panel may be back while the countdown still covers
        // it. The limit of 1000 frames keeps a countdown that never closes from hanging the run.
        for (int i = 0; i < 1000 && !(panel->activeInHierarchy() && !hud().CounDown->activeSelf()); ++i) step();
        ASSERT_TRUE(panel->activeInHierarchy());
        // A mission without a cut-scene may have no timeline object, so the pointer is tested
        // first.
        if (mission->TimeLine) {
            EXPECT_FALSE(mission->TimeLine->activeSelf());
        }
        // The car is held still for its first second in the mission.
        advance(1.0);
    }

    // Gives the first showing gate in list order, or null when none is left, which is how the
    // driving loop learns that the chain is finished.
    GameObject* VisibleCheckpoint() {
        for (auto& checkpoint : mission->CheckpointController->CheckpointsList)
            if (checkpoint->gameObject()->activeSelf()) return checkpoint->gameObject();
        return nullptr;
    }

    // Counts the recorded "Mission" events whose parameter has the given value. A missing
    // parameter reads as an empty string, so asking for an empty value would count those events
    // too.
    int MissionEvents(const std::string& key, const std::string& value) {
        int count = 0;
        for (const auto& record : sdk::analytics::CustomEvents::Instance().recorder().records())
            if (record.type == "custom" && record.fields["name"] == "Mission" &&
                record.fields["parameters"].value(key, std::string()) == value)
                ++count;
        return count;
    }


    // Chosen in set-up from the checkpoint list; the mega ramp test replaces it, so that
    // WaitForTheControls looks at the ramp's own cut-scene.
    engine::Ref<game::MissionProperty> mission;
};

class EveryCheckpointMission : public MissionDriveTest, public ::testing::WithParamInterface<int> {
public:
    // Passing the parameter on here lets the inherited set-up choose the mission, so the test body
    // needs no lookup of its own.
    int MissionIndex() const override { return GetParam(); }
};

// Steers from gate to gate until the pass, then checks the money, the counters, the analytics
// events, the log and the mission's delayed end.
TEST_P(EveryCheckpointMission, DrivenThroughEveryGateOnTheHudButtonsPassesAndPays) {
    const std::string name = mission->gameObject()->name();
    AcceptAtThePortal();
    WaitForTheControls();
    GameObject* car = game::GameManager::Instance->CurrentCar;
    ASSERT_TRUE(car);
    auto* controller = car->GetComponentInChildren<packages::CarController>();
    ASSERT_TRUE(controller);
    testsupport::DriveHelper driver(hud().panels.CarControle);
    ASSERT_TRUE(driver.ready());

    const int gates = static_cast<int>(mission->CheckpointController->CheckpointsList.size());
    const Vector3 start = car->transform()->position();
    // Generous: the gates are a few seconds apart, the mission allows a minute.
    for (int frame = 0; frame < 50 * 40 && !hud().MissionPassed->activeSelf(); ++frame) {
        // Asked again in every frame, so the steering turns to the next gate as soon as one is
        // taken. The loop allows 50 * 40 = 2000 frames, which is 40 s.
        GameObject* gate = VisibleCheckpoint();
        if (!gate) break;
        driver.Toward(*car->transform(), gate->transform()->position(), controller->speed());
        step();
    }
    // The buttons stay held until they are released, and the waits below should not drive the car
    // on.
    driver.LetGo();
    ASSERT_TRUE(hud().MissionPassed->activeSelf())
        << "passed " << mission->CurrentCheckPValue << " of " << gates << ", car at "
        << car->transform()->position().x << ", " << car->transform()->position().z;
    // Guards against a pass that came without driving: the car must end more than 50 units from
    // its start.
    EXPECT_GT((car->transform()->position() - start).magnitude(), 50) << "the car drove there";
    EXPECT_EQ(mission->CurrentCheckPValue, gates);
    EXPECT_EQ(VisibleCheckpoint(), nullptr);
    EXPECT_EQ(game::PrefsManager::GetCoinsValue(), 1000 + mission->LevelReward);
    // Passing a checkpoint mission also moves the mega ramp counter from 0 to 1, which is easy to
    // miss when changing what a pass saves.
    EXPECT_EQ(game::PrefsManager::GetCurrentMegaRampMission(), 1);
    EXPECT_EQ(MissionEvents("MissionStatus", "Start"), 1);
    EXPECT_EQ(MissionEvents("MissionStatus", "Complete"), 1);
    EXPECT_TRUE(log.Contains(name + " :Trigger :MissionStart"));
    EXPECT_TRUE(log.Contains(name + " :Complete"));

    // The pass stops the clock at once; the mission itself ends 4 s later.
    EXPECT_FALSE(game::TimeController::Instance->StartTimer);
    // The flag clears with the pass while the mission's object stays awake. The waits of 3.8 s and
    // then 0.3 s close in on its end at 4 s from both sides.
    EXPECT_FALSE(missions().IsMissionTime);
    advance(3.8);
    EXPECT_TRUE(mission->gameObject()->activeSelf());
    advance(0.3);
    EXPECT_FALSE(mission->gameObject()->activeSelf());
    EXPECT_EQ(game::PrefsManager::GetCoinsValue(), 1000 + mission->LevelReward) << "paid once";
}

// Index 3 in the same list is the shooting mission, which has no gates to drive through.
INSTANTIATE_TEST_SUITE_P(Shipped, EveryCheckpointMission, ::testing::Values(0, 1, 2));

// Each shipped mega ramp, jumped as a player would: flat out on the gas from the start, no
// steering, into the finish beyond the fail zone.
class EveryMegaRamp : public MissionDriveTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryMegaRamp, AFullThrottleRunFromTheStartClearsTheRampAndLandsInTheFinish) {
    game::MissionProperty* ramp = missions().MegaRampMissions.at(static_cast<std::size_t>(GetParam()));
    // Set-up has put a checkpoint mission here. It must be replaced before WaitForTheControls,
    // which reads the cut-scene from this field.
    mission = ramp;
    game::PrefsManager::SetCurrentMegaRampMission(GetParam());
    GameObject* walker = game::LevelManager::Instance->TpsPlayer;
    engine::Transform* zone = game::GameManager::Instance->AllMissionTrigger->transform()->Find("MegaRampPortal/Zone");
    ASSERT_TRUE(walker && zone);
    walker->transform()->SetPosition(zone->position());
    walker->GetComponent<engine::Rigidbody>()->SetPosition(zone->position());
    step(3);
    ASSERT_EQ(missions().currentProperty.get(), ramp);
    missions().AcceptMission();
    WaitForTheControls();
    GameObject* car = game::GameManager::Instance->CurrentCar;
    ASSERT_TRUE(car);
    auto* gas = hud().panels.CarControle->transform()->Find("Gas")->GetComponent<packages::HoldButton>();
    // Pressed once and not let go, so the car stays at full throttle for the whole run.
    gas->Press();
    float highest = 0;
    // Ends on either result or after 60 * 25 = 1500 frames, 30 s at 0.02 s each, so a car that
    // gets stuck fails the test instead of hanging it.
    for (int frame = 0; frame < 60 * 25 && !hud().MissionPassed->activeSelf() && !hud().MissionWastedPanel->activeSelf();
         ++frame) {
        step();
        // The peak is kept frame by frame, because the car is down again by the time it reaches
        // the finish.
        highest = std::max(highest, car->transform()->position().y);
    }
    EXPECT_TRUE(hud().MissionPassed->activeSelf()) << "car at " << car->transform()->position().x;
    EXPECT_FALSE(hud().MissionWastedPanel->activeSelf());
    EXPECT_GT(highest, 4) << "it went over the ramp";
    EXPECT_FALSE(log.Contains(":FailByFallingFromRamp"));
    // After the last ramp, index 3, the counter stands at 4, one past the list. It stays so until
    // the next visit to the portal starts it over.
    EXPECT_EQ(game::PrefsManager::GetCurrentMegaRampMission(), GetParam() + 1);
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryMegaRamp, ::testing::Values(0, 1, 2, 3));

TEST_F(MissionDriveTest, StandingStillUntilTheTimeRunsOutFailsWithReasonTime) {
    AcceptAtThePortal();
    WaitForTheControls();
    game::TimeController& timer = *game::TimeController::Instance;
    // The count started when the countdown closed, a second ago.
    EXPECT_NEAR(timer.timeToCompleteLevel, static_cast<float>(mission->TimeForMission) - 1, 0.1f);
    // Stops about 0.5 s before zero, where nothing may have failed yet. The next 0.7 s go some 0.2
    // s past it.
    advance(timer.timeToCompleteLevel - 0.5);
    EXPECT_FALSE(hud().MissionWastedPanel->activeSelf());
    advance(0.7);
    EXPECT_TRUE(hud().MissionWastedPanel->activeSelf());
    EXPECT_EQ(MissionEvents("FailReason", "Time"), 1);
    EXPECT_TRUE(log.Contains("CheckPointMission_1 :FailByTime"));
    // Running out of time takes no coins from the balance at this point.
    EXPECT_EQ(game::PrefsManager::GetCoinsValue(), 1000);
    advance(4.1);
    EXPECT_FALSE(missions().IsMissionTime);
    EXPECT_FALSE(mission->gameObject()->activeSelf());
    EXPECT_EQ(game::PrefsManager::GetCurrentMegaRampMission(), 0);
}

}  // namespace
