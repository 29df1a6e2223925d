/*
 * Exercises the level manager on the loaded scene: putting the car back, respawning, changing the
 * played character, the phone and the own-car button. A test arranges the state the method reads,
 * such as CurrentCar, positions or CurrentChracterNum, then calls it or taps its HUD button, and
 * reads the result from transforms, panels, the log or analytics. Preferences are saved before
 * loading, because the character and the own car are picked from them then. A character change has
 * two halves: the request for a rewarded video, and the switch, which happens in the reward
 * callback.
 */
#include <gtest/gtest.h>

#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "game/companion/AnimalController.h"
#include "game/gameplay/TpsTriger.h"
#include "game/missions/MissionProperty.h"
#include "game/vehicles/VehicleProperties.h"
#include "gameplay/GamePlayFixture.h"
#include "packages/tps/ThirdPersonCamera.h"
#include "sdk/analytics/CustomEvents.h"

namespace gameplaytest {
namespace {

using engine::Vector3;
using game::PrefsManager;
namespace path = content::hudpath;

// Positions closer than 0.01 units count as equal, which allows for rounding but not for a visible
// offset.
bool Near(const Vector3& a, const Vector3& b) {
    return Vector3::Distance(a, b) < 0.01f;
}

class LevelManagerTest : public GamePlayTest {
protected:
    // The car the player stands at, parked away from everything it could be reset to.
    engine::GameObject& StandAtCar() {
        engine::GameObject* car = level().Players[1];
        car->SetActive(true);
        // RestCar() and SetPlayerPosition() take no argument; the car they work on reaches them
        // through CurrentCar.
        manager().CurrentCar = car;
        return *car;
    }
    void Park(engine::GameObject& car, const Vector3& where) {
        car.transform()->SetPosition(where);
    }
};

// Outside a mission the car goes to the vehicle camera's position. The press at 0 s works, the one
// at 1.0 s is ignored and the one at 1.6 s works again. An ignored press must not start the wait
// afresh, or the last one, just 0.6 s later, would fail.
TEST_F(LevelManagerTest, RestCarOutsideAMissionHasACooldown) {
    LoadAndSettle();
    engine::GameObject& car = StandAtCar();
    level().vehicleCamera->SetPosition({10, 0, 10});
    Park(car, {-20, 0, -20});

    TapButton(path::RestCar);
    EXPECT_TRUE(Near(car.transform()->position(), {10, 0, 10}));

    Park(car, {-20, 0, -20});
    advance(1.0);
    level().RestCar();
    EXPECT_TRUE(Near(car.transform()->position(), {-20, 0, -20}));

    advance(0.6);
    level().RestCar();
    EXPECT_TRUE(Near(car.transform()->position(), {10, 0, 10}));
}

TEST_F(LevelManagerTest, RestCarDuringAMissionAlwaysReturnsToTheMissionStart) {
    LoadAndSettle();
    engine::GameObject& car = StandAtCar();
    engine::GameObject* missionObject = engine::GameObject::Create("Mission");
    auto* mission = missionObject->AddComponent<game::MissionProperty>();
    engine::GameObject* start = engine::GameObject::Create("MissionStart");
    // The start is turned by 90 degrees, so the test can tell that the car takes over the heading
    // along with the position.
    start->transform()->SetPositionAndRotation({30, 0, 5}, engine::Quaternion::Euler(0, 90, 0));
    mission->Carposition = start->transform();
    missions().currentProperty = mission;
    missions().IsMissionTime = true;

    // No time passes between the presses, so the cooldown cannot apply during a mission. The car
    // is moved away before each press, or a reset that did nothing would go unnoticed.
    for (int press = 0; press < 3; ++press) {
        Park(car, {-20, 0, -20});
        level().RestCar();
        EXPECT_TRUE(Near(car.transform()->position(), {30, 0, 5})) << press;
        EXPECT_NEAR(car.transform()->eulerAngles().y, 90, 0.01);
    }
}

// With no point to choose from, the cover still comes up and lifts after about a second, and by
// then autoBehindTarget is off again.
TEST_F(LevelManagerTest, RespawnWithoutPointsCoversTheScreenAndLeavesTheCar) {
    LoadAndSettle();
    engine::GameObject& car = StandAtCar();
    Park(car, {-20, 0, -20});
    level().positions.clear();
    auto* rig = level().TpsCamera->GetComponent<packages::ThirdPersonCamera>();
    rig->autoBehindTarget = true;

    level().SetPlayerPosition();
    EXPECT_TRUE(log.Contains("TW >>No positions available to set!"));
    EXPECT_TRUE(Near(car.transform()->position(), {-20, 0, -20}));
    EXPECT_TRUE(Shown(path::BlankImage));
    advance(1.05);
    EXPECT_FALSE(Shown(path::BlankImage));
    EXPECT_FALSE(rig->autoBehindTarget);
}

// Which point is chosen stays open, so the loop accepts any entry of positions. The car gets a
// speed first, since moving a body does not by itself stop it.
TEST_F(LevelManagerTest, RespawnPutsTheCarStillOnOneOfThePoints) {
    LoadAndSettle();
    engine::GameObject& car = StandAtCar();
    auto* body = car.GetComponent<engine::Rigidbody>();
    body->SetVelocity({5, 0, 5});
    level().SetPlayerPosition();
    bool onAPoint = false;
    for (auto& point : level().positions)
        onAPoint = onAPoint || Near(car.transform()->position(), point->position());
    EXPECT_TRUE(onAPoint);
    EXPECT_EQ(body->velocity().sqrMagnitude(), 0.f);
}

// A tap alone stores 9 in both fields and leaves character 0 in play; the change waits for the
// reward.
TEST_F(LevelManagerTest, CharacterSwitchNeedsTheRewardedVideo) {
    LoadAndSettle();
    level().CurrentChracterNum = 3;
    TapButton(path::CharacterSwitchBtn);
    EXPECT_EQ(game::Data::AdType, 9);
    EXPECT_EQ(game::StaticVeriables::RewardNum, 9);
    EXPECT_EQ(ActiveCharacter(), 0);
}

// Slot 1 is saved as the selected character, and the reward switches to slot 3. The switch does
// not rewrite that preference, so the reload at the end brings slot 1 back.
TEST_F(LevelManagerTest, CharacterSwitchAfterTheRewardLastsUntilTheSceneReloads) {
    RecordingAds& ads = AddAds();
    PrefsManager::SetSelectedCharacter(1);
    PrefsManager::SetCharacter(1, 1);
    LoadAndSettle();
    engine::GameObject* before = level().TpsPlayer;
    ASSERT_EQ(before, level().Characters[1]);
    before->transform()->SetPosition({7, 0, 3});
    // The place to be taken over is read after a step, because physics may shift the character a
    // little from where it was put.
    step();
    const Vector3 standing = before->transform()->position();
    engine::GameObject* mannequin = level().All_Clonecharacters[3];
    level().CurrentChracterNum = 3;
    level().CurrentcloneChracter = mannequin;
    HudWidget(path::CharacterSwitchBtn)->SetActive(true);

    TapButton(path::CharacterSwitchBtn);
    ASSERT_EQ(ads.Count("showRewardVideo"), 1);
    ASSERT_TRUE(ads.pendingReward);
    // Plays the part of a video watched to the end; before this call just the request exists.
    ads.pendingReward();

    engine::GameObject* after = level().Characters[3];
    EXPECT_EQ(ActiveCharacter(), 3);
    EXPECT_EQ(level().TpsPlayer, after);
    EXPECT_TRUE(Near(after->transform()->position(), standing));
    engine::Transform* rig = after->GetComponent<game::TpsTriger>()->TpsCamera->transform();
    EXPECT_EQ(level().TpsCamera, rig);
    EXPECT_EQ(level().DefultCamera, rig);
    // As a root object the rig is not hidden or moved along with a character.
    EXPECT_EQ(rig->parent(), nullptr);
    // The played character's mannequin hides; the previous one shows again.
    EXPECT_FALSE(mannequin->activeSelf());
    EXPECT_TRUE(level().All_Clonecharacters[1]->activeSelf());
    EXPECT_EQ(level().PrevouscloneCharacter, mannequin);
    EXPECT_FALSE(Shown(path::CharacterSwitchBtn));
    EXPECT_TRUE(Shown(path::TpsControls));
    auto* companion = level().AnimalParentObject->GetComponent<game::AnimalController>();
    EXPECT_EQ(companion->player, after->transform());
    EXPECT_TRUE(log.Contains("TW >>Brown_Hair_Character :GamePlay"));
    bool reported = false;
    // Searches all records, as other events may have been reported before or after the one wanted.
    for (const auto& record : sdk::analytics::CustomEvents::Instance().recorder().records())
        reported =
            reported || (record.type == "custom" && record.fields["name"] == "CharacterSelection" &&
                         record.fields["parameters"]["CharacterName"] == "Brown_Hair_Character" &&
                         record.fields["parameters"]["UnlockBy"] == "GamePlay");
    EXPECT_TRUE(reported);

    ASSERT_TRUE(engine().LoadScene(content::kGamePlayScene));
    step();
    EXPECT_EQ(ActiveCharacter(), 1);
}

// Number 12 goes through the whole path, video request and reward callback, and slot 0 must still
// be in play with its controls visible.
TEST_F(LevelManagerTest, SwitchToACharacterTheSceneDoesNotHoldChangesNothing) {
    RecordingAds& ads = AddAds();
    LoadAndSettle();
    level().CurrentChracterNum = 12;
    level().ChangePlayer();
    ads.pendingReward();
    EXPECT_EQ(ActiveCharacter(), 0);
    EXPECT_EQ(level().TpsPlayer, level().Characters[0]);
    EXPECT_TRUE(Shown(path::TpsControls));
}

TEST_F(LevelManagerTest, PhoneIsAPanel) {
    LoadAndSettle();
    // The phone objects belong to the played character and not to the HUD, so they are looked up
    // through TpsPlayer.
    auto* triger = level().TpsPlayer->GetComponent<game::TpsTriger>();
    level().OnMobile();
    EXPECT_TRUE(triger->Uiphone->activeSelf());
    EXPECT_TRUE(triger->phone->activeSelf());
    EXPECT_FALSE(Shown(path::TpsControls));
    level().OffMobile();
    EXPECT_FALSE(triger->Uiphone->activeSelf());
    EXPECT_TRUE(Shown(path::TpsControls));
}

TEST_F(LevelManagerTest, OwnCarButtonBringsTheOwnCarReady) {
    PrefsManager::SetGameMode("free");
    PrefsManager::SetSelectedPlayerValue(4);
    LoadAndSettle();
    engine::GameObject* own = level().SelectedPlayer;
    auto* properties = own->GetComponent<game::VehicleProperties>();
    // The cone is switched on and the body made kinematic beforehand, so the button has something
    // to undo.
    properties->ConeEffect->SetActive(true);
    own->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);

    TapButton(path::MyPlayer);
    EXPECT_TRUE(Near(own->transform()->position(), manager().DefaultCarPositionInTps->position()));
    EXPECT_FALSE(properties->ConeEffect->activeSelf());
    // activeSelf() ignores the parent's state, so this proves that the first child was switched
    // off itself and not just hidden with the cone.
    EXPECT_FALSE(properties->ConeEffect->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(own->GetComponent<engine::Rigidbody>()->isKinematic());
}

}  // namespace
}  // namespace gameplaytest
