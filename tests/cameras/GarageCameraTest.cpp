/*
 * Checks how the garage's orbit camera and two turntable components respond to touch, presets and
 * idle time. Input goes into the engine's InputState and, for the orbit camera, through its Drage
 * flag as well; step and advance then run frames, and the results are read from public fields and
 * transforms. The wanted angle xDeg and the transform's real yaw are checked separately, because
 * one may lag behind the other.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "game/cameras/CameraRotate.h"
#include "game/cameras/CameraRotation.h"
#include "game/cameras/TW_CamRotate.h"
#include "packages/touchinput/TouchInput.h"
#include "support/EngineFixture.h"

namespace {

class GarageCameraTest : public testsupport::EngineTest {
protected:
    // The camera, target and canvas are assigned before the closing step, because a component gets
    // its Start in the first frame after it is added.
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* target = engine::GameObject::Create("CarPos");
        engine::GameObject* go = engine::GameObject::Create("GarageCamera");
        go->transform()->SetPosition({0, 1.5f, -5});
        go->AddComponent<packages::TouchInput>();
        orbit = go->AddComponent<game::CameraRotate>();
        camera = go->AddComponent<engine::Camera>();
        orbit->CameraObject = camera;
        orbit->targetObject = target->transform();
        buttons = engine::GameObject::Create("Buttons")->AddComponent<engine::CanvasGroup>();
        orbit->_Canvas = buttons;
        step();
    }
    engine::InputState& input() { return engine().Service<engine::InputState>(); }
    // An Euler angle can wrap at a full turn, so the tests compare it through DeltaAngle and not
    // by plain subtraction.
    float Yaw() const { return orbit->transform()->eulerAngles().y; }
    // Holds a finger on the drag area and moves it by (dx, dy) pixels a frame for `frames`.
    void Drag(float dx, float dy, int frames) {
        // Button and drag flag stay set on return, so a second call carries on the same hold from
        // the last pointer position.
        input().PressMouseButton(0);
        orbit->Drage(true);
        engine::Vector3 at = engine::Input::mousePosition();
        for (int i = 0; i < frames; ++i) {
            at += engine::Vector3{dx, dy, 0};
            input().SetMousePosition(at);
            step();
        }
    }

    game::CameraRotate* orbit = nullptr;
    engine::Camera* camera = nullptr;
    engine::CanvasGroup* buttons = nullptr;
};

TEST_F(GarageCameraTest, TurnsTenDegreesASecondByItself) {
    advance(5);
    const float before = orbit->xDeg;
    const float yaw = Yaw();
    // At ten degrees a second, one second must add 10 to xDeg. The transform gets a wider
    // tolerance than the wanted angle.
    advance(1);
    EXPECT_NEAR(orbit->xDeg - before, 10, 0.01);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(yaw, Yaw()), 10, 0.5);
}

TEST_F(GarageCameraTest, AHeldFingerFadesTheButtonsNarrowsTheViewAndStopsTheTurn) {
    input().PressMouseButton(0);
    orbit->Drage(true);
    advance(1.5);
    // Exact comparison after 1.5 s means that the fade and the zoom must reach their end values,
    // not just approach them.
    EXPECT_FLOAT_EQ(buttons->alpha(), 0);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50);
    const float yaw = orbit->xDeg;
    advance(1);
    EXPECT_FLOAT_EQ(orbit->xDeg, yaw);
    orbit->Drage(false);
    input().ReleaseMouseButton(0);
    advance(1.5);
    EXPECT_FLOAT_EQ(buttons->alpha(), 1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
    EXPECT_FALSE(orbit->isDragging);
    EXPECT_GT(orbit->xDeg, yaw);
}

TEST_F(GarageCameraTest, PitchDragsStopAtTheLimits) {
    // Sixty frames of 40 pixels make 2400 pixels downward, which raises yDeg to its upper limit.
    // The way back takes twice the frames because it crosses the whole range from 80 to -80.
    Drag(0, -40, 60);
    EXPECT_FLOAT_EQ(orbit->yDeg, 80);
    Drag(0, 40, 120);
    EXPECT_FLOAT_EQ(orbit->yDeg, -80);
}

TEST_F(GarageCameraTest, TheCarViewSettlesAtItsPinnedDistance) {
    orbit->SetCarMianPos();
    advance(10);
    EXPECT_NEAR(orbit->distance(), 6.3, 0.01);
    // The preset's yaw is still exact after ten seconds, so the automatic turn must not run in
    // this view.
    EXPECT_NEAR(orbit->xDeg, -34, 1e-3);
    EXPECT_TRUE(log.Contains(" Set Camera Pos "));
}

TEST_F(GarageCameraTest, ALongAutoTurnThenADragDoesNotSnap) {
    // 300 s at ten degrees a second is 3000 degrees, more than eight turns, so xDeg has to be
    // wrapped to stay below 360. If wrapping left the shown angle whole turns away from the wanted
    // one, the small drag below would swing the camera round.
    advance(300);
    EXPECT_LT(std::abs(orbit->xDeg), 360);
    const float yaw = Yaw();
    Drag(1, 0, 2);
    EXPECT_LT(std::abs(engine::Mathf::DeltaAngle(yaw, Yaw())), 2);
}

TEST_F(GarageCameraTest, PresetsGlideTheShortWayAndANewOneReplacesTheOld) {
    orbit->xDeg = 350;
    orbit->SetPlatePaintPos();  // 40: 50 degrees on, not 310 back
    step(10);
    const float on = engine::Mathf::DeltaAngle(350, orbit->xDeg);
    // A positive difference shows the glide crossing 360; the long way back would give a negative
    // one. Staying under 50 shows that it is still under way when the next preset arrives.
    EXPECT_GT(on, 15);
    EXPECT_LT(on, 50);
    orbit->SetRimPos();
    step(25);
    // DeltaAngle accepts -103.18 and 256.82 alike, since both are the same heading.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(orbit->xDeg, -103.18f), 0, 1e-3);
    EXPECT_TRUE(orbit->isrimSelect);
    // The rim view holds: no turn of its own.
    const float held = orbit->xDeg;
    advance(2);
    EXPECT_FLOAT_EQ(orbit->xDeg, held);
}

TEST_F(GarageCameraTest, ALostPointerUpGivesTheButtonsBack) {
    input().PressMouseButton(0);
    orbit->Drage(true);
    advance(1.5);
    ASSERT_FLOAT_EQ(buttons->alpha(), 0);
    // The finger comes up off the drag area: its up never arrives.
    input().ReleaseMouseButton(0);
    // Drage(false) is not called here, so the camera has to end the drag from the released button
    // alone.
    advance(1.5);
    EXPECT_FLOAT_EQ(buttons->alpha(), 1);
    EXPECT_FALSE(orbit->isDragging);
    EXPECT_FALSE(orbit->fingerDown());
}

class TurntableTest : public testsupport::EngineTest {
protected:
    template <class T>
    float TurnOf(float dxPixels) {
        // Each call builds its own model and spinner, so the turn measured for one type does not
        // include that of another.
        engine::GameObject* model = engine::GameObject::Create("Model");
        auto* spin = engine::GameObject::Create("Spin")->AddComponent<T>();
        spin->target = model->transform();
        auto& input = engine().Service<engine::InputState>();
        input.SetMousePosition({100, 100, 0});
        input.PressMouseButton(0);
        step();
        // The first frame of a press only takes the pointer's place.
        EXPECT_NEAR(model->transform()->eulerAngles().y, 0, 1e-3);
        input.SetMousePosition({100 + dxPixels, 100, 0});
        step();
        input.ReleaseMouseButton(0);
        // The result is signed: a yaw of 350 reads as -10.
        return engine::Mathf::DeltaAngle(0, model->transform()->eulerAngles().y);
    }
};

TEST_F(TurntableTest, ARightwardDragTurnsEachTurntableItsWay) {
    // 50 pixels give 10 degrees, or 0.2 degrees a pixel, with opposite signs for the two types.
    EXPECT_NEAR(TurnOf<game::CameraRotation>(50), 10, 1e-3);
    EXPECT_NEAR(TurnOf<game::TW_CamRotate>(50), -10, 1e-3);
}

TEST_F(TurntableTest, WithNoPointerItSpinsAndTheCameraFollows) {
    engine::GameObject* model = engine::GameObject::Create("Model");
    engine::GameObject* pivot = engine::GameObject::Create("Pivot");
    auto* spin = engine::GameObject::Create("Spin")->AddComponent<game::TW_CamRotate>();
    spin->target = model->transform();
    spin->camObj = pivot->transform();
    spin->speed = 20;
    advance(1);
    EXPECT_NEAR(model->transform()->eulerAngles().y, 20, 0.5);
    advance(2);
    // The pivot may trail the model by up to 5 degrees, a quarter of a second of turning at speed
    // 20.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(pivot->transform()->eulerAngles().y, model->transform()->eulerAngles().y), 0, 5);
}

}  // namespace
