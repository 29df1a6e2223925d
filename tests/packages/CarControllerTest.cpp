/*
 * Drives a complete car through its hold buttons and checks what the controller makes of them:
 * engine start, speed, fuel, nitro, tyre marks, steering help, water mode and camera settings.
 * SetUp builds one car, and a test that needs another calls Fresh and then Build, with saved
 * values written in between, because the controller reads them as it wakes. Buttons stay down
 * until released, so their state carries over from one phase of a test to the next. Simulated time
 * moves only through step and advance, which lets the last test demand identical poses from two
 * runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "packages/car/CarCameraConfig.h"
#include "packages/car/CarChassis.h"
#include "packages/car/CarController.h"
#include "packages/car/CarControls.h"
#include "packages/car/CarWheel.h"
#include "packages/car/SkidmarksManager.h"
#include "packages/chasecam/ChaseCamera.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using packages::CarCameraConfig;
using packages::CarChassis;
using packages::CarController;
using packages::CarControls;
using packages::CarWheel;
using packages::HoldButton;
using packages::SkidmarksManager;

// A 1200 kg rear-wheel-drive car on a wide floor, with its HUD panel of hold buttons. It is
// built in one batch so the scene data (its vehicle name) is in place when it wakes.
class CarControllerTest : public testsupport::EngineTest {
protected:
    // The fuel callback is set before the car is built, so that the level reported while the car
    // starts up is recorded as well.
    void SetUp() override {
        CarController::FuelBarFill = [this](float fill) { fuelBar.push_back(fill); };
        Build();
    }
    // The callback is static and captures this fixture, so it is cleared before the fixture goes;
    // a later report would otherwise write to a destroyed vector.
    void TearDown() override {
        CarController::FuelBarFill = nullptr;
        EngineTest::TearDown();
    }

    // Components do not wake until EndBuild, so fields assigned after AddComponent are in place
    // when they do. The name matters most, since it forms the key of the saved fuel. The closing
    // step lets the car start up, and tests begin from there.
    void Build(const char* name = "Car7") {
        engine().BeginBuild();
        GameObject* ground = GameObject::Create("ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({1000, 1, 1000});

        panel = GameObject::Create("CarControle");
        controls = panel->AddComponent<CarControls>();
        gas = controls->gasButton = Button("gas");
        brake = controls->brakeButton = Button("brake");
        left = controls->leftButton = Button("left");
        right = controls->rightButton = Button("right");
        handbrake = controls->handbrakeButton = Button("handbrake");
        nitro = controls->nitroButton = Button("nitro");

        car = GameObject::Create("car");
        // The floor's top is at y = 0. From 0.72 the body box, half a unit high, has its underside
        // at 0.47, so only the wheels reach the ground.
        car->transform()->SetPosition({0, 0.72f, 0});
        car->AddComponent<BoxCollider>()->SetSize({1.8f, 0.5f, 4});
        body = car->AddComponent<Rigidbody>();
        body->SetMass(1200);
        controller = car->AddComponent<CarController>();
        controller->vehicleName = name;
        controller->fuelTankCapacity = 50;
        controller->useKeyboard = false;
        controller->controls = controls;
        const std::array<Vector3, 4> corners{{{-0.8f, -0.2f, 1.3f},
                                              {0.8f, -0.2f, 1.3f},
                                              {-0.8f, -0.2f, -1.3f},
                                              {0.8f, -0.2f, -1.3f}}};
        // The order is front left, front right, rear left, rear right, so wheels[2] is a driven
        // rear wheel wherever a test uses it.
        for (std::size_t i = 0; i < 4; ++i) {
            GameObject* go = GameObject::Create("wheel" + std::to_string(i), car->transform());
            go->transform()->SetLocalPosition(corners[i]);
            go->AddComponent<WheelCollider>()->radius = 0.35f;
            // The visible wheel is child 0 of the collider's object. The camber test looks it up
            // by that index, and smoke made later comes after it.
            GameObject::Create("model", go->transform());
            wheels[i] = go->AddComponent<CarWheel>();
        }
        controller->frontLeftWheel = wheels[0];
        controller->frontRightWheel = wheels[1];
        controller->rearLeftWheel = wheels[2];
        controller->rearRightWheel = wheels[3];
        GameObject* chassis = GameObject::Create("chassis", car->transform());
        controller->chassis = chassis->AddComponent<CarChassis>();
        engine().EndBuild();
        step();
    }
    // A new engine (and store) for a second car; prefs for it are set after this.
    void Fresh() {
        // The old engine is destroyed before the new one is constructed; a plain assignment would
        // build the second while the first is still alive. Every object pointer in the fixture is
        // stale from here until Build replaces it.
        engine_.reset();
        engine_ = std::make_unique<Engine>(DefaultOptions());
    }
    HoldButton* Button(const char* name) {
        return GameObject::Create(name, panel->transform())->AddComponent<HoldButton>();
    }
    // Starts the engine and waits out the start delay.
    void Run() {
        controller->StartEngine();
        advance(controller->engineStartDelay + 0.1);
    }
    Vector3 position() const { return car->transform()->position(); }
    float yaw() const { return car->transform()->eulerAngles().y; }

    // Each fill reported to the fuel bar, oldest first, as a fraction of the tank from 0 to 1.
    std::vector<float> fuelBar;
    GameObject* panel = nullptr;
    CarControls* controls = nullptr;
    HoldButton *gas = nullptr, *brake = nullptr, *left = nullptr, *right = nullptr,
               *handbrake = nullptr, *nitro = nullptr;
    GameObject* car = nullptr;
    Rigidbody* body = nullptr;
    CarController* controller = nullptr;
    std::array<CarWheel*, 4> wheels{};
};

TEST_F(CarControllerTest, StandsStillWithTheEngineOffAndThroughTheStartDelay) {
    advance(1);
    // Taken after a second of settling, so the drop onto the suspension does not count as
    // movement.
    const Vector3 parked = position();
    gas->Press();
    advance(1);
    EXPECT_LT(Vector3::Distance(position(), parked), 0.01f);
    EXPECT_FALSE(controller->engineRunning());
    EXPECT_EQ(controller->engineRPM(), 0);

    controller->StartEngine();
    EXPECT_TRUE(controller->engineStarting());
    // Stops 0.1 seconds short of the delay; the 0.2 further down then ends 0.1 past it, so the
    // start is caught from both sides.
    advance(controller->engineStartDelay - 0.1);
    EXPECT_FALSE(controller->engineRunning());
    EXPECT_LT(Vector3::Distance(position(), parked), 0.01f);

    advance(0.2);
    EXPECT_TRUE(controller->engineRunning());
    advance(2);
    EXPECT_GT(position().z, parked.z + 3);

    // Killed, the gas no longer drives and the car rolls out.
    controller->KillEngine();
    EXPECT_EQ(controller->engineRPM(), 0);
    const float before = controller->speed();
    advance(1);
    EXPECT_LT(controller->speed(), before);
}

TEST_F(CarControllerTest, AcceleratesReportingKmhAndRpmThenSteersAndBrakesToAStop) {
    Run();
    gas->Press();
    advance(3);
    // Speed is in km/h and the body's velocity in metres per second: 10 m/s reads as 36.
    EXPECT_NEAR(controller->speed(), body->velocity().magnitude() * 3.6f, 0.01f);
    EXPECT_GT(controller->speed(), 30.f);
    EXPECT_GT(controller->engineRPM(), controller->minEngineRPM + 500);
    EXPECT_LE(controller->engineRPM(), controller->maxEngineRPM);
    EXPECT_NEAR(position().x, 0, 0.1f);
    EXPECT_EQ(controller->throttleInput(), 1);

    // Right turns the heading from +Z towards +X.
    right->Press();
    advance(1.5);
    right->Release();
    EXPECT_GT(yaw(), 10.f);
    // Yaw runs from 0 to 360, so a turn to the left by 10 degrees would read 350. The upper limit
    // is what rules that out.
    EXPECT_LT(yaw(), 180.f);

    gas->Release();
    brake->Press();
    step();
    EXPECT_EQ(controller->throttleInput(), 0);
    // Held on, the brake stops the car before it backs away.
    float slowest = controller->speed();
    int steps = 0;
    // The loop ends once the held brake turns into reverse, and the lowest speed is kept along the
    // way because the car picks up speed again after that. At 0.02 seconds a step, the limit of
    // 200 means stopping within four seconds.
    for (; steps < 250 && !controller->isReversing(); ++steps) {
        step();
        slowest = std::min(slowest, controller->speed());
    }
    EXPECT_LT(slowest, 1.f);
    EXPECT_LT(steps, 200);
    EXPECT_EQ(controller->brakeInput(), 1);
}

TEST_F(CarControllerTest, HoldingTheBrakeAtAStandstillReverses) {
    Run();
    brake->Press();
    advance(2);
    EXPECT_TRUE(controller->isReversing());
    EXPECT_LT(position().z, -1.f);
    EXPECT_LE(controller->speed(), controller->maxReverseSpeed + 1);
    // Gas while rolling back brakes before it drives.
    brake->Release();
    gas->Press();
    step();
    // One step after the change of pedals the car still rolls backwards, so no wheel may be driven
    // yet, while the rear wheels are already braked.
    for (auto* w : wheels) EXPECT_EQ(w->wheelCollider->motorTorque, 0);
    EXPECT_GT(wheels[2]->wheelCollider->brakeTorque, 0);
}

TEST_F(CarControllerTest, FuelStartsFromTheSavedLevelClampedToTheTankAndDrainsWithTheRpm) {
    // Never driven: 100 saved by default, clamped to the 50-litre tank by the first step.
    EXPECT_FLOAT_EQ(controller->fuelTank, 50);
    ASSERT_FALSE(fuelBar.empty());
    EXPECT_FLOAT_EQ(fuelBar.back(), 1);
    // Despite the word capacity in the key, the saved value is the level in litres; the key is the
    // vehicle name with that suffix.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Car7FuelCapacity"), 50);

    // The engine off burns nothing; a running engine burns rpm / 10000 x rate per second.
    advance(1);
    EXPECT_FLOAT_EQ(controller->fuelTank, 50);
    controller->fuelConsumptionRate = 10;
    Run();
    const float start = controller->fuelTank;
    float expected = start;
    for (int i = 0; i < 50; ++i) {
        step();
        // The same sum as the controller's, one step at a time. At 1000 rpm it is 1000 / 10000 *
        // 10 * 0.02 = 0.02 litres a step, or one litre a second. The rpm is read after the step
        // that used it.
        expected -= controller->engineRPM() / 10000 * 10 * 0.02f;
    }
    EXPECT_NEAR(controller->fuelTank, expected, 1e-3f);
    EXPECT_LT(controller->fuelTank, start - 0.5f);
    EXPECT_FLOAT_EQ(fuelBar.back(), controller->fuelTank / 50);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Car7FuelCapacity"), controller->fuelTank);

    // Switched off, the level holds.
    controller->useFuelConsumption = false;
    const float held = controller->fuelTank;
    advance(1);
    EXPECT_FLOAT_EQ(controller->fuelTank, held);
}

TEST_F(CarControllerTest, AnEmptyTankStopsConsumptionAndTheEngineUntilARefill) {
    // A nearly empty tank and a high rate make it run dry almost at once: 1000 rpm would burn 0.2
    // litres in a single step, four times what is left.
    controller->fuelTank = 0.05f;
    controller->fuelConsumptionRate = 100;
    Run();
    gas->Press();
    advance(0.5);
    EXPECT_EQ(controller->fuelTank, 0);
    EXPECT_TRUE(controller->outOfFuel);
    // Running dry switches this flag off and the refill switches it on again, so it is state as
    // well as a setting.
    EXPECT_FALSE(controller->useFuelConsumption);
    EXPECT_FLOAT_EQ(fuelBar.back(), 0);
    EXPECT_FALSE(controller->engineRunning());
    EXPECT_EQ(controller->throttleInput(), 0);
    // Starting again gets nowhere on an empty tank.
    controller->StartEngine();
    advance(controller->engineStartDelay + 0.5);
    EXPECT_FALSE(controller->engineRunning());
    // Measured from here and not from the start, since the car may have rolled before it came to
    // rest.
    const Vector3 stranded = position();
    advance(1);
    EXPECT_LT(Vector3::Distance(position(), stranded), 0.05f);

    controller->RefillTank();
    EXPECT_FLOAT_EQ(controller->fuelTank, 50);
    EXPECT_FLOAT_EQ(fuelBar.back(), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Car7FuelCapacity"), 50);
    EXPECT_TRUE(controller->useFuelConsumption);
    EXPECT_FALSE(controller->outOfFuel);
    // After the usual start delay, not at once.
    EXPECT_TRUE(controller->engineStarting());
    advance(controller->engineStartDelay + 0.1);
    EXPECT_TRUE(controller->engineRunning());
    // The gas has been held since before the tank ran dry. Its input counted as 0 while the engine
    // was off and comes back by itself, without a new press.
    EXPECT_EQ(controller->throttleInput(), 1);
}

TEST_F(CarControllerTest, ReadsTheSavedFuelLevelOfItsVehicleName) {
    Fresh();
    // Written after Fresh, because the store belongs to the engine, and before Build, because the
    // controller reads it on waking. At 12.5 litres it is below the tank's 50, so no clamping
    // hides the value.
    PlayerPrefs::SetFloat("TruckFuelCapacity", 12.5f);
    Build("Truck");
    EXPECT_FLOAT_EQ(controller->fuelTank, 12.5f);
}

TEST_F(CarControllerTest, AControllerGivenNoPanelSkipsAVehicleOwnPanelAndKeepsAnAssignedOne) {
    Fresh();
    engine().BeginBuild();
    // The boat's panel is created first, so a search that took the first panel it met would hand
    // it to the car. Both panels are inactive, so the search has to find inactive objects too.
    auto* boatPanel = GameObject::Create("BoatControles")->AddComponent<CarControls>();
    boatPanel->servesAnyCar = false;
    boatPanel->gameObject()->SetActive(false);
    auto* carPanel = GameObject::Create("CarControle")->AddComponent<CarControls>();
    carPanel->gameObject()->SetActive(false);
    // This local car hides the fixture's pointer of the same name, whose object went with the old
    // engine.
    auto* car = GameObject::Create("car")->AddComponent<CarController>();
    auto* boat = GameObject::Create("boat")->AddComponent<CarController>();
    boat->controls = boatPanel;
    engine().EndBuild();
    step();
    EXPECT_EQ(car->controls.get(), carPanel);
    EXPECT_EQ(boat->controls.get(), boatPanel);
}

TEST_F(CarControllerTest, NitroSpendsSavedChargesAndAsksForARefillBelowTwo) {
    int refills = 0;
    controls->onNitroRefillRequested.AddListener([&] { ++refills; });
    EXPECT_EQ(controls->nitroCount(), 2);  // a fresh install

    // With two charges saved, one press spends one, and the new count is stored at once, not when
    // the burst ends.
    nitro->Press();
    nitro->Release();
    EXPECT_EQ(controls->nitroCount(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("NosCounter"), 1);
    EXPECT_TRUE(controller->nitroActive());
    advance(controls->nitroDuration + 0.1);
    EXPECT_FALSE(controller->nitroActive());

    // With a single charge left, the press asks for a refill and spends nothing: the count stays
    // at 1 and no burst starts.
    nitro->Press();
    nitro->Release();
    EXPECT_EQ(refills, 1);
    EXPECT_EQ(controls->nitroCount(), 1);
    EXPECT_FALSE(controller->nitroActive());

    // The refill reward saves 2 and the controls show it.
    PlayerPrefs::SetInt("NosCounter", 2);
    controls->RefillNitro();
    EXPECT_EQ(controls->nitroCount(), 2);
}

TEST_F(CarControllerTest, NitroCountComesFromTheSavedEntryAndShowsOnTheHud) {
    // Saved before the new panel is built, since it takes its count from the store when it wakes.
    // The fixture's own panel woke earlier and is not used here.
    PlayerPrefs::SetInt("NosCounter", 5);
    engine().BeginBuild();
    GameObject* hud = GameObject::Create("hud");
    auto* count = GameObject::Create("NosCountText", hud->transform())->AddComponent<Text>();
    auto* gauge = GameObject::Create("NosFiller", hud->transform())->AddComponent<Image>();
    auto* panelControls = hud->AddComponent<CarControls>();
    panelControls->nosCountText = count;
    panelControls->nosFiller = gauge;
    engine().EndBuild();
    step();
    EXPECT_EQ(count->text, "5");
    panelControls->UseNitro();
    EXPECT_EQ(count->text, "4");
    // Half the duration has passed, so the gauge stands at about half.
    advance(panelControls->nitroDuration / 2);
    EXPECT_NEAR(gauge->fillAmount(), 0.5f, 0.05f);
}

// Pulling away the tyres, not the engine, set the pace; once rolling a burst pulls harder.
TEST_F(CarControllerTest, NitroPullsHarder) {
    // Both runs start from a new engine and last the same 4 + 2 seconds at full gas, so the burst
    // is the only difference between the two speeds.
    auto run = [&](bool burst) {
        Fresh();
        Build();
        Run();
        gas->Press();
        advance(4);
        if (burst) controls->UseNitro();
        advance(2);
        return controller->speed();
    };
    const float plain = run(false);
    EXPECT_GT(run(true), plain + 2);
}

TEST_F(CarControllerTest, CamberLeansTheWheelModelsAndTheCarSitsOnItsSuspension) {
    advance(2);
    // Resting on the springs' target (0.15 of 0.3 travel): origin 0.2 + 0.15 + 0.35 up.
    EXPECT_NEAR(position().y, 0.7f, 0.01f);
    const Transform* model = wheels[0]->transform()->GetChild(0);
    // The centre of the model is one wheel radius above the floor, so the tyre just touches it.
    EXPECT_NEAR(model->position().y, 0.35f, 0.01f);
    EXPECT_NEAR(model->up().y, 1, 1e-3f);

    // A right angle is far beyond a real camber, but it lays the model's up vector flat along X,
    // which makes the sign for each side plain to read.
    controller->frontCamber = 90;
    step();
    // Tops in: the left wheel's up points to +X, the right one's to -X; the rear stay upright.
    EXPECT_NEAR(model->up().x, 1, 1e-3f);
    EXPECT_NEAR(wheels[1]->transform()->GetChild(0)->up().x, -1, 1e-3f);
    EXPECT_NEAR(wheels[2]->transform()->GetChild(0)->up().y, 1, 1e-3f);
}

TEST_F(CarControllerTest, AHandbrakeSlideLaysSkidMarksAndSmokeUnlessTheManagerIsOff) {
    auto* marks = GameObject::Create("SkidmarksManager")->AddComponent<SkidmarksManager>();
    for (auto* w : wheels) w->CreateWheelParticles();
    for (auto* w : wheels) w->CreateWheelParticles();  // made once
    // The model and one particle object. The second round of calls must not add a third child.
    EXPECT_EQ(wheels[2]->transform()->childCount(), 2);
    Run();
    gas->Press();
    advance(3);
    gas->Release();
    right->Press();
    handbrake->Press();
    // Smoke and drift may each last for only part of the slide, so they are gathered over all 40
    // steps and not read at the end.
    bool smoked = false, drifted = false;
    for (int i = 0; i < 40; ++i) {
        step();
        smoked = smoked || wheels[2]->wheelParticles()->isPlaying();
        drifted = drifted || controller->isDrifting();
    }
    EXPECT_TRUE(drifted);
    EXPECT_GT(marks->markCount(), 4);
    EXPECT_TRUE(smoked);

    const int laid = marks->markCount();
    // A disabled manager keeps the marks it has but takes no new ones.
    marks->SetEnabled(false);
    advance(1);
    EXPECT_EQ(marks->markCount(), laid);
}

TEST_F(CarControllerTest, CounterSteeringTurnsTheFrontWheelsIntoASlide) {
    controller->useCounterSteering = true;
    Run();
    gas->Press();
    advance(3);
    gas->Release();
    right->Press();
    handbrake->Press();
    advance(0.5);
    right->Release();
    // Once the wheels have come off the right lock, they point where the car slides.
    step(10);
    int assisted = 0;
    for (int i = 0; i < 20; ++i) {
        step();
        // Only the steps in which the car really slides say anything about the assistance; the
        // count after the loop makes sure there were enough of them.
        if (!controller->isDrifting()) continue;
        const float steer = wheels[0]->wheelCollider->steerAngle;
        // The product is positive when both angles have the same sign: -10 and -20 give 200, while
        // 10 and -20 would give -200 and fail.
        EXPECT_GT(steer * controller->driftAngle(), 0) << i;
        ++assisted;
    }
    EXPECT_GT(assisted, 3);
    // The rear wheels never steer.
    EXPECT_EQ(wheels[2]->wheelCollider->steerAngle, 0);
}

// Body roll in the same hard turn with soft and stiff anti-roll bars.
TEST_F(CarControllerTest, AntiRollBarsHoldTheBodyFlatterInATurn) {
    // Gives the largest roll, in degrees, over the 40 steps after the wheel is turned. Each
    // strength gets its own engine and the same inputs, so the bars alone make the difference.
    auto roll = [&](float strength) {
        Fresh();
        Build();
        controller->antiRollFrontHorizontal = controller->antiRollRearHorizontal = strength;
        Run();
        gas->Press();
        advance(2.5);
        gas->Release();
        right->Press();
        float most = 0;
        for (int i = 0; i < 40; ++i) {
            step();
            // Angles come back as 0 to 360, so a lean of one degree the other way reads 359.
            // DeltaAngle folds it back to 1 before the maximum is taken.
            most =
                std::max(most, std::fabs(Mathf::DeltaAngle(car->transform()->eulerAngles().z, 0)));
        }
        return most;
    };
    const float soft = roll(0);
    const float stiff = roll(20000);
    // The soft car must roll visibly first, or the comparison of the two would prove nothing.
    EXPECT_GT(soft, 0.5f);
    EXPECT_LT(stiff, soft * 0.7f);
}

// The boat: wheel colliders on a layer that meets the water surface, a hull that does not.
TEST_F(CarControllerTest, InWaterModeTheBoatRidesItsWheelsOverTheWaterSurface) {
    Fresh();
    Build();
    GameObject* ground = GameObject::Find("ground");
    // With the ground gone, the water surface is all that can hold the car up. Its top is at the
    // same height, so the car should rest at the same 0.7.
    ground->SetActive(false);
    GameObject* surface = GameObject::Create("WaterSurface");
    surface->SetLayer(4);
    surface->transform()->SetPosition({0, -0.5f, 0});
    surface->AddComponent<BoxCollider>()->SetSize({1000, 1, 1000});
    // The body stays on layer 0, which now passes through the water's layer 4, while the wheels
    // move to layer 5, which still meets it.
    Physics::IgnoreLayerCollision(0, 4);
    for (auto* w : wheels) w->gameObject()->SetLayer(5);
    controller->waterMode = true;
    advance(2);
    EXPECT_NEAR(position().y, 0.7f, 0.02f);
    for (auto* w : wheels) EXPECT_TRUE(w->wheelCollider->isGrounded());
    Run();
    gas->Press();
    advance(3);
    EXPECT_GT(controller->speed(), 20.f);
    EXPECT_NEAR(position().y, 0.7f, 0.1f);
    // In water mode the rear tyres hold less sideways than the full stiffness of 1, so the boat
    // slides more in a turn.
    EXPECT_LT(wheels[2]->wheelCollider->sidewaysFriction.stiffness, 1.f);
}

TEST_F(CarControllerTest, CameraSettingsGoToTheChaseCameraAndSnapWhenItFollowsTheCar) {
    GameObject* rig = GameObject::Create("VehicleCamera");
    GameObject::Create("Camera", rig->transform())->AddComponent<Camera>();
    auto* chase = rig->AddComponent<packages::ChaseCamera>();
    auto* config = car->AddComponent<CarCameraConfig>();
    // Switched off while the values are set, because enabling the component is what passes them to
    // the chase camera.
    config->SetEnabled(false);
    config->distance = 9;
    config->height = 3.5f;
    config->SetEnabled(true);
    EXPECT_EQ(chase->distance, 9);
    EXPECT_EQ(chase->height, 3.5f);

    config->distance = 12;
    config->ApplyNow();
    EXPECT_EQ(chase->distance, 12);
    // Without the car as its target, the camera takes the new distance but its rig stays where it
    // is.
    EXPECT_GT(Vector3::Distance(rig->transform()->position(), position()),
              0.5f);  // not its target yet
    chase->target = car->transform();
    config->ApplyNow();
    // Once it follows the car, ApplyNow puts the rig on the car's own position at once instead of
    // letting it glide there.
    EXPECT_LT(Vector3::Distance(rig->transform()->position(), position()), 1e-3f);
}

// Inputs scripted by step, replayed in a fresh engine: the poses match to the bit.
TEST_F(CarControllerTest, AScriptedDriveRepeatsBitForBit) {
    // Inputs are tied to step numbers and not to time, so both runs press and release in exactly
    // the same steps. Each step adds two entries, the position and then the angles.
    auto drive = [&] {
        std::vector<Vector3> poses;
        controller->StartEngine(true);
        for (int i = 0; i < 300; ++i) {
            if (i == 5) gas->Press();
            if (i == 100) right->Press();
            if (i == 160) handbrake->Press();
            if (i == 200) {
                right->Release();
                handbrake->Release();
                gas->Release();
                brake->Press();
            }
            step();
            poses.push_back(position());
            poses.push_back(car->transform()->eulerAngles());
        }
        return poses;
    };
    const auto first = drive();
    Fresh();
    Build();
    const auto second = drive();
    ASSERT_EQ(first.size(), second.size());
    // A comparison of the raw bytes allows no rounding difference at all. The sizes are compared
    // first, so memcmp cannot read past the shorter run.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(Vector3)), 0);
    // Entry 400 is the position after the step with i = 200, the one where braking begins. Being
    // far from the origin shows that the car really drove, as two parked cars would match as well.
    EXPECT_GT(first[400].magnitude(), 10.f);
}

}  // namespace
