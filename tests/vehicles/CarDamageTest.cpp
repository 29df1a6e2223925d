/*
 * Runs the city car into short-lived walls and follows what an impact does: health drops, is
 * saved, shows on the HUD bar, and at zero turns the car into a wreck with a repair panel to
 * follow. LoadAndGetIn has to come first, since it loads the scene and fills in the car and damage
 * pointers that the other helpers use. Hit then makes one contact, and GetOut and GetIn make the
 * car go through its saved health again. The delayed panel is checked by advancing the clock to
 * either side of its two seconds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/gameplay/HudTemplate.h"
#include "content/vehicles/VehicleAccessoryContent.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/missions/MissionManger.h"
#include "game/vehicles/CarDamageUI.h"
#include "game/vehicles/VehicleProperties.h"
#include "gameplay/GamePlayFixture.h"
#include "packages/car/CarController.h"

namespace {

using engine::GameObject;

// The city car of the real GamePlay scene, driven, run into walls placed against its nose.
class CarDamageTest : public gameplaytest::GamePlayTest {
protected:
    // The car's health is saved under this key through the same SetFuel and GetFuel calls that
    // hold tank levels, so it must differ from the name the tank uses.
    static constexpr const char* kHealthKey = "Car7";

    void SetUp() override {
        GamePlayTest::SetUp();
        FreshInstall();
        game::PrefsManager::SetGameMode("free");
    }

    // Loads the scene with the car's saved health and gets in.
    void LoadAndGetIn(float savedHealth = -1) {
        // A negative value means nothing is saved beforehand. Zero has to pass this test, as it is
        // the saved state of a wreck.
        if (savedHealth >= 0) game::PrefsManager::SetFuel(kHealthKey, savedHealth);
        LoadAndSettle();
        car = engine().Find("AllCars/CityCar");
        ASSERT_TRUE(car);
        damage = car->GetComponent<game::CarDamageUI>();
        ASSERT_TRUE(damage);
        GetIn();
    }
    void GetIn() {
        // The car is chosen before the switch, because GetInVehicle takes no argument to say which
        // car is meant.
        manager().CurrentCar = car;
        manager().GetInVehicle();
        // The switch's second half and the damage component's own set-up.
        advance(0.6);
    }
    void GetOut() {
        manager().GetOutVehicle();
        advance(0.1);
    }

    // One physics step at `kmh` into a wall that the car's nose already touches; the wall
    // goes again after it.
    void Hit(float kmh, int pushFrames = 0) {
        engine::Transform* t = car->transform();
        GameObject* wall = GameObject::Create("TestWall");
        // The wall is 1 deep and centred 2.7 ahead, so its near face is 2.2 in front of the car's
        // position. It takes the car's rotation, which makes the impact square.
        wall->transform()->SetPositionAndRotation(t->position() + t->forward() * 2.7f, t->rotation());
        wall->AddComponent<engine::BoxCollider>()->SetSize({6, 3, 1});
        auto* rb = car->GetComponent<engine::Rigidbody>();
        rb->SetVelocity(t->forward() * (kmh / 3.6f));
        step(1, 0.02f);
        for (int i = 0; i < pushFrames; ++i) {
            // The wall stops the car, so the speed is set again before each further frame to keep
            // it pressing. Fifty frames of 0.02 s make one second of unbroken contact.
            rb->SetVelocity(t->forward() * (kmh / 3.6f));
            step(1, 0.02f);
        }
        engine::Destroy(wall);
        // The car is stopped and two frames run without the wall, so the old contact has ended and
        // the next Hit starts a new one.
        rb->SetVelocity({});
        step(2, 0.02f);
    }
    // Counts wrecks at the root of the scene, inactive ones included; an object of the same name
    // under a parent is left out.
    int Wrecks() {
        int n = 0;
        for (engine::Transform* t : engine().FindObjectsOfType<engine::Transform>(true))
            if (!t->parent() && t->gameObject()->name() == content::kBlastCarTemplate) ++n;
        return n;
    }
    bool PanelShown() { return hud().DamagePanel->activeSelf(); }
    bool BodyShown() { return car->transform()->Find("Chassis/Body")->gameObject()->activeSelf(); }
    packages::CarController* controller() { return car->GetComponent<packages::CarController>(); }

    // Both pointers are null until LoadAndGetIn has run.
    GameObject* car = nullptr;
    game::CarDamageUI* damage = nullptr;
};

TEST_F(CarDamageTest, AHitCostsOneAndAHalfFromFortyKmhAtTheStartOfAContactOnly) {
    LoadAndGetIn();
    EXPECT_FLOAT_EQ(damage->currentHealth, 100);
    EXPECT_FLOAT_EQ(hud().DamageFillImage->fillAmount(), 1);
    struct Case {
        float kmh;
        float health;
    };
    // Health carries over from row to row: 39.9 km/h costs nothing, 40 takes 100 to 98.5, and 80
    // takes that to 97. Twice the speed costs the same 1.5, so the loss does not grow with speed.
    for (const Case c : {Case{39.9f, 100}, Case{40, 98.5f}, Case{80, 97}}) {
        Hit(c.kmh);
        EXPECT_FLOAT_EQ(damage->currentHealth, c.health) << c.kmh << " km/h";
        EXPECT_FLOAT_EQ(game::PrefsManager::GetFuel(kHealthKey), c.health) << c.kmh << " km/h";
    }
    EXPECT_NEAR(hud().DamageFillImage->fillAmount(), 0.97f, 1e-5f);
    // Scraping along for a second is still the one hit.
    Hit(50, 50);
    EXPECT_FLOAT_EQ(damage->currentHealth, 95.5f);
    // The tank's level lives under the car's own name, not beside its health.
    EXPECT_NE(controller()->vehicleName, kHealthKey);
    EXPECT_LT(game::PrefsManager::GetFuel(controller()->vehicleName), 100);
    EXPECT_FALSE(car->transform()->Find("FireEffect")->gameObject()->activeSelf());
}

TEST_F(CarDamageTest, BelowTwentyTheCarCatchesFireAndReEnteringShowsTheSavedHealth) {
    // One hit of 1.5 takes 20.5 to 19, just across the limit of twenty. The bar shows health over
    // the maximum, here 20.5 / 100.
    LoadAndGetIn(20.5f);
    EXPECT_FLOAT_EQ(hud().DamageFillImage->fillAmount(), 0.205f);
    Hit(45);
    EXPECT_FLOAT_EQ(damage->currentHealth, 19);
    EXPECT_TRUE(log.Contains(" FireEffet On "));
    EXPECT_TRUE(car->transform()->Find("FireEffect")->gameObject()->activeSelf());
    GetOut();
    // Parked cars take no damage.
    damage->OnCollisionEnter({});
    EXPECT_FLOAT_EQ(damage->currentHealth, 19);
    // The bar is filled by hand so that the 0.19 below can only come from getting in again, not
    // from what was left on display.
    hud().DamageFillImage->SetFillAmount(1);
    GetIn();
    EXPECT_FLOAT_EQ(hud().DamageFillImage->fillAmount(), 0.19f);
}

TEST_F(CarDamageTest, AtZeroTheCarBlowsUpOnceAndTheRepairIsOfferedTwoSecondsLater) {
    // A hit takes 1.5 from a health of 1, which would be -0.5; the result has to stop at 0.
    LoadAndGetIn(1);
    Hit(45);
    EXPECT_FLOAT_EQ(damage->currentHealth, 0);
    EXPECT_TRUE(damage->isonetime);
    EXPECT_FALSE(controller()->engineRunning());
    EXPECT_FALSE(controller()->engineStarting());
    EXPECT_FALSE(Shown(content::hudpath::CarControle));
    EXPECT_FALSE(BodyShown());
    EXPECT_TRUE(car->GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_TRUE(manager().InstantiateObject);
    EXPECT_EQ(manager().InstantiateObject->name(), content::kBlastCarTemplate);
    EXPECT_EQ(Wrecks(), 1);
    EXPECT_FALSE(PanelShown());
    // A second hit on the wreck makes no second wreck and no second panel.
    Hit(45);
    EXPECT_EQ(Wrecks(), 1);
    // The frames run by the two hits have used up about 0.1 s of the delay. This wait ends just
    // short of two seconds, and the 0.15 after it goes past.
    advance(1.85);
    EXPECT_FALSE(PanelShown());
    advance(0.15);
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(level().isPanelOn);
    EXPECT_FALSE(damage->panelPending());

    // The panel's close: the wreck goes, the car comes back whole and starts.
    HudWidget(content::hudpath::DamagePanel)->transform()->Find("CloseButton")->GetComponent<engine::Button>()
        ->onClick.Invoke();
    step();
    EXPECT_FALSE(PanelShown());
    EXPECT_FLOAT_EQ(damage->currentHealth, 100);
    EXPECT_FLOAT_EQ(game::PrefsManager::GetFuel(kHealthKey), 100);
    EXPECT_FALSE(damage->isonetime);
    EXPECT_TRUE(BodyShown());
    EXPECT_FALSE(car->GetComponent<engine::Rigidbody>()->isKinematic());
    // Starting the engine takes time, so one frame after the repair it may still be starting.
    EXPECT_TRUE(controller()->engineStarting() || controller()->engineRunning());
    EXPECT_FALSE(level().isPanelOn);
    EXPECT_TRUE(Shown(content::hudpath::CarControle));
    EXPECT_EQ(Wrecks(), 0);
    EXPECT_FLOAT_EQ(hud().DamageFillImage->fillAmount(), 1);
}

TEST_F(CarDamageTest, RepairFillsToFullHealthAndKeepsThePanelFlagDuringAMission) {
    LoadAndGetIn(1);
    // A maximum other than 100 shows that the repair fills to maxHealth and not to a fixed number.
    damage->maxHealth = 80;
    Hit(45);
    missions().IsMissionTime = true;
    level().isPanelOn = true;
    damage->HealthReset();
    EXPECT_FLOAT_EQ(damage->currentHealth, 80);
    EXPECT_FLOAT_EQ(game::PrefsManager::GetFuel(kHealthKey), 80);
    // Outside a mission, closing the panel clears this flag. While a mission runs, the repair has
    // to leave it as it was.
    EXPECT_TRUE(level().isPanelOn);
    // Repaired before the panel was due: it never comes.
    advance(2.5);
    EXPECT_FALSE(PanelShown());
    // No full health to measure against: an empty bar, not a broken one.
    damage->maxHealth = 0;
    Hit(45);
    EXPECT_EQ(hud().DamageFillImage->fillAmount(), 0);
}

TEST_F(CarDamageTest, ASavedHealthOutOfRangeComesBackWithinIt) {
    LoadAndGetIn(150);
    EXPECT_FLOAT_EQ(damage->currentHealth, 100);
    GetOut();
    // Comparisons with NaN are false, so a plain check against a lower and upper limit can let it
    // through. It is written while the car is parked, because getting in is what reads it back.
    game::PrefsManager::SetFuel(kHealthKey, std::nanf(""));
    GetIn();
    EXPECT_FLOAT_EQ(damage->currentHealth, 100);
    EXPECT_FLOAT_EQ(hud().DamageFillImage->fillAmount(), 1);
}

TEST_F(CarDamageTest, ACarSavedAsAWreckIsWreckedOnEntryWithTheRepairOffered) {
    // No hit happens in this test: the saved zero alone must wreck the car as the player gets in.
    LoadAndGetIn(0);
    EXPECT_TRUE(damage->isonetime);
    EXPECT_FALSE(BodyShown());
    EXPECT_FALSE(controller()->engineRunning() || controller()->engineStarting());
    EXPECT_FALSE(Shown(content::hudpath::CarControle));
    EXPECT_EQ(Wrecks(), 1);
    advance(2.1);
    EXPECT_TRUE(PanelShown());
}

TEST_F(CarDamageTest, LeavingAWreckDropsItsPendingPanelAndClosesAnOpenOneWithTheHudBack) {
    LoadAndGetIn(1);
    Hit(45);
    GetOut();
    // Longer than the two-second delay, so a panel still pending would have shown by now.
    advance(2.5);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(hud().Map->activeSelf());
    EXPECT_TRUE(Shown(content::hudpath::TpsControls));

    // The saved health is still zero, so getting in wrecks the car again and starts a new wait for
    // the panel, which this time is left to open.
    GetIn();
    advance(2.1);
    ASSERT_TRUE(PanelShown());
    GetOut();
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(level().isPanelOn);
    EXPECT_TRUE(hud().Map->activeSelf());
    EXPECT_FALSE(Shown(content::hudpath::CarControle));
}

}  // namespace
