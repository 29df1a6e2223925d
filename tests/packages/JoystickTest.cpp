/*
 * Tests an on-screen stick both by setting its input directly and by sending pointer events
 * through the event system. A drag is measured from where the press landed, divided by the stick's
 * radius and clamped to length 1, and the handle moves by the same tilt in units. Only the finger
 * that started the drag may steer, and release, recentring or disabling returns the stick to zero.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "packages/tps/Joystick.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using packages::Joystick;

// A stick 200 units wide (full tilt 100 units from the press) with a handle.
class JoystickTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        stickObject = GameObject::Create("Stick", canvas->transform());
        // Half of this width is the full tilt, so a drag of 50 units gives 0.5.
        stickObject->AddComponent<RectTransform>()->sizeDelta = {200, 200};
        handle =
            GameObject::Create("Handle", stickObject->transform())->AddComponent<RectTransform>();
        stick = stickObject->AddComponent<Joystick>();
        stick->handle = handle;
    }
    EventSystem& events() { return EventSystem::current(); }

    GameObject* stickObject = nullptr;
    RectTransform* handle = nullptr;
    Joystick* stick = nullptr;
};

TEST_F(JoystickTest, SetInputClampsAndAppliesTheDeadZone) {
    struct Case {
        Vector2 in, out;
    };
    // (3, 4) has length 5 and is scaled to (0.6, 0.8). (0.3, -0.4) has length 0.5 and passes
    // unchanged. (0.05, 0.05) is only about 0.07 long and falls in the dead zone.
    for (const Case& c : {Case{{3, 4}, {0.6f, 0.8f}}, Case{{0.3f, -0.4f}, {0.3f, -0.4f}},
                          Case{{0.05f, 0.05f}, {0, 0}}, Case{{0, -2}, {0, -1}}}) {
        stick->SetInput(c.in);
        EXPECT_NEAR(stick->Horizontal(), c.out.x, 1e-5f);
        EXPECT_NEAR(stick->Vertical(), c.out.y, 1e-5f);
        EXPECT_LE(stick->Direction().magnitude(), 1.0001f);
    }
}

TEST_F(JoystickTest, DragTiltsTheStickAndReleaseCentresIt) {
    ASSERT_TRUE(events().PointerDown(stickObject, 0, {500, 300}));
    ASSERT_TRUE(events().BeginDrag(stickObject, {500, 300}));
    events().Drag({550, 300});
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-5f);
    EXPECT_NEAR(handle->anchoredPosition.x, 50, 1e-3f);
    // 300 units below the press would be a tilt of -3; both the value and the handle stop at full
    // tilt, -1 and -100.
    events().Drag({500, 0});
    EXPECT_NEAR(stick->Vertical(), -1, 1e-5f);  // clamped
    EXPECT_NEAR(handle->anchoredPosition.y, -100, 1e-3f);

    events().PointerUp(stickObject, 0, {500, 0});
    EXPECT_EQ(stick->Direction(), Vector2::zero());
    EXPECT_EQ(handle->anchoredPosition, Vector2::zero());
}

TEST_F(JoystickTest, ReCenterReleasesTheDrag) {
    events().BeginDrag(stickObject, {0, 0});
    events().Drag({0, 80});
    ASSERT_NEAR(stick->Vertical(), 0.8f, 1e-5f);

    stick->ReCenter();
    EXPECT_EQ(stick->Direction(), Vector2::zero());
    EXPECT_FALSE(stick->isHeld());
    // Without dropping the drag, this move would tilt the stick to 1 again.
    events().Drag({0, 100});  // the same finger, still on the glass
    EXPECT_EQ(stick->Direction(), Vector2::zero());
}

TEST_F(JoystickTest, ASecondFingerDoesNotTakeOverAndDisablingLetsGo) {
    events().BeginDrag(stickObject, {0, 0}, 0);
    events().BeginDrag(stickObject, {300, 300}, 1);
    events().Drag({-100, 0}, 0);
    // The second finger moves 100 units up from its own start, which would read as Vertical 1 if
    // it had taken over.
    events().Drag({300, 400}, 1);
    EXPECT_NEAR(stick->Horizontal(), -1, 1e-5f);
    EXPECT_NEAR(stick->Vertical(), 0, 1e-5f);

    stick->SetEnabled(false);
    EXPECT_EQ(stick->Direction(), Vector2::zero());
}

}  // namespace
