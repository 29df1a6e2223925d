/*
 * Tests the fuel tank, the refill paths, and getting in and out of a car, using a small scene
 * built afresh for each test. The controller burns fuel as the engine steps, and the HUD object
 * and the saved preferences are then checked against it. Refills go through the HUD, which must
 * reach the car by way of the game manager's current car. Boarding and leaving go through the
 * vehicle properties component.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/ui/Image.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/progress/PlayerId.h"
#include "game/progress/PrefsManager.h"
#include "game/vehicles/VehicleProperties.h"
#include "packages/car/CarController.h"
#include "packages/car/CarWheel.h"
#include "packages/traffic/TrafficCar.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;

// A car on a floor with the HUD's fuel gauge, out-of-fuel panel and car panel, and the hub
// pointing at the car. The tank is small and thirsty so it empties in a few steps.
class FuelAndDriveTest : public testsupport::EngineTest {
protected:
    // Everything is created and wired between BeginBuild and EndBuild, so that fields such as the
    // tank size and the wheel links are set before the first frame. The closing step gives the
    // components one frame with the car already chosen as current.
    void SetUp() override {
        engine().BeginBuild();
        GameObject* ground = GameObject::Create("ground");
        // Half the one-unit thickness below zero, which puts the floor's top at y = 0.
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({200, 1, 200});

        GameObject* hudObject = GameObject::Create("Hud");
        hud = hudObject->AddComponent<game::UiManagerObject>();
        hud->fuelBar = GameObject::Create("FuelBar", hudObject->transform())->AddComponent<engine::Image>();
        hud->OutOfFuel = GameObject::Create("OutOfFuel", hudObject->transform());
        // Starts hidden, so a test that finds it active knows the empty tank opened it.
        hud->OutOfFuel->SetActive(false);
        hud->panels.CarControle = GameObject::Create("CarControle", hudObject->transform());

        car = GameObject::Create("Car7");
        // Wheel centres sit at 0.72 - 0.2 = 0.52, so with a radius of 0.35 the wheels start 0.17
        // above the floor.
        car->transform()->SetPosition({0, 0.72f, 0});
        car->AddComponent<engine::BoxCollider>()->SetSize({1.8f, 0.5f, 4});
        car->AddComponent<engine::Rigidbody>()->SetMass(1200);
        controller = car->AddComponent<packages::CarController>();
        controller->vehicleName = "Car7";
        controller->fuelTankCapacity = 1;
        controller->fuelConsumptionRate = 100;
        controller->useKeyboard = false;
        // Front left, front right, rear left, rear right: the links to the controller below rely
        // on this order.
        const std::array<engine::Vector3, 4> corners{
            {{-0.8f, -0.2f, 1.3f}, {0.8f, -0.2f, 1.3f}, {-0.8f, -0.2f, -1.3f}, {0.8f, -0.2f, -1.3f}}};
        std::array<packages::CarWheel*, 4> wheels{};
        for (std::size_t i = 0; i < 4; ++i) {
            GameObject* go = GameObject::Create("wheel" + std::to_string(i), car->transform());
            go->transform()->SetLocalPosition(corners[i]);
            go->AddComponent<engine::WheelCollider>()->radius = 0.35f;
            GameObject::Create("model", go->transform());
            wheels[i] = go->AddComponent<packages::CarWheel>();
        }
        controller->frontLeftWheel = wheels[0];
        controller->frontRightWheel = wheels[1];
        controller->rearLeftWheel = wheels[2];
        controller->rearRightWheel = wheels[3];
        properties = car->AddComponent<game::VehicleProperties>();
        id = car->AddComponent<game::PlayerId>();
        id->CarIdByName = game::CarIdByName::Lamborghini_Aventador;

        manager = GameObject::Create("GameManager")->AddComponent<game::GameManager>();
        engine().EndBuild();
        manager->CurrentCar = car;
        step();
    }

    // Starts the engine and runs until the tank is dry (or gives up after 2 s).
    void RunDry() {
        controller->StartEngine();
        // A hundred frames of 0.02 s make the 2 s limit. Callers assert outOfFuel afterwards,
        // because the loop also ends when the limit is reached.
        for (int i = 0; i < 100 && !controller->outOfFuel; ++i) step();
    }

    // Counts over the whole test, since the log is not cleared between steps; expectations after a
    // second action are therefore running totals.
    int LinesWith(const std::string& text) const {
        return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(),
                                              [&](const testsupport::LogLine& l) {
                                                  return l.text.find(text) != std::string::npos;
                                              }));
    }

    game::UiManagerObject* hud = nullptr;
    game::GameManager* manager = nullptr;
    GameObject* car = nullptr;
    packages::CarController* controller = nullptr;
    game::VehicleProperties* properties = nullptr;
    game::PlayerId* id = nullptr;
};

TEST_F(FuelAndDriveTest, EmptyTankStopsConsumptionAndOpensTheOutOfFuelPanel) {
    // Never driven: the saved default of 100 is clamped to the one-unit tank.
    EXPECT_FLOAT_EQ(controller->fuelTank, 1);
    EXPECT_FLOAT_EQ(hud->fuelBar->fillAmount(), 1);
    EXPECT_FALSE(hud->OutOfFuel->activeSelf());

    RunDry();
    ASSERT_TRUE(controller->outOfFuel);
    EXPECT_FALSE(controller->useFuelConsumption);
    EXPECT_FLOAT_EQ(controller->fuelTank, 0);
    EXPECT_FLOAT_EQ(game::PrefsManager::GetFuel("Car7"), 0);
    EXPECT_FLOAT_EQ(hud->fuelBar->fillAmount(), 0);
    EXPECT_TRUE(hud->OutOfFuel->activeSelf());
    EXPECT_FALSE(hud->panels.CarControle->activeSelf());

    // A dry tank holds the engine off and asks nothing more of the gauge.
    hud->OutOfFuel->SetActive(false);
    // The panel was just closed by hand, so it would show again if this start attempt raised the
    // out-of-fuel event a second time. The wait runs past the start delay, so an engine that was
    // merely slow to start would be caught.
    controller->StartEngine();
    advance(controller->engineStartDelay + 0.2);
    EXPECT_FALSE(controller->engineRunning());
    EXPECT_FLOAT_EQ(controller->throttleInput(), 0);
    EXPECT_FALSE(hud->OutOfFuel->activeSelf());
}

TEST_F(FuelAndDriveTest, RefillAfterAVideoFillsTheBarAndRestartsTheEngine) {
    RunDry();
    ASSERT_TRUE(controller->outOfFuel);
    ASSERT_FALSE(controller->engineRunning());

    controller->fuelConsumptionRate = 0;  // keep the refilled tank full while we look
    hud->FullTankWithVideo();
    EXPECT_FALSE(controller->outOfFuel);
    EXPECT_TRUE(controller->useFuelConsumption);
    EXPECT_FLOAT_EQ(controller->fuelTank, 1);
    EXPECT_FLOAT_EQ(hud->fuelBar->fillAmount(), 1);
    EXPECT_FLOAT_EQ(game::PrefsManager::GetFuel("Car7"), 1);
    EXPECT_FALSE(hud->OutOfFuel->activeSelf());
    // The refill itself cranks the engine, with no StartEngine call from the test; it runs only
    // once the start delay has passed.
    EXPECT_TRUE(controller->engineStarting());
    advance(controller->engineStartDelay + 0.1);
    EXPECT_TRUE(controller->engineRunning());
}

TEST_F(FuelAndDriveTest, CoinRefillNeedsAThousandCoins) {
    RunDry();
    // One coin short of the price: the refusal must show the error object and leave both the coins
    // and the dry tank untouched.
    game::PrefsManager::SetCoinsValue(999);
    hud->error = GameObject::Create("error");
    hud->error->SetActive(false);
    hud->FillFuelTank();
    EXPECT_TRUE(hud->error->activeSelf());
    EXPECT_TRUE(controller->outOfFuel);
    EXPECT_EQ(game::PrefsManager::GetCoinsValue(), 999);

    // Enough this time, and the price is taken once: 1500 - 1000 = 500.
    game::PrefsManager::SetCoinsValue(1500);
    hud->FillFuelTank();
    EXPECT_FALSE(controller->outOfFuel);
    EXPECT_EQ(game::PrefsManager::GetCoinsValue(), 500);
    EXPECT_FALSE(hud->OutOfFuel->activeSelf());
}

TEST_F(FuelAndDriveTest, RewardedCarReportsMobileOnceThenCity) {
    // The first boarding uses up the rewarded flag and sets City, so the second boarding logs the
    // other line. The Mobile count staying at 1 shows that it was not reported again.
    id->RewardedCar = true;
    properties->VehicleReadyForDrive();
    EXPECT_EQ(LinesWith("Lamborghini_Aventador :Mobile"), 1);
    EXPECT_EQ(LinesWith("Lamborghini_Aventador :City"), 0);
    EXPECT_FALSE(id->RewardedCar);
    EXPECT_TRUE(id->City);

    properties->GetOutVehicle();
    advance(1);
    properties->SetEnabled(true);
    properties->VehicleReadyForDrive();
    EXPECT_EQ(LinesWith("Lamborghini_Aventador :Mobile"), 1);
    EXPECT_EQ(LinesWith("Lamborghini_Aventador :City"), 1);
}

TEST_F(FuelAndDriveTest, GettingInStartsTheEngineAndGettingOutKillsIt) {
    // With no consumption the one-unit tank cannot run dry and stop the engine during the wait.
    controller->fuelConsumptionRate = 0;
    // Switched off first, so that finding it enabled proves boarding did it.
    controller->SetEnabled(false);
    properties->VehicleReadyForDrive();
    EXPECT_TRUE(controller->enabled());
    advance(controller->engineStartDelay + 0.1);
    EXPECT_TRUE(controller->engineRunning());
    for (packages::CarWheel* wheel : controller->FourWheels()) {
        EXPECT_TRUE(wheel->wheelCollider->enabled());
        EXPECT_NE(wheel->wheelParticles(), nullptr);
    }
    properties->GetOutVehicle();
    step();
    EXPECT_FALSE(controller->enabled());
    EXPECT_FALSE(controller->engineRunning());
    for (packages::CarWheel* wheel : controller->FourWheels()) EXPECT_FALSE(wheel->wheelCollider->enabled());
}

// A car taken over from road traffic cranks its engine again 1.5 s after the takeover, so
// an engine that died in the meantime comes back; a car of the player's own does not.
TEST_F(FuelAndDriveTest, TakenOverTrafficCarStartsItsEngineAgainAfterOneAndAHalfSeconds) {
    controller->fuelConsumptionRate = 0;
    for (bool traffic : {true, false}) {
        SCOPED_TRACE(traffic ? "traffic car" : "own car");
        if (traffic) car->AddComponent<packages::TrafficCar>();
        properties->VehicleReadyForDrive();
        EXPECT_TRUE(controller->engineStarting());
        // The kill comes at 0.5 s. The checks then fall at about 1.4 s and 1.6 s, one on either
        // side of the 1.5 s restart, so only the second may see the engine cranking, and only for
        // the traffic car.
        advance(0.5);
        controller->KillEngine();
        advance(0.9);
        EXPECT_FALSE(controller->engineStarting() || controller->engineRunning());
        advance(0.2);
        EXPECT_EQ(controller->engineStarting(), traffic);
        properties->GetOutVehicle();
        advance(1);
        // Both passes share one car, so the traffic component must go before the second pass can
        // stand for the player's own car. That is also why the traffic pass comes first.
        if (auto* takeover = car->GetComponent<packages::TrafficCar>()) engine::Destroy(takeover);
        step();
        properties->SetEnabled(true);
    }
}

}  // namespace
