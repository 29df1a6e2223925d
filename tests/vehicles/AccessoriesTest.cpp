/*
 * Tries small vehicle components on scenes built by hand from bare objects: a drift report, a
 * ground shadow, brake lights, spinning and aiming parts, and a health slider. A test sets the
 * component's public fields, runs frames on the fixture's fixed clock with step or advance, and
 * reads the outcome from a transform, material, slider or log line. Some scenes are put together
 * between BeginBuild and EndBuild, so that fields are filled in before the frames run. Several
 * checks follow a switch-off with no frame in between, which means the component has to clean up
 * at that moment.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/InputState.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/ui/Slider.h"
#include "game/gameplay/GameManager.h"
#include "game/vehicles/BrakeEmissionController.h"
#include "game/vehicles/CarHealthController.h"
#include "game/vehicles/CarShadow.h"
#include "game/vehicles/ChangeTagForHeli.h"
#include "game/vehicles/DriftDetector.h"
#include "game/vehicles/Heli_LookAtTargetController.h"
#include "game/vehicles/KeepUpright.h"
#include "game/vehicles/WindController.h"
#include "packages/car/CarController.h"
#include "packages/tps/Health.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Gives the tests a car with no wheels and no pull of gravity, so its velocity is what the test
// sets and slip can be chosen exactly.
class AccessoriesTest : public testsupport::EngineTest {
protected:
    // A wheel-less car body floating without gravity, its controller switched as asked.
    packages::CarController* FloatingCar(bool driven) {
        GameObject* car = GameObject::Create("Car");
        auto* rb = car->AddComponent<engine::Rigidbody>();
        // There is no ground in these scenes. With gravity on, the car would pick up a downward
        // speed that spoils the chosen velocity.
        rb->SetUseGravity(false);
        auto* controller = car->AddComponent<packages::CarController>();
        controller->SetEnabled(driven);
        return controller;
    }
    float AngleBetween(const Quaternion& a, const Quaternion& b) { return Quaternion::Angle(a, b); }
};

TEST_F(AccessoriesTest, TheDriftReportNeedsTheCarDrivenAtTwentyKmhWithTenDegreesOfSlip) {
    // Slip is the signed angle between the nose and the direction of travel; positive means
    // sliding towards +x, the car's right.
    struct Case {
        bool driven;
        float kmh;
        float slipDegrees;
        bool drifting;
    };
    // The rows sit close to both limits: 20 km/h with 10.5 degrees counts, 19 km/h or 9 degrees
    // does not. The sign of the slip makes no difference. Rolling straight back (180) is no drift,
    // while 165 is 15 degrees off straight back and is one, so slip is measured against the nearer
    // end of the car. The last row repeats the first with the controller off.
    for (const Case c : {Case{true, 30, 15, true}, Case{true, 30, -12, true}, Case{true, 20, 10.5f, true},
                         Case{true, 19, 15, false}, Case{true, 30, 9, false}, Case{true, 30, 180, false},
                         Case{true, 30, 165, true}, Case{false, 30, 15, false}}) {
        packages::CarController* car = FloatingCar(c.driven);
        auto* detector = car->gameObject()->AddComponent<game::DriftDetector>();
        const float a = c.slipDegrees * engine::Mathf::Deg2Rad;
        // The car is unrotated and faces +z, so sine goes to x and cosine to z. For 30 km/h at 15
        // degrees the speed is 8.33 m/s, split into about 2.16 sideways and 8.05 forward.
        car->GetComponent<engine::Rigidbody>()->SetVelocity(Vector3(std::sin(a), 0, std::cos(a)) * (c.kmh / 3.6f));
        step(1);
        EXPECT_EQ(detector->Sliding(), c.drifting) << c.driven << " " << c.kmh << " km/h " << c.slipDegrees;
        // The next case creates its car at the same spot, so this one is removed and given a frame
        // to go.
        engine::Destroy(car->gameObject());
        step(1);
    }
}

TEST_F(AccessoriesTest, TheShadowLiesOnTheGroundAndHidesOverAGap) {
    engine().BeginBuild();
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(9);
    // The box is 1 high and centred at -0.5, which puts its top at y = 0; the heights expected
    // below count from there. It reaches 5 to either side of the origin.
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({10, 1, 10});
    GameObject* car = GameObject::Create("Car");
    car->transform()->SetPosition({0, 0.7f, 0});
    car->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
    // The plane is a child of the car and would ride at the car's height of 0.7 if the component
    // did not place it.
    GameObject* plane = GameObject::Create("Shadow", car->transform());
    auto* shadow = car->AddComponent<game::CarShadow>();
    shadow->ombrePlane = plane->transform();
    shadow->isuse = true;
    shadow->MySize = {2, 1, 5};
    engine().EndBuild();
    advance(0.05);
    EXPECT_TRUE(plane->activeSelf());
    // The plane lies 0.06 above the ground's top, not flush with it.
    EXPECT_NEAR(plane->transform()->position().y, 0.06f, 1e-4f);
    EXPECT_NEAR(plane->transform()->eulerAngles().y, 30, 0.01f);
    EXPECT_EQ(plane->transform()->localScale(), (Vector3{2, 1, 5}));

    // At x = 30 the car is far beyond the ground's edge at 5, so nothing lies beneath it. Back at
    // x = 1 the plane has to reappear under the car's new position.
    car->transform()->SetPosition({30, 0.7f, 0});
    step();
    EXPECT_FALSE(plane->activeSelf());
    car->transform()->SetPosition({1, 0.7f, 0});
    step();
    EXPECT_TRUE(plane->activeSelf());
    EXPECT_NEAR(plane->transform()->position().x, 1, 1e-4f);
    // Switched off with the car: the plane goes 10 ms later.
    shadow->SetEnabled(false);
    // Five times the 10 ms delay, so the hiding has run whatever frame it falls on.
    advance(0.05);
    EXPECT_FALSE(plane->activeSelf());
}

TEST_F(AccessoriesTest, BrakeLightsGlowWhileBrakingAndGoOutWhenSwitchedOffMidBrake) {
    packages::CarController* car = FloatingCar(true);
    auto* lights = car->gameObject()->AddComponent<game::BrakeEmissionController>();
    lights->carController = car;
    lights->emissionMaterial = engine::Material::Create("BrakeLight");
    auto& input = engine().Service<engine::InputState>();
    // A negative vertical axis is the brake input here; clearing it further down stands for
    // letting go.
    input.SetAxis("Vertical", -1);
    step(2);
    EXPECT_TRUE(lights->emissionMaterial->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(lights->emissionMaterial->globalIlluminationFlags,
              engine::MaterialGlobalIlluminationFlags::RealtimeEmissive);
    input.ClearAxis("Vertical");
    step(2);
    EXPECT_FALSE(lights->emissionMaterial->IsKeywordEnabled("_EMISSION"));
    input.SetAxis("Vertical", -1);
    step(2);
    // The brake must be on at this point. If it were not, the lights would be dark already and the
    // checks after the switch-off would prove nothing.
    ASSERT_TRUE(lights->braking());
    // No frame runs before the next check, so the lights have to go out in the disabling itself. A
    // disabled component gets no later update in which to do it.
    lights->SetEnabled(false);
    EXPECT_FALSE(lights->emissionMaterial->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(lights->emissionMaterial->globalIlluminationFlags,
              engine::MaterialGlobalIlluminationFlags::EmissiveIsBlack);
}

TEST_F(AccessoriesTest, FansSpinUprightSignsStayLevelAndTheSearchlightFollowsItsTarget) {
    engine().BeginBuild();
    GameObject* farm = GameObject::Create("Farm");
    auto* wind = farm->AddComponent<game::WindController>();
    GameObject* fan = GameObject::Create("Fan", farm->transform());
    wind->AllFans.emplace_back(fan);
    GameObject* sign = GameObject::Create("Sign", fan->transform());
    // The sign hangs from the fan and would turn with it; the component has to hold the sign's
    // world rotation at this value.
    sign->AddComponent<game::KeepUpright>()->KeepRot = {0, 180, 0};
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition({10, 0, 0});
    GameObject* lamp = GameObject::Create("Lamp");
    auto* look = lamp->AddComponent<game::Heli_LookAtTargetController>();
    look->Target = target->transform();
    GameObject* snap = GameObject::Create("Snap");
    auto* snapLook = snap->AddComponent<game::Heli_LookAtTargetController>();
    snapLook->Target = target->transform();
    // With smoothing off the object must face its target after a single frame; the lamp above
    // keeps the default and needs time.
    snapLook->smooth = false;
    auto* tag = snap->AddComponent<game::ChangeTagForHeli>();
    tag->Tag = "Vehicle";
    engine().EndBuild();
    EXPECT_EQ(snap->tag(), "Vehicle");

    step(1);
    const Quaternion facing = Quaternion::LookRotation({1, 0, 0});
    EXPECT_LT(AngleBetween(snap->transform()->rotation(), facing), 0.01f);
    // The target is at +x and the lamp starts facing +z, 90 degrees off. After one frame it must
    // have begun to turn without having arrived.
    const float firstFrame = AngleBetween(lamp->transform()->rotation(), facing);
    EXPECT_GT(firstFrame, 1);
    EXPECT_LT(firstFrame, 90);
    advance(1);
    // About 1.02 s have passed, so a fan turning 100 degrees a second stands near 102, inside the
    // margin of 3. DeltaAngle reads 258 as -102, and the absolute value accepts either direction
    // of spin.
    EXPECT_NEAR(std::fabs(engine::Mathf::DeltaAngle(0, fan->transform()->localEulerAngles().z)), 100, 3);
    EXPECT_LT(AngleBetween(sign->transform()->rotation(), Quaternion::Euler(0, 180, 0)), 0.01f);
    EXPECT_LT(AngleBetween(lamp->transform()->rotation(), facing), 1);
}

TEST_F(AccessoriesTest, TheHealthSliderMirrorsTheDrivenCarsHealthAndLetsGoWhenHidden) {
    auto* hub = GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    GameObject* car = GameObject::Create("Car");
    // The health sits on a child of the car, so looking at the car object alone would not find it.
    auto* health = GameObject::Create("Armour", car->transform())->AddComponent<packages::Health>();
    health->maxHealth = 250;
    step();
    hub->CurrentCar = car;
    hub->TpsStatus = game::PlayerStatus::CarDriving;
    GameObject* bar = GameObject::Create("HealthSlider");
    // The bar stays hidden until its fields are set, because being shown is what makes the
    // component look up the current car's health.
    bar->SetActive(false);
    auto* slider = bar->AddComponent<engine::Slider>();
    auto* mirror = bar->AddComponent<game::CarHealthController>();
    mirror->healthBar = slider;
    bar->SetActive(true);
    advance(0.1);
    EXPECT_TRUE(log.Contains(" Healthcontroller Car"));
    EXPECT_FLOAT_EQ(slider->maxValue(), 250);
    health->TakeDamage(40);
    EXPECT_FLOAT_EQ(slider->value(), health->currentHealth);
    // One listener while shown and none once hidden. If hiding left the listener behind, showing
    // the bar again would stack up another.
    EXPECT_EQ(health->onHealthChanged.listenerCount(), 1);
    bar->SetActive(false);
    EXPECT_EQ(health->onHealthChanged.listenerCount(), 0);

    // A car without any health component has to end in a log message, not in a failure.
    hub->CurrentCar = GameObject::Create("Bare");
    bar->SetActive(true);
    advance(0.1);
    EXPECT_TRUE(log.Contains("HealthController is not assigned to HealthSlider"));
}

}  // namespace
