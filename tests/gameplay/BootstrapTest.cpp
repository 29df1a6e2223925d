/*
 * Checks what the gameplay scene makes of the saved choices while it starts: which character and
 * vehicle become active, where they stand, and when the camera rig and the companion are hooked
 * up. A test writes the preferences first and loads the scene afterwards, because the bootstrap
 * reads them during the load. Load stops after the first frame, before the 200 ms continuation,
 * while LoadAndSettle runs 0.3 s further and so past it. Tests that load repeatedly wipe the
 * preferences before each case, so no choice leaks into the next one.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "game/companion/AnimalController.h"
#include "game/companion/PlayerThrow.h"
#include "game/vehicles/CarShadow.h"
#include "game/vehicles/VehicleProperties.h"
#include "gameplay/GamePlayFixture.h"
#include "packages/tps/ThirdPersonController.h"

namespace gameplaytest {
namespace {

using game::PrefsManager;

// Drops the height of both points, so an object that settles vertically after spawning still
// counts as being at its spawn point. For example, (3, 5, 4) and (0, 0, 0) are 5 apart.
float HorizontalDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return engine::Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
}

class BootstrapTest : public GamePlayTest {};

// A saved id is honoured when it is also owned. Otherwise the highest owned id inside the
// character array wins, and character 0 is the last resort: with 3 saved and {1, 2} owned the
// result is 2, with 1 saved and {9} owned it is 0.
TEST_F(BootstrapTest, SavedCharacterMustBeOwned) {
    struct Case {
        const char* what;
        int saved;
        std::vector<int> owned;
        int expected;
    };
    const Case cases[] = {
        {"fresh installation", 0, {}, 0},
        {"owned choice", 3, {3}, 3},
        {"unowned choice: highest owned", 3, {1, 2}, 2},
        {"unowned choice, nothing owned", 2, {}, 0},
        {"ownership beyond the array counts for nothing", 1, {9}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshInstall();
        PrefsManager::SetSelectedCharacter(c.saved);
        // The value 1 marks an id as owned; ids left unwritten after the wipe count as not owned.
        for (int id : c.owned) PrefsManager::SetCharacter(id, 1);
        LoadAndSettle();
        EXPECT_EQ(level().CurrentChracterNum, c.expected);
        EXPECT_EQ(ActiveCharacter(), c.expected);
        EXPECT_EQ(level().TpsPlayer, level().Characters[c.expected]);
        // Its mannequin stands hidden while it is played; the others show.
        for (std::size_t i = 0; i < level().All_Clonecharacters.size(); ++i)
            EXPECT_EQ(level().All_Clonecharacters[i]->activeSelf(),
                      static_cast<int>(i) != c.expected)
                << i;
    }
}

// Here the saved id is itself owned, so the ownership check alone would let 7 through although the
// array has no such entry. The scene must log the problem, keep character 0 and hide no mannequin,
// which is why the previous clone stays null.
TEST_F(BootstrapTest, OwnedIdOutsideTheCharactersKeepsTheDefaultCharacter) {
    PrefsManager::SetSelectedCharacter(7);
    PrefsManager::SetCharacter(7, 1);
    LoadAndSettle();
    EXPECT_TRUE(log.Contains("TW >>No valid purchased character found!"));
    EXPECT_EQ(ActiveCharacter(), 0);
    EXPECT_EQ(level().TpsPlayer, level().Characters[0]);
    EXPECT_EQ(level().PrevouscloneCharacter, nullptr);
    for (auto& mannequin : level().All_Clonecharacters) EXPECT_TRUE(mannequin->activeSelf());
}

TEST_F(BootstrapTest, ContinuationHooksTheCompanionAndFreesTheRigAfter200Ms) {
    PrefsManager::SetSelectedCharacter(1);
    PrefsManager::SetCharacter(1, 1);
    Load();
    engine::GameObject* chosen = level().Characters[1];
    engine::Transform* rig = chosen->transform()->Find("CameraRig");
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(level().TpsCamera, rig);
    EXPECT_EQ(level().DefultCamera, rig);
    auto* companion = level().AnimalParentObject->GetComponent<game::AnimalController>();
    EXPECT_EQ(rig->parent(), chosen->transform());

    // 0.15 s stays below the 200 ms continuation; the further 0.1 s brings the total to about 0.25
    // s and crosses it.
    advance(0.15);
    // The companion's own setup has found the character already; the rig waits for the
    // level's continuation.
    EXPECT_EQ(companion->player, chosen->transform());
    EXPECT_EQ(rig->parent(), chosen->transform());
    advance(0.1);
    EXPECT_EQ(rig->parent(), nullptr);
    EXPECT_EQ(companion->player, chosen->transform());
    EXPECT_EQ(companion->playerController, chosen->GetComponent<packages::ThirdPersonController>());
    EXPECT_EQ(companion->playerthrow, chosen->GetComponent<game::PlayerThrow>());
    EXPECT_EQ(companion->DogButton, content::LinksOf(*hud().gameObject()).dogBtn);
    EXPECT_EQ(level().TpsControls->gameObject(), HudWidget(content::hudpath::TpsControls));
}

TEST_F(BootstrapTest, OnlyLowerCaseFreeIsOpenWorld) {
    struct Case {
        const char* mode;
        bool openWorld;
    };
    for (const Case c : {Case{"free", true}, Case{"Free", false}, Case{"challange", false}}) {
        SCOPED_TRACE(c.mode);
        FreshInstall();
        PrefsManager::SetGameMode(c.mode);
        PrefsManager::SetSelectedPlayerValue(2);
        PrefsManager::SetPlayerState(2, 1);
        Load();
        // Vehicle 2 is saved and owned in each case, but the choice counts in the open world
        // alone; the other modes use slot 0.
        engine::GameObject* expectedCar = level().Players[c.openWorld ? 2 : 0];
        EXPECT_EQ(level().SelectedPlayer, expectedCar);
        EXPECT_EQ(level().FreeMode->activeSelf(), c.openWorld);
        EXPECT_EQ(level().line->gameObject()->activeSelf(), !c.openWorld);
        const engine::Vector3 player = level().TpsPlayer->transform()->position();
        const engine::Vector3 spawn = missions().PlayerPosition->position();
        // One expectation tests both directions: within 1 cm of the spawn point in the open world,
        // and at least that far away in the other modes.
        EXPECT_EQ(HorizontalDistance(player, spawn) < 0.01f, c.openWorld);

        // The own vehicle is readied either way.
        EXPECT_TRUE(expectedCar->activeSelf());
        auto* properties = expectedCar->GetComponent<game::VehicleProperties>();
        EXPECT_FALSE(properties->IsOnInterSitail);
        EXPECT_FALSE(properties->ConeEffect->activeSelf());
        auto* shadow = expectedCar->GetComponent<game::CarShadow>();
        EXPECT_TRUE(shadow->enabled());
        EXPECT_TRUE(shadow->ombrePlane->gameObject()->activeSelf());
        EXPECT_FALSE(expectedCar->GetComponent<engine::Rigidbody>()->isKinematic());
        for (auto& other : level().Players) {
            if (other.get() != expectedCar) {
                EXPECT_FALSE(other->activeSelf());
            }
        }
    }
}

TEST_F(BootstrapTest, SavedVehicleOutsideTheGarageFallsBackToTheFirst) {
    // The garage holds six vehicles, so valid indices run from 0 to 5. The cases are one below the
    // range, the first past its end, and one far beyond.
    for (int saved : {-1, 6, 40}) {
        SCOPED_TRACE(saved);
        FreshInstall();
        log.Clear();
        PrefsManager::SetGameMode("free");
        PrefsManager::SetSelectedPlayerValue(saved);
        Load();
        ASSERT_EQ(level().Players.size(), 6u);
        EXPECT_EQ(level().SelectedPlayer, level().Players[0]);
        EXPECT_TRUE(level().Players[0]->activeSelf());
        EXPECT_TRUE(
            log.Contains("Saved vehicle " + std::to_string(saved) + " is not in the garage"));
        const engine::Vector3 car = level().SelectedPlayer->transform()->position();
        EXPECT_LT(HorizontalDistance(car, missions().CarPosition->position()), 0.01f);
    }
}

}  // namespace
}  // namespace gameplaytest
