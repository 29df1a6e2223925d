/*
 * Loads the complete gameplay scene and checks that its parts work together: the saved choices
 * placed in the world, the HUD making way for a panel, the screen names used for reporting, and
 * the player's death on foot. State is reached through the singletons behind the fixture's
 * accessors, which refer to the scene loaded last. Pointers taken from a scene must therefore be
 * fetched again after another load.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/math/Vector3.h"
#include "game/analytics/ScreenEvents.h"
#include "game/progress/PlayerId.h"
#include "game/shared/EnumNames.h"
#include "packages/tps/Health.h"
#include "gameplay/GamePlayFixture.h"

namespace gameplaytest {
namespace {

using engine::Vector3;
using game::PrefsManager;
namespace path = content::hudpath;

class GamePlaySceneTest : public GamePlayTest {};

// Picks non-default ids for both character and vehicle, so a fallback to slot 0 cannot pass by
// accident. The extra second lets physics settle before the positions are compared.
TEST_F(GamePlaySceneTest, SavedChoicesSpawnTheirCharacterAndVehicleAndTheHudFramesAPanel) {
    PrefsManager::SetSelectedCharacter(2);
    PrefsManager::SetCharacter(2, 1);
    PrefsManager::SetSelectedPlayerValue(3);
    PrefsManager::SetPlayerState(3, 1);
    PrefsManager::SetGameMode("free");
    LoadAndSettle();
    advance(1.0);

    engine::GameObject* player = level().TpsPlayer;
    EXPECT_EQ(ActiveCharacter(), 2);
    EXPECT_EQ(player->GetComponent<game::PlayerId>()->CarIdByName,
              game::CarIdByName::Black_Shirt_Character);
    const Vector3 spawn = missions().PlayerPosition->position();
    const Vector3 standing = player->transform()->position();
    EXPECT_NEAR(standing.x, spawn.x, 0.05);
    EXPECT_NEAR(standing.z, spawn.z, 0.05);
    EXPECT_NEAR(standing.y, 0, 0.1);  // on the ground, not through it

    engine::GameObject* car = level().SelectedPlayer;
    EXPECT_EQ(car, level().Players[3]);
    EXPECT_EQ(car->GetComponent<game::PlayerId>()->CarIdByName, game::CarIdByName::Jaguar_F_Type);
    EXPECT_TRUE(car->activeInHierarchy());
    const Vector3 parked = car->transform()->position();
    EXPECT_NEAR(parked.x, missions().CarPosition->position().x, 0.05);
    EXPECT_NEAR(parked.z, missions().CarPosition->position().z, 0.05);
    // The car has to be parked near the player, less than 6 units away, and not merely at its own
    // marker.
    EXPECT_LT(Vector3::Distance(parked, standing), 6.f);

    // A panel opens over the play controls and closes again.
    ASSERT_TRUE(Shown(path::TpsControls));
    ASSERT_TRUE(Shown(path::Map));
    // Opening the panel and hiding the controls are separate steps, in this order; closing
    // reverses both. The car controls must stay hidden afterwards because the player is on foot.
    hud().Pause->SetActive(true);
    hud().HideGamePlay();
    step();
    EXPECT_FALSE(Shown(path::TpsControls));
    EXPECT_FALSE(Shown(path::Map));
    EXPECT_FALSE(Shown(path::HudNavigation));
    hud().Pause->SetActive(false);
    hud().ShowGamePlay();
    step();
    EXPECT_TRUE(Shown(path::TpsControls));
    EXPECT_TRUE(Shown(path::Map));
    EXPECT_TRUE(Shown(path::HudNavigation));
    EXPECT_FALSE(Shown(path::CarControle));
}

TEST_F(GamePlaySceneTest, EveryGamePlayScreenIsReportedUnderItsName) {
    LoadAndSettle();
    std::set<std::string> named;
    // Passing true includes inactive objects, which matters because panels start hidden. Inserting
    // into the set returns false for a name already present, so two screens sharing a name fail
    // here.
    for (game::ScreenEvents* screen : engine().FindObjectsOfType<game::ScreenEvents>(true))
        EXPECT_TRUE(named.insert(game::NameOf(screen->ScreenName)).second) << "twice: " << game::NameOf(screen->ScreenName);
    for (const char* name : {"GamePlay", "TriggerMissionObjective", "CarPanel_Gameplay", "FakeLoading_Gameplay",
                             "Complete", "Fail", "Pause", "RateUs", "FuelPanel", "CallingMobile", "AdsPanel90Seconds",
                             "Mobile", "NoCash_FuelPanel", "DamagePanel", "Objective", "DeadPanel"})
        EXPECT_TRUE(named.count(name)) << name;
    EXPECT_EQ(HudWidget(path::Pause)->GetComponent<game::ScreenEvents>()->ScreenName, game::ScenesName::Pause);
    EXPECT_EQ(hud().GetComponent<game::ScreenEvents>()->ScreenName, game::ScenesName::GamePlay);
}

// The same lethal damage leads to different overlays depending on whether a mission is running.
// Both paths end at the dead panel: it is checked 3.1 s after a death outside a mission and 4.1 s
// after one inside.
TEST_F(GamePlaySceneTest, TheWalkingPlayersDeathEndsARunningMissionOrWastesThePlayer) {
    LoadAndSettle();
    auto* health = level().TpsPlayer->GetComponent<packages::Health>();
    ASSERT_TRUE(health);
    health->TakeDamage(health->maxHealth);
    step();
    EXPECT_TRUE(Shown("Screens/wasted"));
    EXPECT_FALSE(Shown(path::MissionWastedPanel));
    advance(3.1);
    EXPECT_TRUE(Shown(path::DeadPanel));

    // The second half needs a living player and clean panels, so the scene is loaded anew.
    LoadAndSettle();
    // Puts a mission into the running state by hand: the current record, its active object and the
    // mission flag are what the death handling is given to work with.
    game::MissionProperty* mission = missions().CheckPointMission.at(0).get();
    missions().currentProperty = mission;
    mission->gameObject()->SetActive(true);
    missions().IsMissionTime = true;
    // The earlier pointer belonged to the player of the previous scene, so the component is looked
    // up again.
    health = level().TpsPlayer->GetComponent<packages::Health>();
    health->TakeDamage(health->maxHealth);
    step();
    EXPECT_TRUE(Shown(path::MissionWastedPanel));
    EXPECT_FALSE(Shown("Screens/wasted"));
    advance(4.1);
    EXPECT_TRUE(Shown(path::DeadPanel));
    EXPECT_FALSE(mission->gameObject()->activeSelf());
}

}  // namespace
}  // namespace gameplaytest
