/*
 * Runs the missions that ship with the gameplay scene, from how they are placed on load to what
 * they pay or cost at the end. Set-up loads the scene and keeps the walking player. AcceptAt moves
 * that walker into a portal, waits for the offer and accepts it; the tests then move the mission
 * car onto gates, a fail zone or a finish. A move is followed by a few steps, so the contact comes
 * from the running scene and not from a handler called by hand. Results are read from the HUD, the
 * saved coins and counters, and the log.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>

#include "content/gameplay/GamePlayScene.h"
#include "content/missions/MissionContent.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/missions/CallMissionPassed.h"
#include "game/missions/Checkpoint.h"
#include "game/missions/CheckpointController.h"
#include "game/missions/ForFail.h"
#include "game/missions/LevelTriggerCaller.h"
#include "game/missions/LookAtTargetSetter.h"
#include "game/missions/MissionManger.h"
#include "game/missions/MissionProperty.h"
#include "game/missions/MissionTrigger.h"
#include "game/missions/TimeController.h"
#include "game/progress/GameConstant.h"
#include "game/progress/PrefsManager.h"
#include "game/progress/StaticVeriables.h"
#include "gameplay/GamePlayFixture.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The real gameplay scene with its shipped missions. Everything is reached the way play
// reaches it: the walker steps into a portal, the car is moved.
class MissionContentTest : public gameplaytest::GamePlayTest {
protected:
    void SetUp() override {
        GamePlayTest::SetUp();
        FreshInstall();
        LoadAndSettle();
        // A fatal assertion inside LoadAndSettle leaves that helper alone, so set-up has to ask
        // for it here. Going on would read managers of a scene that did not load.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(game::MissionManger::Instance && game::GameManager::Instance);
        walker = level().TpsPlayer;
        ASSERT_TRUE(walker);
        // This component turns the walker's contact with a portal into an offer; without it
        // AcceptAt would wait for nothing.
        ASSERT_TRUE(walker->GetComponent<game::LevelTriggerCaller>());
    }

    // Sets the body as well as the transform, so that the next physics step does not start from
    // the old place. The velocity is cleared because a car still carrying speed could roll out of
    // the target before the contact is seen.
    static void MoveTo(GameObject* go, const Vector3& at) {
        go->transform()->SetPosition(at);
        if (auto* rb = go->GetComponent<engine::Rigidbody>()) {
            rb->SetPosition(at);
            rb->SetVelocity({});
        }
    }

    // Returns the portal's "Zone" child, the object that carries the tag and the trigger, or null
    // if the path does not exist. A caller that uses the result directly relies on the portal
    // being there.
    GameObject* Portal(const std::string& name) {
        engine::Transform* t = manager().AllMissionTrigger->transform()->Find(name + "/Zone");
        return t ? t->gameObject() : nullptr;
    }

    // Walks into the portal and accepts what it offers.
    void AcceptAt(const std::string& portalName, game::MissionProperty* expected) {
        // The assertions below leave this helper and not the calling test, so a failed acceptance
        // shows up first here and then in whatever the test checks next.
        GameObject* zone = Portal(portalName);
        ASSERT_TRUE(zone) << portalName;
        MoveTo(walker, zone->transform()->position());
        step(3);
        // Checked before accepting: the offer comes from the saved counter, and a wrong one would
        // otherwise start a different mission unnoticed.
        ASSERT_EQ(missions().currentProperty.get(), expected);
        EXPECT_TRUE(hud().ObjectivePannelForOpenWorld->activeSelf());
        EXPECT_EQ(hud().MissionRewardText->text, std::to_string(expected->LevelReward));
        EXPECT_FALSE(zone->GetComponent<game::MissionTrigger>()->portal->activeSelf());
        missions().AcceptMission();
        // The mission car is held still for a second after it is placed.
        advance(1.2);
    }

    // Read afresh on each call, because accepting a mission can put the player into another car.
    GameObject* Car() { return game::GameManager::Instance->CurrentCar; }


    engine::Ref<GameObject> walker;
};

// Reads the placed missions without playing one. The other tests in this fixture find objects by
// the names, links and counts that are confirmed here.
TEST_F(MissionContentTest, PlacesBothListsAndTheirPortals) {
    // The shooting mission is counted in this list too: three checkpoint missions and one shooting
    // mission make 4.
    ASSERT_EQ(missions().CheckPointMission.size(), 4u);
    ASSERT_EQ(missions().MegaRampMissions.size(), 4u);
    EXPECT_EQ(missions().TotalMission, 4);
    // After its checkpoint missions the checkpoint portal offers the shooting mission.
    const auto shooting = content::ShootingMissions(missions());
    ASSERT_EQ(shooting.size(), 1u);
    EXPECT_EQ(missions().CheckPointMission.back().get(), shooting.front().get());
    EXPECT_TRUE(shooting.front()->IsShootingLvl);
    // Visits indexes 0 to 2 and leaves out the last entry, the shooting mission. Writing the bound
    // as i + 1 also keeps the unsigned size from wrapping round if the list were empty.
    for (std::size_t i = 0; i + 1 < missions().CheckPointMission.size(); ++i) {
        auto& mission = missions().CheckPointMission[i];
        // A mission's object sleeps until the mission is accepted; the test that accepts one
        // expects it awake afterwards.
        EXPECT_FALSE(mission->gameObject()->activeSelf());
        EXPECT_EQ(mission->transform()->parent(), missions().transform());
        EXPECT_TRUE(mission->IsCheckPoint && !mission->IsMegaRanmp);
        // The last gate passes the mission only when each gate has its objective.
        EXPECT_EQ(mission->LevelObjective.size(), mission->CheckpointController->CheckpointsList.size());
        EXPECT_EQ(mission->TotalCheckPValue, static_cast<int>(mission->LevelObjective.size()));
    }
    for (auto& mission : missions().MegaRampMissions) {
        EXPECT_TRUE(mission->IsMegaRanmp && !mission->IsCheckPoint);
        EXPECT_TRUE(mission->transform()->Find("FailZone") && mission->transform()->Find("MegaRamp"));
    }
    int cutScenes = 0;
    // The braces hold pointers to the two lists, so the loop looks at the manager's own lists and
    // not at copies.
    for (auto* list : {&missions().CheckPointMission, &missions().MegaRampMissions})
        for (auto& mission : *list) {
            EXPECT_GT(mission->LevelReward, 0);
            EXPECT_FALSE(mission->StatmentForLevel.empty());
            if (!mission->isCutScene) continue;
            // Counted because the checks below are skipped for missions without a cut-scene; with
            // none at all they would pass without having looked at anything.
            ++cutScenes;
            // Aimed before the cut-scene's object first wakes, so the constraint is set here.
            ASSERT_TRUE(mission->lookAtCar && mission->lookAtCar->lookAtConstraint) << mission->gameObject()->name();
            EXPECT_TRUE(mission->Director && mission->displayText);
            // The finish test below waits for a timeline's duration less this constant. A duration
            // no longer than the constant would leave no time to show the scene.
            EXPECT_GT(mission->Director->duration, game::MissionProperty::kTimelineEarlyEnd);
        }
    EXPECT_GT(cutScenes, 0);
    // The tag on the zone tells the walker's trigger handler which list to offer from, so swapped
    // tags would offer the wrong kind of mission.
    EXPECT_EQ(Portal("CheckPointPortal")->tag(), game::GameConstant::Tag_CheckPointHunt);
    EXPECT_EQ(Portal("MegaRampPortal")->tag(), game::GameConstant::Tag_MegaRamp);
    EXPECT_EQ(Portal("CheckPointPortal")->GetComponent<game::MissionTrigger>()->BannerNameText->text, "CHECKPOINT HUNT");
    EXPECT_EQ(Portal("MegaRampPortal")->GetComponent<game::MissionTrigger>()->BannerNameText->text, "MEGA RAMP");
}

TEST_F(MissionContentTest, CheckpointMissionAcceptedAtItsPortalPassesThroughItsCheckpointsAndPays) {
    // A known balance lets the payment be checked to the coin at the end.
    game::PrefsManager::SetCoinsValue(1000);
    game::MissionProperty* mission = missions().CheckPointMission.at(0).get();
    AcceptAt("CheckPointPortal", mission);
    ASSERT_TRUE(mission->gameObject()->activeSelf());
    const auto& stock = level().Players;
    ASSERT_TRUE(std::any_of(stock.begin(), stock.end(), [&](const auto& car) { return car.get() == Car(); }))
        << "the mission car is one of the stock cars";
    const Vector3 offStart = Car()->transform()->position() - mission->Carposition->position();
    // Height is left out, as the car may have settled on its wheels during the wait; sideways it
    // may be off by at most 0.5.
    EXPECT_NEAR(Vector3(offStart.x, 0, offStart.z).magnitude(), 0, 0.5f);

    auto& chain = *mission->CheckpointController;
    const int total = static_cast<int>(chain.CheckpointsList.size());
    EXPECT_EQ(hud().CheckPointMissionBarText->text, "0 / " + std::to_string(total));
    for (int i = 0; i < total; ++i) {
        GameObject* checkpoint = chain.CheckpointsList[static_cast<std::size_t>(i)]->gameObject();
        // The gate whose turn it is must already be showing before the car is moved, so the chain
        // has to open gate i + 1 when gate i is taken.
        ASSERT_TRUE(checkpoint->activeSelf()) << i;
        MoveTo(Car(), checkpoint->transform()->position() + Vector3{0, 0.5f, 0});
        step(3);
        // One gate counts once, although the car stays in it for three steps: after the first gate
        // the value is 1, not 3.
        EXPECT_EQ(mission->CurrentCheckPValue, i + 1);
    }
    for (auto& checkpoint : chain.CheckpointsList) EXPECT_FALSE(checkpoint->gameObject()->activeSelf());
    EXPECT_EQ(game::PrefsManager::GetCoinsValue(), 1000 + mission->LevelReward);
    EXPECT_TRUE(hud().MissionPassed->activeSelf());
    EXPECT_TRUE(log.Contains("CheckPointMission_1 :Complete"));
}

// The same zone answers in two ways. A fall in the car fails the mission, while touching it on
// foot wastes the player and reloads the scene.
TEST_F(MissionContentTest, MegaRampFailZoneFailsTheMission) {
    game::MissionProperty* mission = missions().MegaRampMissions.at(0).get();
    AcceptAt("MegaRampPortal", mission);
    engine::Transform* failZone = mission->transform()->Find("FailZone");
    ASSERT_TRUE(failZone && failZone->gameObject()->activeInHierarchy());

    // Falling short of the finish in the car.
    MoveTo(Car(), failZone->position());
    step(3);
    EXPECT_TRUE(log.Contains("MegaRampMission_1 :FailByFallingFromRamp"));
    EXPECT_TRUE(hud().IsActivate);
    // The fall in the car leaves the zone unfired, which is why it can still act on the walker
    // further down.
    EXPECT_FALSE(failZone->GetComponent<game::ForFail>()->fired());

    // On foot the same zone wastes the player and restarts the level.
    manager().GetOutVehicle();
    advance(1.0);
    // The zone's answer depends on this state, so the second half means nothing until getting out
    // has finished.
    ASSERT_EQ(manager().TpsStatus, game::PlayerStatus::ThirdPerson);
    // Stepped out beside the car, inside the zone while still counted as driving.
    MoveTo(walker, failZone->position() + Vector3{0, 0, 40});
    step(3);
    // An enter contact needs the walker to come from outside, hence the three steps spent 40 units
    // away before this move.
    MoveTo(walker, failZone->position());
    step(3);
    EXPECT_TRUE(failZone->GetComponent<game::ForFail>()->fired());
    EXPECT_TRUE(hud().wasted->activeSelf());
    advance(2.1);
    // The scene has the same name before and after the restart, so the cleared mission state on
    // the next line has to be checked as well.
    EXPECT_EQ(engine().activeScene().name, content::kGamePlayScene);
    EXPECT_FALSE(game::MissionManger::Instance->IsMissionTime);
}

// With four missions in a list, a saved 4 is just past the end and a saved 7 well past it, and
// both offer index 0. A saved 2 is in range and stays 2.
TEST_F(MissionContentTest, SavedCountersAtOrPastTheListsEndStartOver) {
    struct Case {
        const char* portal;
        int saved;
        int offered;
    };
    for (const Case& c : {Case{"MegaRampPortal", 4, 0}, Case{"MegaRampPortal", 2, 2}, Case{"CheckPointPortal", 7, 0}}) {
        // Compared through std::string, since == on two char pointers would compare addresses.
        const bool ramp = std::string(c.portal) == "MegaRampPortal";
        if (ramp) game::PrefsManager::SetCurrentMegaRampMission(c.saved);
        else game::PrefsManager::SetCurrentCheckPointMission(c.saved);
        MoveTo(walker, Portal(c.portal)->transform()->position());
        step(3);
        auto& list = ramp ? missions().MegaRampMissions : missions().CheckPointMission;
        EXPECT_EQ(missions().currentProperty.get(), list.at(static_cast<std::size_t>(c.offered)).get()) << c.portal << c.saved;
        // Starting over is also written back to the saved counter, not just applied to this one
        // offer.
        EXPECT_EQ(ramp ? game::PrefsManager::GetCurrentMegaRampMission() : game::PrefsManager::GetCurrentCheckPointMission(),
                  c.offered);
        // Walking out closes the offer and lets the next case enter its portal anew.
        MoveTo(walker, {0, 0, -30});
        step(3);
        EXPECT_FALSE(hud().ObjectivePannelForOpenWorld->activeSelf());
    }
}

TEST_F(MissionContentTest, FinishTriggerPassesAfterItsClosingCutSceneWithoutTheReward) {
    game::PrefsManager::SetCoinsValue(1000);
    game::MissionProperty* mission = missions().MegaRampMissions.at(0).get();
    AcceptAt("MegaRampPortal", mission);
    // Past the opening cut-scene and the countdown.
    advance(8);
    engine::Transform* finish = mission->transform()->Find("Objective_Finish/Finish");
    ASSERT_TRUE(finish && finish->gameObject()->activeInHierarchy());
    auto* passed = finish->GetComponent<game::CallMissionPassed>();
    // The clock must be running here, or finding it stopped after the finish would prove nothing.
    ASSERT_TRUE(game::TimeController::Instance->StartTimer);
    MoveTo(Car(), finish->position() + Vector3{0, 0.5f, 0});
    step(3);
    EXPECT_FALSE(game::TimeController::Instance->StartTimer);
    EXPECT_TRUE(passed->TimeLine->activeSelf());
    EXPECT_FALSE(hud().MissionPassed->activeSelf());
    // The closing scene ends early by the constant. The three steps already played since the
    // contact carry this wait just past that moment.
    advance(passed->Director->duration - game::MissionProperty::kTimelineEarlyEnd);
    EXPECT_FALSE(passed->TimeLine->activeSelf());
    EXPECT_TRUE(hud().MissionPassed->activeSelf());
    EXPECT_EQ(game::PrefsManager::GetCurrentMegaRampMission(), 1);
    // Unlike the last gate of a checkpoint mission, the finish trigger adds no coins: 1000 stays
    // 1000, although the counter has moved from 0 to 1.
    EXPECT_EQ(game::PrefsManager::GetCoinsValue(), 1000);
    EXPECT_TRUE(log.Contains("MegaRampMission_1 :Complete"));
}

// Once the fall has decided the mission, the finish must not open its closing scene, and no pass
// may follow from it.
TEST_F(MissionContentTest, AFinishReachedAfterAFallPassesNothing) {
    game::MissionProperty* mission = missions().MegaRampMissions.at(0).get();
    AcceptAt("MegaRampPortal", mission);
    advance(8);
    engine::Transform* finish = mission->transform()->Find("Objective_Finish/Finish");
    engine::Transform* failZone = mission->transform()->Find("FailZone");
    ASSERT_TRUE(finish && failZone);
    auto* passed = finish->GetComponent<game::CallMissionPassed>();
    MoveTo(Car(), failZone->position());
    step(3);
    ASSERT_TRUE(hud().MissionWastedPanel->activeSelf());
    // The car rolls on into the finish before the mission has ended.
    MoveTo(Car(), finish->position() + Vector3{0, 0.5f, 0});
    step(3);
    EXPECT_FALSE(passed->TimeLine->activeSelf());
    // Waits the whole duration, longer than a closing scene would need, so a pass set off by the
    // finish would have shown by now.
    advance(passed->Director->duration);
    EXPECT_FALSE(hud().MissionPassed->activeSelf());
    EXPECT_FALSE(log.Contains("MegaRampMission_1 :Complete"));
    EXPECT_EQ(game::PrefsManager::GetCurrentMegaRampMission(), 0);
}

TEST_F(MissionContentTest, UnreadableDataPlacesNothing) {
    const std::size_t before = missions().CheckPointMission.size();
    // The texts are an object that is cut off, a portal for a mission called "Nope", a checkpoint
    // mission with no gates and a shooting mission with an empty enemy list. After each refusal
    // both counts must be what the shipped data gave.
    for (const char* text : {"{", R"({"totalMission": 1, "banners": {}, "portals": [{"name": "P", "mission": "Nope", "position": [0,0,0]}]})",
                             R"({"totalMission": 1, "banners": {}, "portals": [], "checkPointMissions": [{"name": "C", "reward": 1, "car": {"position": [0,0,0]}, "checkpoints": []}]})",
                             R"({"totalMission": 1, "banners": {}, "portals": [], "shootingMissions": [{"name": "S", "reward": 1, "car": {"position": [0,0,0]}, "area": {"position": [0,0,0]}, "gangsterTemplate": "G", "gangsters": []}]})"}) {
        EXPECT_FALSE(content::PlaceMissionsFrom(text, "test", missions(), manager())) << text;
        EXPECT_EQ(missions().CheckPointMission.size(), before);
        EXPECT_EQ(content::ShootingMissions(missions()).size(), 1u);
    }
    // The name passed as the second argument comes back in the log line, which tells a reader
    // which data was refused.
    EXPECT_TRUE(log.Contains("Mission data unreadable (test)"));
}

}  // namespace
