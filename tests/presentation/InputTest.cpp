/*
 * Feeds simulated keys, touches and axis values into the input service and checks what game code
 * sees through the static Input calls. Device changes made between frames show up in the next
 * step, where a watcher component samples them in Update and writes one string per frame.
 * Comparing the whole list of strings therefore checks both that an edge was reported and that it
 * lasted a single frame. Values set directly on an axis are the exception and can be read without
 * a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

// Notes what Update saw of one key each frame: "D" down, "H" held, "U" up, "-" nothing.
class KeyWatcher : public Behaviour {
public:
    KeyCode key = KeyCode::Space;
    std::vector<std::string> frames;
    void Update() override {
        std::string s;
        if (Input::GetKeyDown(key)) s += "D";
        if (Input::GetKey(key)) s += "H";
        if (Input::GetKeyUp(key)) s += "U";
        frames.push_back(s.empty() ? "-" : s);
    }
};

class InputTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        watcher = GameObject::Create("Watcher")->AddComponent<KeyWatcher>();
        step();  // let it start
        // Drops what was noted in the start-up frame, so entry 0 is the first frame after a test's
        // own input.
        watcher->frames.clear();
    }
    InputState& input() { return engine().Service<InputState>(); }
    KeyWatcher* watcher = nullptr;
};

TEST_F(InputTest, DownAndUpLastOneFrameAndHeldLastsUntilRelease) {
    input().PressKey(KeyCode::Space);
    step(3);
    input().ReleaseKey(KeyCode::Space);
    step(2);
    // The release frame shows "U" without "H": the key no longer counts as held in the frame that
    // reports it going up.
    EXPECT_EQ(watcher->frames, (std::vector<std::string>{"DH", "H", "H", "U", "-"}));
}

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesStillReportDownAndUpOnce) {
    input().TapKey(KeyCode::Space);
    step(2);
    // Both edges survive a tap that falls between two frames, but the key is up by the time Update
    // looks, so there is no "H".
    EXPECT_EQ(watcher->frames, (std::vector<std::string>{"DU", "-"}));

    // Pressing an already held key is not a second press.
    watcher->frames.clear();
    input().PressKey(KeyCode::Space);
    step();
    input().PressKey(KeyCode::Space);
    step();
    EXPECT_EQ(watcher->frames, (std::vector<std::string>{"DH", "H"}));
}

TEST_F(InputTest, KeysByNameAndUnknownNames) {
    EXPECT_TRUE(input().PressKey("left shift"));
    EXPECT_TRUE(input().PressKey("W"));
    EXPECT_FALSE(input().PressKey("hyperspace"));
    step();
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
    // Lookup ignores case, and "left shift" and "LeftShift" name the same key.
    EXPECT_TRUE(Input::GetKey("w"));
    EXPECT_TRUE(Input::GetKey("LeftShift"));
    EXPECT_TRUE(Input::anyKey());
    EXPECT_FALSE(Input::GetKey("hyperspace"));
    EXPECT_FALSE(Input::GetKey("hyperspace"));
    // Three calls used the unknown name, yet it is logged once; otherwise a poll in Update would
    // fill the log.
    EXPECT_EQ(log.Count("Input Key named: hyperspace is unknown"), 1);
    EXPECT_EQ(KeyCodeFromName("[3]"), KeyCode::Keypad3);
    // The name "enter" means the keypad key.
    EXPECT_EQ(KeyCodeFromName("enter"), KeyCode::KeypadEnter);
    EXPECT_EQ(KeyCodeName(KeyCode::Mouse2), "Mouse2");
}

// Samples the pointer in Update.
class PointerWatcher : public Behaviour {
public:
    std::vector<std::string> frames;
    void Update() override {
        std::string s;
        if (Input::GetMouseButtonDown(0)) s += "D";
        if (Input::GetMouseButton(0)) s += "H";
        if (Input::GetMouseButtonUp(0)) s += "U";
        // The trailing digit is the touch count, so "DH1" reads as pressed, held, one touch.
        s += std::to_string(Input::touchCount());
        frames.push_back(s);
    }
};

TEST_F(InputTest, TouchesDriveThePrimaryPointer) {
    auto* pointer = watcher->gameObject()->AddComponent<PointerWatcher>();
    step();
    pointer->frames.clear();

    input().BeginTouch(7, {100, 200});
    step();
    // GetTouch takes an index into the current touches, while 7 is the finger's id.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, 200, 0}));
    input().MoveTouch(7, {110, 190});
    step();
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    // The delta is new minus old position: 110 - 100 = 10 and 190 - 200 = -10.
    EXPECT_EQ(t.deltaPosition, (Vector2{10, -10}));
    step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    input().EndTouch(7);
    step(2);
    // The ended touch is still counted in its release frame ("U1") and is gone one frame later.
    EXPECT_EQ(pointer->frames, (std::vector<std::string>{"DH1", "H1", "H1", "U1", "0"}));

    input().PressMouseButton(1);
    step();
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetButton("Fire2"));
}

TEST_F(InputTest, AxesFollowKeysWithSensitivityAndGravityOrASetValue) {
    input().PressKey(KeyCode::RightArrow);
    step(5);  // 0.1 s at 3 units a second
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.f);
    step(20);
    // 20 more frames would add 1.2, but the axis stops at 1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.f);

    // Reversing snaps through zero.
    input().ReleaseKey(KeyCode::RightArrow);
    input().PressKey(KeyCode::A);
    step();
    // The axis stood at 1. It drops to 0 at once and then moves one frame the other way, 3 * 0.02
    // = 0.06; without the snap it would still read 0.94.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.06f, 1e-5);
    input().ReleaseKey(KeyCode::A);
    step(2);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.f, 1e-5);

    input().SetAxis("Horizontal", -0.4f);
    input().SetAxis("Steer", 0.25f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.4f);
    // A set value makes even an axis with no setup readable. Once cleared, the name is unknown
    // again, reads 0 and is logged.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Steer"), 0.25f);
    input().ClearAxis("Steer");
    EXPECT_FLOAT_EQ(Input::GetAxis("Steer"), 0.f);
    EXPECT_TRUE(log.Contains("Input Axis Steer is not setup."));
}

}  // namespace
