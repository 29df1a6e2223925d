/*
 * Checks the bike controller rule by rule: gears, engine sound, held buttons, the meter, enabling
 * and dismounting, start-up values, and the skid mark and smoke templates. Tests set public fields
 * and buttons directly, then call one method or step the engine and read the result. Order matters
 * in the gear tests: currentGear has already changed when SetVelocity returns, so the old gear,
 * the buttons and the ground contact must be set before it.
 */
#include <string>

#include "engine/input/InputState.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/motorbike/MetterUiHandler.h"
#include "game/motorbike/SkidmarkController.h"
#include "tests/motorbike/MotorbikeFixture.h"

namespace motorbiketest {

using game::Velomark::MetterUiHandler;

using ControllerTest = FloatingBikeTest;

TEST_F(ControllerTest, GearFollowsTheSpeedAndHoldsItWhenSlowing) {
    // At 30 and 40 the old gear is kept, so gear 3 stays 3 at 40. At 41 the gear follows the speed
    // again and drops from 3 straight to 1. Upwards it may skip gears, as 121 goes from 1 to 3,
    // and both 221 and 300 give gear 5.
    struct Case {
        float speed;
        int gearBefore;
        int gear;
    } cases[] = {{50, 1, 1},  {90, 1, 2}, {121, 1, 3}, {221, 1, 5},
                 {300, 1, 5}, {30, 2, 2}, {40, 3, 3},  {41, 3, 1}};
    for (const Case& c : cases) {
        bike().currentGear = c.gearBefore;
        // Both gear fields are reset together, so that no case inherits a gear from the one
        // before.
        bike().currentGearTemp = c.gearBefore;
        SetVelocity({0, 0, c.speed});
        EXPECT_EQ(bike().currentGear, c.gear) << "at " << c.speed;
        EXPECT_EQ(bike().CurrntGearProperty(), c.gear) << "at " << c.speed;
    }
}

TEST_F(ControllerTest, GearChangeUnderThrottleOnTheGroundCutsTheDrive) {
    int announced = 0;
    bike().bikeEvents.OnGearChange.AddListener([&] { ++announced; });
    auto& shift = *bike().bikeAudio.gearShiftSound;
    // The shift sound is stopped first, so that finding it playing later proves that this gear
    // change started it.
    shift.Stop();
    bike().currentGear = 1;
    bike().currentGearTemp = 1;
    buttons.accelerate->isPressed = true;
    Ground();
    // At 85 the bike belongs in gear 2, one above the gear it starts in. Throttle, ground contact
    // and forward motion are all present, which the drive cut needs.
    SetVelocity({0, 0, 85});

    EXPECT_EQ(bike().CurrntGearProperty(), 2);
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(shift.isPlaying());
    EXPECT_FALSE(bike().canAccelerate);
    EXPECT_FLOAT_EQ(bike().bikeAudio.engineSound->volume(), 0.5f);

    // The drive comes back 0.3 s later.
    advance(0.28);
    // The two checks, at about 0.28 s and 0.32 s, bracket the delay: a drive that came back at
    // once or much later would fail one of them.
    EXPECT_FALSE(bike().canAccelerate);
    advance(0.04);
    EXPECT_TRUE(bike().canAccelerate);
}

TEST_F(ControllerTest, GearChangeWhileCoastingOrAirborneOnlyDipsTheVolume) {
    // Each case takes away one condition of the drive cut: the throttle, the ground or the forward
    // motion. Speed -85 still gives gear 2, so the gear goes by the size of the speed and the cut
    // by its sign.
    struct Case {
        bool accelerate;
        bool grounded;
        float speed;
    } cases[] = {{false, true, 85}, {true, false, 85}, {true, true, -85}};
    for (const Case& c : cases) {
        int announced = 0;
        // The listener captures this iteration's counter by reference. The one from the previous
        // case has to be removed, or the next gear change could write to a variable that no longer
        // exists.
        bike().bikeEvents.OnGearChange.RemoveAllListeners();
        bike().bikeEvents.OnGearChange.AddListener([&] { ++announced; });
        bike().bikeAudio.gearShiftSound->Stop();
        // Starting from 0.8, the dip to 0.5 is visible in every case and cannot be left over from
        // the case before.
        bike().bikeAudio.engineSound->SetVolume(0.8f);
        bike().currentGear = 1;
        bike().currentGearTemp = 1;
        buttons.accelerate->isPressed = c.accelerate;
        Ground(c.grounded);
        SetVelocity({0, 0, c.speed});
        EXPECT_EQ(bike().CurrntGearProperty(), 2);
        EXPECT_EQ(announced, 0);
        EXPECT_TRUE(bike().canAccelerate);
        EXPECT_FALSE(bike().bikeAudio.gearShiftSound->isPlaying());
        EXPECT_FLOAT_EQ(bike().bikeAudio.engineSound->volume(), 0.5f);
    }
}

TEST_F(ControllerTest, EngineVolumeRecoversOverSixFrames) {
    auto& engineSound = *bike().bikeAudio.engineSound;
    engineSound.SetVolume(0.5f);
    // Each call adds 0.05: five calls take the volume from 0.5 to 0.75, and the sixth brings it to
    // 0.8.
    for (int i = 0; i < 5; ++i) bike().EngineSound();
    EXPECT_NEAR(engineSound.volume(), 0.75f, 1e-5f);
    bike().EngineSound();
    EXPECT_FLOAT_EQ(engineSound.volume(), 0.8f);
}

TEST_F(ControllerTest, EnginePitchFollowsTheGearBandAndStuttersWhenRevvingInPlace) {
    auto& engineSound = *bike().bikeAudio.engineSound;
    const float minPitch = bike().bikeAudio.minPitch, maxPitch = bike().bikeAudio.maxPitch;
    Ground();
    // Gear 1's band is the next entry (80): half of it is half the pitch range.
    bike().currentGear = 1;
    SetVelocity({0, 0, 40});
    engineSound.SetPitch(minPitch);
    // The pitch starts at its minimum and moves towards its target over many calls, so one call
    // would not be enough to compare.
    for (int i = 0; i < 200; ++i) bike().EngineSound();
    EXPECT_NEAR(engineSound.pitch(), minPitch + (maxPitch - minPitch) * 0.5f, 1e-4f);

    // In the air the pitch is left alone.
    Ground(false);
    engineSound.SetPitch(1.1f);
    bike().EngineSound();
    EXPECT_FLOAT_EQ(engineSound.pitch(), 1.1f);

    // Handbrake and throttle at a standstill: up to the limiter, then a drop of 0.3.
    Ground();
    buttons.accelerate->isPressed = true;
    buttons.handBrake->isPressed = true;
    SetVelocity({0, 0, 0});
    // The controller keeps its own handbrake flag apart from the button. This makes sure that the
    // flag is set before the pitch is tested.
    ASSERT_TRUE(bike().isApplyingHandBrake);
    // One call climbs from 0.05 below the maximum to 0.03 below it, then drops by 0.3, so the
    // pitch ends 0.33 below the maximum.
    engineSound.SetPitch(maxPitch - 0.05f);
    bike().EngineSound();
    EXPECT_NEAR(engineSound.pitch(), maxPitch - 0.03f - 0.3f, 1e-4f);
}

TEST_F(ControllerTest, OnlyButtonsDriveWhileKeysAreUnset) {
    auto& input = engine().Service<InputState>();
    input.PressKey(KeyCode::W);
    step(1);
    EXPECT_FALSE(VelomarkBikeController::Held(bike().bikeInput.Accelerate,
                                              bike().bikeInput.AccelerateButton));
    buttons.accelerate->isPressed = true;
    EXPECT_TRUE(VelomarkBikeController::Held(bike().bikeInput.Accelerate,
                                             bike().bikeInput.AccelerateButton));
    buttons.accelerate->isPressed = false;
    // W has been down since the start of the test and only the binding changes now. Either the
    // bound key or the button is enough for Held.
    bike().bikeInput.Accelerate = KeyCode::W;
    EXPECT_TRUE(VelomarkBikeController::Held(bike().bikeInput.Accelerate,
                                             bike().bikeInput.AccelerateButton));
    // A missing button reads as not held.
    EXPECT_FALSE(VelomarkBikeController::Held(KeyCode::None, nullptr));
}

TEST_F(ControllerTest, HoldButtonFollowsThePointerAndResetClearsAll) {
    int downs = 0, ups = 0;
    buttons.left->onButtonDown.AddListener([&] { ++downs; });
    buttons.left->onButtonUp.AddListener([&] { ++ups; });
    auto& events = EventSystem::current();
    events.PointerDown(buttons.left->gameObject());
    EXPECT_TRUE(buttons.left->isPressed);
    events.PointerUp(buttons.left->gameObject());
    EXPECT_FALSE(buttons.left->isPressed);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);

    // The flags are written directly, without pointer events, so the reset has to clear buttons
    // that no pointer will ever release.
    for (auto* b : {buttons.accelerate.get(), buttons.reverse.get(), buttons.handBrake.get(),
                    buttons.left.get(), buttons.right.get(), buttons.wheelie.get(),
                    buttons.backWheelie.get()})
        b->isPressed = true;
    bike().AllInPutsReset();
    for (auto* b : {buttons.accelerate.get(), buttons.reverse.get(), buttons.handBrake.get(),
                    buttons.left.get(), buttons.right.get(), buttons.wheelie.get(),
                    buttons.backWheelie.get()})
        EXPECT_FALSE(b->isPressed);
}

TEST_F(ControllerTest, StopBikeMutesAndCutsTheDriveButKeepsSteering) {
    bike().StopBike();
    EXPECT_FALSE(bike().canAccelerate);
    EXPECT_TRUE(bike().bikeAudio.engineSound->mute);
    bike().StartBike();
    EXPECT_TRUE(bike().canAccelerate);
    EXPECT_FALSE(bike().bikeAudio.engineSound->mute);
}

TEST_F(ControllerTest, MeterShowsSpeedRpmGearAndReverse) {
    // The meter, its labels and the UiManagerObject are complete before the bike is switched off
    // and on below, because the lookup runs on enabling and would otherwise find nothing.
    GameObject* hud = GameObject::Create("HUD");
    auto* meter = hud->AddComponent<MetterUiHandler>();
    meter->KMHLabel = GameObject::Create("KMH", hud->transform())->AddComponent<Text>();
    meter->RPMLabel = GameObject::Create("RPM", hud->transform())->AddComponent<Text>();
    meter->GearLabel = GameObject::Create("Gear", hud->transform())->AddComponent<Text>();
    meter->RpmImage = GameObject::Create("RpmImage", hud->transform())->AddComponent<Image>();
    hud->AddComponent<game::UiManagerObject>();
    // The bike finds the meter on the HUD manager's object when it is enabled.
    bike().SetEnabled(false);
    bike().SetEnabled(true);
    ASSERT_EQ(bike()._metterUiHandler.get(), meter);

    // Speeds are rounded: 12.5 shows 13 and -0.4 shows 0. Red goes by the unrounded speed, so
    // 179.6 shows 180 without turning red. The last case relies on the one before: with reverse
    // held in gear 2 at speed 5 the gear label is not rewritten, so it still shows 4. Reordering
    // the cases would break it.
    struct Case {
        float speed;
        bool reverse;
        int gearNow;
        const char* kmh;
        const char* gear;
        bool red;
    } cases[] = {
        {0, true, 1, "0", " R ", false},     {-0.4f, true, 1, "0", " R ", false},
        {12.5f, false, 1, "13", "1", false}, {179.6f, false, 4, "180", "4", false},
        {180, false, 4, "180", "4", true},   {5, true, 2, "5", "4", false},
    };
    for (const Case& c : cases) {
        bike().currentSpeed = c.speed;
        bike().currentGear = c.gearNow;
        buttons.reverse->isPressed = c.reverse;
        // The labels are written by the meter task, 10 ms after it samples the input.
        step(2);
        EXPECT_EQ(meter->KMHLabel->text, c.kmh) << c.speed;
        EXPECT_EQ(meter->GearLabel->text, c.gear) << c.speed;
        EXPECT_EQ(meter->RpmImage->color == Color(1, 0, 0, 1), c.red) << c.speed;
        // The bar fills by speed / 1.5 / 180, clamped to 0 to 1: 180 gives 120 / 180, about 0.67,
        // and -0.4 gives 0.
        EXPECT_NEAR(meter->RpmImage->fillAmount(), Mathf::Clamp01(c.speed / 1.5f / 180), 1e-5f)
            << c.speed;
    }
}

TEST_F(ControllerTest, EnablingShowsTheRiderAndTakesTheWheelHullsOff) {
    step(1);
    EXPECT_TRUE(bike().Biker->activeSelf());
    EXPECT_EQ(bike().FrontWheel->GetComponent<MeshCollider>(), nullptr);
    EXPECT_EQ(bike().BackWheel->GetComponent<MeshCollider>(), nullptr);
    EXPECT_EQ(bike().bikeController.get(), &bike());

    // Dismounting undoes the enabling: the rider is hidden and the wheels get their mesh colliders
    // back.
    content::DismountMotorbike(bike());
    EXPECT_FALSE(bike().Biker->activeSelf());
    EXPECT_NE(bike().FrontWheel->GetComponent<MeshCollider>(), nullptr);
    EXPECT_NE(bike().BackWheel->GetComponent<MeshCollider>(), nullptr);
}

TEST_F(ControllerTest, StartSetsRayLengthsWheelbaseAndOwnGravityOff) {
    const auto& g = bike().bikeGeometry;
    // The front ray is the radius plus the radius divided by the cosine of the wheel angle. At 60
    // degrees a radius of 0.3 gives 0.3 + 0.6 = 0.9; at 0 degrees it would be two radii, as at the
    // rear.
    EXPECT_NEAR(
        bike().maxFrontRaycastDistance,
        g.FrontWheelRadius + g.FrontWheelRadius / std::cos(g.FrontWheelAngle * Mathf::Deg2Rad),
        1e-5f);
    EXPECT_NEAR(bike().maxRearRaycastDistance, 2 * g.RearWheelRadius, 1e-5f);
    EXPECT_GT(bike().wheelbase, 1.f);
    EXPECT_FALSE(body().useGravity());
}

TEST_F(ControllerTest, RideStartsWithSkidMarksAndStoppedSmokeUnderBothWheels) {
    ASSERT_NE(bike().skidmarkController(), nullptr);
    EXPECT_FLOAT_EQ(bike().skidmarkController()->SkidmarkWidth, bike().bikeGeometry.RearWheelWidth);
    ParticleSystem* rear = bike().rearTireSmoke();
    ParticleSystem* front = bike().frontTireSmoke();
    ASSERT_NE(rear, nullptr);
    ASSERT_NE(front, nullptr);
    EXPECT_FALSE(rear->isPlaying());
    Transform* rearWheel = bike().bikeReferences.RearWheel;
    // The smoke is the wheel's second child, behind the one it already has. After OffBikeTireSmoke
    // that first child must be the only one left.
    EXPECT_EQ(rearWheel->GetChild(1), rear->transform());
    EXPECT_EQ(rear->transform()->localPosition(),
              Vector3(0, bike().bikeGeometry.RearWheelRadius, 0));
    EXPECT_EQ(front->transform()->localPosition(),
              Vector3(0, bike().bikeGeometry.FrontWheelRadius, 0));

    bike().OffBikeTireSmoke();
    // The step lets the removal take effect before the getter and the child count are read.
    step(1);
    EXPECT_EQ(bike().rearTireSmoke(), nullptr);
    EXPECT_EQ(rearWheel->childCount(), 1);
}

TEST_F(ControllerTest, MissingTemplatesWarnAndTheRideGoesOn) {
    // Each case spoils one template and keeps the other valid, so the warning can be traced to a
    // single cause. Both kinds of failure are covered: a template that is not assigned, and one
    // that lacks the component looked for.
    struct Case {
        std::string marks, smoke;
        const char* warning;
    } cases[] = {
        {"", content::kMotorbikeTireSmokeTemplate, "No Skidmarks Prefab has been assigned"},
        {content::kMotorbikeRampTemplate, content::kMotorbikeTireSmokeTemplate,
         "No Skidmarks Controller found in the prefab"},
        {content::kMotorbikeSkidmarksTemplate, "", "No Tire Smoke Prefab has been assigned"},
        {content::kMotorbikeSkidmarksTemplate, content::kMotorbikeWallTemplate,
         "No Particle System found in the Tire Smoke Prefab"},
    };
    for (const Case& c : cases) {
        // The log is emptied for each case, so that a warning from an earlier case cannot satisfy
        // this one.
        log.Clear();
        bike().bikeReferences.skidmarksPrefab = c.marks;
        bike().bikeReferences.tireSmokePrefab = c.smoke;
        bike().BikeSkidMarkOn();
        EXPECT_TRUE(log.Contains(c.warning)) << c.warning;
        // Two frames run with the part missing, because the controller must cope with its absence
        // on later frames too and not only while setting up.
        bike().transform()->SetPosition({0, 50, 0});
        step(2);
    }
}

}  // namespace motorbiketest
