#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/gameplay/GamePlayScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/store/PlayerPrefs.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/missions/Checkpoint.h"
#include "game/missions/CheckpointController.h"
#include "game/missions/ForFail.h"
#include "game/missions/LevelTriggerCaller.h"
#include "game/missions/MissionManger.h"
#include "game/missions/MissionProperty.h"
#include "game/missions/MoneyCounterAdd.h"
#include "game/missions/TimeController.h"
#include "game/progress/GameConstant.h"
#include "game/progress/PrefsManager.h"
#include "game/progress/StaticVeriables.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;

TEST(FormatTime, MinutesSecondsMilliseconds) {
    struct Case {
        float time;
        const char* text;
    };
    const std::vector<Case> cases = {
        {125.5f, "02:05:500"}, {0, "00:00:000"}, {59.999f, "00:59:999"},
        {60, "01:00:000"},     {-0.01f, "00:00:000"}, {6000.25f, "100:00:250"},
    };
    for (const Case& c : cases) EXPECT_EQ(game::TimeController::FormatTime(c.time), c.text) << c.time;
}

// The real gameplay scene with one checkpoint mission of three checkpoints added to it.
class MissionFlowTest : public testsupport::EngineTest {
protected:
    static constexpr int kReward = 250;

    void SetUp() override {
        game::StaticVeriables::Reset();
        engine::PlayerPrefs::DeleteAll();
        content::RegisterGamePlay(engine());
        ASSERT_TRUE(engine().LoadScene(content::kGamePlayScene));
        step();
        advance(0.3);
        ASSERT_TRUE(game::MissionManger::Instance);
        missions().TotalMission = 1;
        missions().SomeDefultCars = {level().Players.at(0)};

        GameObject* missionObject = GameObject::Create("CheckPointMission_1");
        missionObject->SetActive(false);
        mission = missionObject->AddComponent<game::MissionProperty>();
        mission->IsCheckPoint = true;
        mission->IsMegaRanmp = false;
        mission->LevelReward = kReward;
        mission->TimeForMission = 30;
        mission->TotalCheckPValue = 3;
        mission->CounDown = true;
        mission->OffCountTimer = 2;
        mission->Carposition = GameObject::Create("Start", missionObject->transform())->transform();
        mission->Carposition->SetPosition({40, 0.5f, 40});
        auto* chain = missionObject->AddComponent<game::CheckpointController>();
        chain->SetEnabled(false);
        mission->CheckpointController = chain;
        for (int i = 0; i < 3; ++i) {
            GameObject* objective = GameObject::Create("Objective_" + std::to_string(i), missionObject->transform());
            GameObject::Create("Point", objective->transform());
            objective->SetActive(false);
            mission->LevelObjective.push_back(objective);
            GameObject* cp = GameObject::Create("Checkpoint_" + std::to_string(i), missionObject->transform());
            cp->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
            chain->CheckpointsList.push_back(cp->AddComponent<game::Checkpoint>());
        }
        missions().CheckPointMission = {mission};

        player = GameObject::Create("PlayerBody");
        player->SetTag(game::GameConstant::Tag_Player);
        playerCollider = player->AddComponent<engine::BoxCollider>();
        GameObject* zone = GameObject::Create("CheckPointZone");
        zone->SetTag(game::GameConstant::Tag_CheckPointHunt);
        zoneCollider = zone->AddComponent<engine::BoxCollider>();
        caller = player->AddComponent<game::LevelTriggerCaller>();
    }

    void Accept() {
        caller->OnTriggerEnter(zoneCollider);
        ASSERT_EQ(missions().currentProperty.get(), mission.get());
        missions().AcceptMission();
    }

    engine::GameObject* Visible(const game::CheckpointController& chain) {
        for (auto& cp : chain.CheckpointsList)
            if (cp->gameObject()->activeSelf()) return cp->gameObject();
        return nullptr;
    }

    game::MissionManger& missions() { return *game::MissionManger::Instance; }
    game::LevelManager& level() { return *game::LevelManager::Instance; }
    game::UiManagerObject& hud() { return *game::UiManagerObject::instance; }
    game::TimeController& timer() { return *game::TimeController::Instance; }

    engine::Ref<game::MissionProperty> mission;
    engine::Ref<GameObject> player;
    engine::Ref<engine::Collider> playerCollider;
    engine::Ref<engine::Collider> zoneCollider;
    engine::Ref<game::LevelTriggerCaller> caller;
};

TEST_F(MissionFlowTest, OfferStartsOverAtTheEndOfTheList) {
    game::PrefsManager::SetCurrentCheckPointMission(1);
    caller->OnTriggerEnter(zoneCollider);
    EXPECT_EQ(game::PrefsManager::GetCurrentCheckPointMission(), 0);
    EXPECT_EQ(missions().currentProperty.get(), mission.get());
    EXPECT_TRUE(hud().ObjectivePannelForOpenWorld->activeSelf());
    EXPECT_EQ(hud().MissionRewardText->text, std::to_string(kReward));
    caller->OnTriggerExit(zoneCollider);
    EXPECT_FALSE(hud().ObjectivePannelForOpenWorld->activeSelf());
}

TEST_F(MissionFlowTest, AcceptOnFootPutsThePlayerIntoAStockCarAtTheStart) {
    Accept();
    EXPECT_TRUE(missions().IsMissionTime);
    EXPECT_TRUE(mission->gameObject()->activeSelf());
    GameObject* car = level().Players.at(0);
    EXPECT_EQ(missions().selectedObject.get(), car);
    EXPECT_EQ(game::GameManager::Instance->CurrentCar.get(), car);
    EXPECT_TRUE(car->activeSelf());
    EXPECT_NEAR((car->transform()->position() - engine::Vector3{40, 0.5f, 40}).magnitude(), 0, 0.5f);
    EXPECT_TRUE(log.Contains("Tps Status"));
    EXPECT_TRUE(log.Contains("CheckPointMission_1 :Trigger :MissionStart"));
    EXPECT_TRUE(timer().StartTimer);
    EXPECT_FLOAT_EQ(timer().timeToCompleteLevel, 30);
    EXPECT_FALSE(game::GameManager::Instance->AllMissionTrigger &&
                 game::GameManager::Instance->AllMissionTrigger->activeSelf());
    EXPECT_EQ(hud().CheckPointMissionBarText->text, "0 / 3");

    // The countdown overlay holds the count back until it closes.
    mission->HideTimeline();
    EXPECT_TRUE(hud().CounDown->activeSelf());
    advance(1.0);
    EXPECT_TRUE(hud().CounDown->activeSelf());
    advance(1.1);
    EXPECT_FALSE(hud().CounDown->activeSelf());
    EXPECT_NEAR(timer().timeToCompleteLevel, 30, 0.3f);
}

TEST_F(MissionFlowTest, ThreeCheckpointsPassTheMissionOnceAndItEndsFourSecondsLater) {
    game::PrefsManager::SetCoinsValue(1000);
    Accept();
    auto& chain = *mission->CheckpointController;
    for (int i = 0; i < 3; ++i) {
        GameObject* next = Visible(chain);
        ASSERT_EQ(next, chain.CheckpointsList[static_cast<std::size_t>(i)]->gameObject()) << i;
        next->GetComponent<game::Checkpoint>()->OnTriggerEnter(playerCollider);
        step();
    }
    EXPECT_EQ(Visible(chain), nullptr);
    EXPECT_EQ(mission->CurrentCheckPValue, 3);
    EXPECT_EQ(hud().CheckPointMissionBarText->text, "3 / 3");
    EXPECT_EQ(game::PrefsManager::GetCoinsValue(), 1000 + kReward);
    EXPECT_EQ(game::PrefsManager::GetCurrentMegaRampMission(), 1);
    EXPECT_EQ(game::PrefsManager::GetCurrentCheckPointMission(), 1);
    EXPECT_TRUE(hud().MissionPassed->activeSelf());
    EXPECT_TRUE(log.Contains("CheckPointMission_1 :Complete"));

    advance(3.8);
    EXPECT_TRUE(mission->gameObject()->activeSelf());
    advance(0.3);
    EXPECT_FALSE(mission->gameObject()->activeSelf());
    EXPECT_FALSE(missions().IsMissionTime);
    EXPECT_FALSE(hud().MissionPassed->activeSelf());
    advance(1.1);
    EXPECT_TRUE(game::GameManager::Instance->AllCars->activeSelf());
    EXPECT_EQ(game::PrefsManager::GetCoinsValue(), 1000 + kReward);
}

TEST_F(MissionFlowTest, TimeRunningOutFailsTheMission) {
    mission->TimeForMission = 1;
    Accept();
    advance(1.2);
    EXPECT_TRUE(log.Contains("Time's up!"));
    EXPECT_TRUE(log.Contains("CheckPointMission_1 :FailByTime"));
    EXPECT_TRUE(hud().MissionWastedPanel->activeSelf());
    EXPECT_EQ(log.Count("Time's up!"), 1);
    advance(4.1);
    EXPECT_FALSE(mission->gameObject()->activeSelf());
    EXPECT_FALSE(missions().IsMissionTime);
    EXPECT_EQ(game::PrefsManager::GetCurrentMegaRampMission(), 0);
}

TEST_F(MissionFlowTest, FallZoneOnFootWastesOnceAndRestarts) {
    GameObject* zone = GameObject::Create("FallZone");
    auto* fail = zone->AddComponent<game::ForFail>();
    fail->OnTriggerEnter(playerCollider);
    EXPECT_TRUE(hud().wasted->activeSelf());
    EXPECT_TRUE(fail->fired());
    fail->OnTriggerEnter(playerCollider);
    advance(2.1);
    EXPECT_EQ(engine().activeScene().name, content::kGamePlayScene);
}

TEST_F(MissionFlowTest, CoinCounterCountsTheRewardThenTheBalance) {
    game::PrefsManager::SetCoinsValue(1000);
    mission->LevelReward = 100;
    missions().currentProperty = mission;
    GameObject* panel = GameObject::Create("MissionPassedCoins");
    panel->SetActive(false);
    auto* counter = panel->AddComponent<game::MoneyCounterAdd>();
    counter->rate = 0.1f;
    auto* rewardText = GameObject::Create("Reward", panel->transform())->AddComponent<engine::Text>();
    auto* balanceText = GameObject::Create("Balance", panel->transform())->AddComponent<engine::Text>();
    counter->rewradMoneyText = {rewardText, balanceText};
    panel->SetActive(true);

    std::vector<std::string> shown;
    for (int i = 0; i < 60 && shown.size() < 3; ++i) {
        step();
        if (!rewardText->text.empty() && (shown.empty() || shown.back() != rewardText->text))
            shown.push_back(rewardText->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"33", "66", "99"}));
    advance(4);
    EXPECT_EQ(rewardText->text, "100");
    EXPECT_EQ(balanceText->text, "1000");
    EXPECT_EQ(engine::Time::timeScale(), 0);

    counter->DoubleReward();
    EXPECT_EQ(rewardText->text, "200");
    EXPECT_EQ(game::PrefsManager::GetCoinsValue(), 1100);
}

}  // namespace
