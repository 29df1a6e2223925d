/*
 * Tests a camera effect that switches fog and an overlay on while a separate controller on the
 * same object reports the camera to be under water. The fog lives in global render settings, so
 * SetUp gives it known values first, and the cases check that these come back when the effect
 * ends.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSettings.h"
#include "packages/water/UnderwaterCameraController.h"
#include "packages/water/WaterCameraEffect.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using packages::UnderwaterCameraController;
using packages::WaterCameraEffect;

class WaterCameraEffectTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        RenderSettings::SetFog(false);
        RenderSettings::SetFogDensity(0.01f);
        cam = GameObject::Create("camera");
        cam->transform()->SetPosition({0, 5, 0});
        controller = cam->AddComponent<UnderwaterCameraController>();
        effect = cam->AddComponent<WaterCameraEffect>();
        effect->overlay = GameObject::Create("overlay");
        effect->overlay->SetActive(false);
        // The water level: the camera starts above it at 5.
        controller->minimumHeight = 2;
    }
    // Moves the camera and runs one step, since the change of height is noticed during an update.
    void Dive(float y) {
        cam->transform()->SetPosition({0, y, 0});
        step();
    }

    GameObject* cam = nullptr;
    UnderwaterCameraController* controller = nullptr;
    WaterCameraEffect* effect = nullptr;
};

TEST_F(WaterCameraEffectTest, IsOnWhileTheCameraIsBelowTheWaterLevel) {
    step();
    EXPECT_FALSE(effect->isOn());
    Dive(1.5f);
    EXPECT_TRUE(controller->isUnderwater());
    EXPECT_TRUE(effect->isOn());
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), effect->fogDensity);
    EXPECT_TRUE(effect->overlay->activeSelf());

    Dive(2.5f);
    EXPECT_FALSE(effect->isOn());
    EXPECT_FALSE(RenderSettings::fog());
    // Back to the density from SetUp, so the effect must have remembered it before setting its
    // own.
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), 0.01f);
    EXPECT_FALSE(effect->overlay->activeSelf());
}

TEST_F(WaterCameraEffectTest, EitherSwitchTurnsItOff) {
    Dive(0);
    effect->SetEnabled(false);
    // No step has run since the switch, so disabling has to undo the effect at once.
    EXPECT_FALSE(effect->isOn());
    EXPECT_FALSE(RenderSettings::fog());
    effect->SetEnabled(true);
    EXPECT_TRUE(effect->isOn());

    controller->SetEnabled(false);
    EXPECT_FALSE(controller->isUnderwater());
    EXPECT_FALSE(effect->isOn());
    // A further step must not bring the effect back while the controller is off, though the camera
    // is still at 0.
    step();
    EXPECT_FALSE(effect->isOn());
    controller->SetEnabled(true);
    EXPECT_TRUE(effect->isOn());
}

}  // namespace
