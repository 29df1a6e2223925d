/*
 * Runs a shooting mission in the loaded gameplay scene and checks its three endings: every
 * gangster run over, the player shot dead on foot, and the mission ended with nobody killed. SetUp
 * loads the scene and picks the mission; each test then calls Start before Gangsters, because the
 * shooters do not exist until the mission is accepted. From there a test steps the engine frame by
 * frame and reads the outcome from the HUD, the saved prefs, the analytics records and the
 * gangster references.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/gameplay/GamePlayScene.h"
#include "content/missions/MissionContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/missions/AiShooterController.h"
#include "game/missions/MissionManger.h"
#include "game/missions/MissionProperty.h"
#include "game/missions/SetTargetOfAi.h"
#include "game/progress/PrefsManager.h"
#include "game/progress/StaticVeriables.h"
#include "packages/car/CarController.h"
#include "packages/tps/Health.h"
#include "sdk/analytics/CustomEvents.h"
#include "support/DriveHelper.h"
#include "gameplay/GamePlayFixture.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The real gameplay scene and its shipped shooting mission, started the way the level flow
// starts it, with the gangsters run over in the mission car driven on the HUD buttons.
class ShootingMissionTest : public gameplaytest::GamePlayTest {
protected:
    void SetUp() override {
        GamePlayTest::SetUp();
        FreshInstall();
        // A known balance set before the scene loads, so the later checks for exactly 1000 show
        // that nothing was paid out.
        game::PrefsManager::SetCoinsValue(1000);
        LoadAndSettle();
        // A fatal assertion inside a helper only leaves that helper, so a failed load has to be
        // checked for here before the scene is used.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(game::MissionManger::Instance && game::UiManagerObject::instance);
        auto shooting = content::ShootingMissions(missions());
        ASSERT_EQ(shooting.size(), 1u);
        mission = shooting.front();
    }

    // Starts the mission and hands back the car it put the player in, once its hold is over.
    GameObject* Start() {
        // AcceptMission takes no argument, so the mission has to be selected through
        // currentProperty first.
        missions().currentProperty = mission;
        missions().AcceptMission();
        advance(1.2);
        return game::GameManager::Instance->CurrentCar;
    }

    // Returns engine references rather than raw pointers: the tests keep the list after gangsters
    // are removed and read a false reference as "gone". The spawners are read from the mission's
    // first objective.
    std::vector<engine::Ref<GameObject>> Gangsters() {
        std::vector<engine::Ref<GameObject>> out;
        for (auto* spawner : mission->LevelObjective.at(0)->GetComponents<game::SetTargetOfAi>())
            out.push_back(spawner->gangster());
        return out;
    }

    // Dereferences the gangster unchecked, so callers that may meet a removed one test the
    // reference first.
    static bool Dead(GameObject* gangster) { return gangster->GetComponent<packages::Health>()->isDead(); }

    // Counts custom "Mission" records with the given status. A record without a MissionStatus
    // reads as an empty string, so it matches neither "Start" nor "Complete".
    int MissionEvents(const std::string& value) {
        int count = 0;
        for (const auto& record : sdk::analytics::CustomEvents::Instance().recorder().records())
            if (record.type == "custom" && record.fields["name"] == "Mission" &&
                record.fields["parameters"].value("MissionStatus", std::string()) == value)
                ++count;
        return count;
    }

    std::string Bar() { return hud().ShootingMissionBarText->text; }


    engine::Ref<game::MissionProperty> mission;
};

TEST_F(ShootingMissionTest, GangstersRunOverInTheCarAreCountedAsTheyAreRemovedAndTheLastPassesWithoutTheReward) {
    const std::string name = mission->gameObject()->name();
    EXPECT_FALSE(mission->gameObject()->activeSelf());
    EXPECT_TRUE(engine().FindObjectsOfType<game::AiShooterController>().empty()) << "nobody waits before the mission";

    GameObject* car = Start();
    ASSERT_TRUE(car);
    ASSERT_EQ(game::GameManager::Instance->TpsStatus, game::PlayerStatus::CarDriving);
    EXPECT_TRUE(missions().IsMissionTime);
    EXPECT_TRUE(hud().MissionBarForShooting->activeSelf());
    const int total = mission->TotalKill;
    ASSERT_GE(total, 2);
    EXPECT_EQ(Bar(), "0 / " + std::to_string(total));

    std::vector<engine::Ref<GameObject>> gangsters = Gangsters();
    ASSERT_EQ(static_cast<int>(gangsters.size()), total);
    // Skips gangsters already removed, so a result equal to the total also shows that all of them
    // still exist.
    auto aimingAt = [&](engine::Transform* target) {
        int count = 0;
        for (auto& gangster : gangsters)
            if (gangster && gangster->GetComponent<game::AiShooterController>()->currentTarget.get() == target) ++count;
        return count;
    };
    // Spawned aiming at the walking player; the car starts outside their area.
    EXPECT_EQ(aimingAt(game::LevelManager::Instance->TpsPlayer->transform()), total);

    auto* controller = car->GetComponentInChildren<packages::CarController>();
    testsupport::DriveHelper driver(hud().panels.CarControle);
    ASSERT_TRUE(controller && driver.ready());
    driver.cruiseKmh = 50;
    driver.deadBandDegrees = 1;

    // Holds each distinct bar text in order, starting with the one shown before any kill. With two
    // gangsters it must end as "0 / 2", "1 / 2", "2 / 2", so a skipped or repeated count fails the
    // comparison.
    std::vector<std::string> bars{Bar()};
    std::vector<float> deathSpeeds;
    std::vector<bool> seenDead(gangsters.size(), false);
    // The frame limit keeps a car that never reaches its targets from looping forever; the
    // MissionPassed assertion after the loop then reports the kills so far.
    for (int frame = 0; frame < 50 * 40 && !hud().MissionPassed->activeSelf(); ++frame) {
        // Chases the first living gangster in list order and moves on as soon as that one is
        // marked dead, even if its body is still there.
        GameObject* target = nullptr;
        for (auto& gangster : gangsters)
            if (gangster && !Dead(gangster)) {
                target = gangster;
                break;
            }
        if (target) driver.Toward(*car->transform(), target->transform()->position(), controller->speed());
        else driver.LetGo();
        step();
        // A dead gangster stays in the scene for a while, so seenDead makes sure its death is
        // recorded once and not on every frame until removal.
        for (std::size_t i = 0; i < gangsters.size(); ++i)
            if (gangsters[i] && !seenDead[i] && Dead(gangsters[i])) {
                seenDead[i] = true;
                deathSpeeds.push_back(controller->speed());
                if (deathSpeeds.size() == 1) {
                    EXPECT_EQ(aimingAt(car->transform()), total) << "the car drove into their area";
                }
                // Marked dead now, counted only when it is removed.
                EXPECT_EQ(Bar(), bars.back());
            }
        // Must come after the death checks, which compare the bar with the text from the previous
        // frame.
        if (Bar() != bars.back()) bars.push_back(Bar());
    }
    driver.LetGo();

    ASSERT_TRUE(hud().MissionPassed->activeSelf()) << "killed " << mission->CurrnetKill << " of " << total;
    std::vector<std::string> expected;
    for (int kill = 0; kill <= total; ++kill) expected.push_back(std::to_string(kill) + " / " + std::to_string(total));
    EXPECT_EQ(bars, expected);
    ASSERT_EQ(static_cast<int>(deathSpeeds.size()), total);
    // These speeds are read after the step in which the gangster died. The slow-touch test covers
    // the other side, staying under 30 throughout.
    for (float kmh : deathSpeeds) EXPECT_GE(kmh, 30);
    for (auto& gangster : gangsters) EXPECT_FALSE(gangster) << "removed after death";
    EXPECT_EQ(game::PrefsManager::GetCoinsValue(), 1000) << "a kill count pays no reward";
    EXPECT_EQ(game::PrefsManager::GetCurrentMegaRampMission(), 1);
    EXPECT_EQ(MissionEvents("Start"), 1);
    EXPECT_EQ(MissionEvents("Complete"), 1);
    EXPECT_TRUE(log.Contains(name + " :Complete"));

    // Lets the mission finish closing after the passed panel; the coins are read again to catch a
    // late payment.
    advance(4.1);
    EXPECT_FALSE(missions().IsMissionTime);
    EXPECT_FALSE(mission->gameObject()->activeSelf());
    EXPECT_EQ(game::PrefsManager::GetCoinsValue(), 1000);
}

TEST_F(ShootingMissionTest, OnFootWithinTheirRangeThePlayerIsShotDeadAndTheMissionIsLost) {
    GameObject* car = Start();
    ASSERT_TRUE(car);
    std::vector<engine::Ref<GameObject>> gangsters = Gangsters();
    ASSERT_FALSE(gangsters.empty());
    GameObject* player = game::LevelManager::Instance->TpsPlayer;
    auto* health = player->GetComponent<packages::Health>();
    ASSERT_TRUE(health);
    const float full = health->currentHealth;
    const float range = gangsters.front()->GetComponent<game::AiShooterController>()->range;

    // Their target is the walking player: in the car, nobody can hit it.
    advance(2);
    EXPECT_EQ(health->currentHealth, full);

    game::GameManager::Instance->GetOutVehicle();
    advance(1);
    ASSERT_EQ(game::GameManager::Instance->TpsStatus, game::PlayerStatus::ThirdPerson);
    // Places the player along world z from the first gangster, then steps once. If the range were
    // 20, the two calls would put the player 30 and then 10 units away.
    auto standAt = [&](float distance) {
        const Vector3 at = gangsters.front()->transform()->position() + Vector3{0, 0, -distance};
        player->transform()->SetPosition(at);
        step();
    };
    // Out of their range, no shot lands.
    standAt(range + 10);
    advance(2);
    EXPECT_EQ(health->currentHealth, full);

    standAt(range / 2);
    // Long enough for at least one hit but too short to kill, so damage is seen to build up before
    // the wait for death below.
    advance(1.1);
    EXPECT_LT(health->currentHealth, full);
    EXPECT_GT(health->currentHealth, 0);
    for (int frame = 0; frame < 60 * 20 && !health->isDead(); ++frame) step();
    ASSERT_TRUE(health->isDead());
    // Killed in a mission: the mission is lost, then the dead panel.
    step();
    EXPECT_TRUE(Shown(content::hudpath::MissionWastedPanel));
    advance(4.1);
    EXPECT_TRUE(Shown(content::hudpath::DeadPanel));
    EXPECT_FALSE(mission->gameObject()->activeSelf());
    EXPECT_EQ(MissionEvents("Complete"), 0);
}

TEST_F(ShootingMissionTest, ASlowTouchKillsNobodyAndTheGangstersLeaveWithTheMission) {
    GameObject* car = Start();
    ASSERT_TRUE(car);
    std::vector<engine::Ref<GameObject>> gangsters = Gangsters();
    ASSERT_FALSE(gangsters.empty());
    GameObject* first = gangsters.front();
    // A copy of the starting position, against which the push is measured later.
    const Vector3 stood = first->transform()->position();

    auto* controller = car->GetComponentInChildren<packages::CarController>();
    testsupport::DriveHelper driver(hud().panels.CarControle);
    ASSERT_TRUE(controller && driver.ready());
    // Well under the 30 that the run-over test expects at each death.
    driver.cruiseKmh = 12;
    driver.deadBandDegrees = 1;
    float fastest = 0;
    int pushing = 0;
    for (int frame = 0; frame < 50 * 30 && pushing < 25; ++frame) {
        driver.Toward(*car->transform(), first->transform()->position(), controller->speed());
        step();
        fastest = std::max(fastest, controller->speed());
        // Counts frames in which the gangster is more than 0.05 from where it stood. Asking for 25
        // of them means the car really displaced it, not just brushed it for a frame.
        if ((first->transform()->position() - stood).magnitude() > 0.05f) ++pushing;
    }
    driver.LetGo();
    ASSERT_EQ(pushing, 25) << "the car reached the gangster";
    EXPECT_LT(fastest, 30);
    EXPECT_FALSE(Dead(first));
    // Leaves time for a removal to show up, since a killed gangster disappears only some time
    // after its death.
    advance(2.0);
    EXPECT_TRUE(gangsters.front()) << "a living gangster stays";
    EXPECT_EQ(mission->CurrnetKill, 0);
    EXPECT_EQ(Bar(), "0 / " + std::to_string(mission->TotalKill));

    // Ending the mission takes its gangsters away.
    hud().MissionWasted();
    advance(4.1);
    EXPECT_FALSE(mission->gameObject()->activeSelf());
    // None of them was counted as a kill, so here the references go empty because the mission
    // ended.
    for (auto& gangster : gangsters) EXPECT_FALSE(gangster);
}

}  // namespace
