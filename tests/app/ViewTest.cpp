/*
 * Covers both directions of the traffic between a page and the running game. ParseViewInput turns
 * a JSON body into a variant holding either an app::ViewInput or a string with the reason for
 * refusing it, and its tests need no engine. ViewState describes the scene and its UI as JSON:
 * Full gives the whole picture, and Delta gives what differs from what the same ViewState reported
 * earlier. The last test therefore keeps one instance throughout and calls Full before the first
 * Delta.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "app/ViewInput.h"
#include "app/ViewState.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

// The reason is compared for equality, so rewording a message in the parser means changing it here
// too.
struct Refused {
    const char* body;
    const char* why;
};

TEST(ViewInput, RefusesWhatThePageMustNotSendSayingWhy) {
    // Ranges are probed from outside: pointer 10 and -1 around 0 to 9, x at 3 against a limit of
    // 1.5, and speed 0 below 0.125. A value of the wrong type, such as "fast", gives the same
    // reason as one out of range.
    const Refused cases[] = {
        {"", "not a JSON object"},
        {"[1,2]", "not a JSON object"},
        {R"({"action":"tap"})", "missing \"type\" (pointer, key or control)"},
        {R"({"type":"shell","action":"rm"})", "unknown \"type\" \"shell\" (pointer, key or control)"},
        {R"({"type":"pointer","action":"hover","path":"HUD"})", "pointer \"action\" must be down, up or tap"},
        {R"({"type":"pointer","action":"tap"})", "pointer needs a \"path\" of 1 to 256 characters"},
        {R"({"type":"pointer","action":"tap","path":"HUD","pointer":10})", "\"pointer\" must be a whole number from 0 to 9"},
        {R"({"type":"pointer","action":"tap","path":"HUD","pointer":-1})", "\"pointer\" must be a whole number from 0 to 9"},
        {R"({"type":"drag","action":"move","path":"HUD/Stick","x":3,"y":0})", "drag needs \"x\" from -1.5 to 1.5"},
        {R"({"type":"key","key":"F12","down":true})", "key \"F12\" is not one the game uses"},
        {R"({"type":"key","key":"KeyW"})", "key needs \"down\": true or false"},
        {R"({"type":"control","action":"speed","value":0})", "speed \"value\" must be a number from 0.125 to 8"},
        {R"({"type":"control","action":"speed","value":"fast"})", "speed \"value\" must be a number from 0.125 to 8"},
        {R"({"type":"control","action":"quit"})", "control \"action\" must be pause, resume, step or speed"},
    };
    for (const auto& c : cases) {
        auto parsed = app::ParseViewInput(c.body);
        // Checked first because std::get throws when the variant holds the other alternative,
        // which would hide the body that was wrongly accepted.
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.body;
        EXPECT_EQ(std::get<std::string>(parsed), c.why) << c.body;
    }
    // One character over the limit. Blanks are not a JSON object either, so finding "message too
    // long" shows that the length is what gets reported.
    const std::string tooLong(app::ViewInput::kMaxBody + 1, ' ');
    auto parsed = app::ParseViewInput(tooLong);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_NE(std::get<std::string>(parsed).find("message too long"), std::string::npos);
}

TEST(ViewInput, ReadsFingersDragsKeysAndControls) {
    using Kind = app::ViewInput::Kind;
    // If a body is refused, std::get throws and the test fails at that point, so the checks below
    // can read fields directly.
    auto input = [](const char* body) { return std::get<app::ViewInput>(app::ParseViewInput(body)); };
    auto down = input(R"({"type":"pointer","action":"down","path":"HUD/Panels/CarControle/Gas","pointer":3})");
    EXPECT_EQ(down.kind, Kind::PointerDown);
    EXPECT_EQ(down.path, "HUD/Panels/CarControle/Gas");
    EXPECT_EQ(down.pointer, 3);
    // Type and action are folded into a single kind, here drag plus move. The whole number 1 for y
    // must be accepted as well as a fraction.
    auto drag = input(R"({"type":"drag","action":"move","path":"HUD/Stick","x":-0.5,"y":1})");
    EXPECT_EQ(drag.kind, Kind::DragMove);
    EXPECT_DOUBLE_EQ(drag.x, -0.5);
    EXPECT_DOUBLE_EQ(drag.y, 1);
    // The page sends a key code, "KeyE", and the game's own name "e" comes out. The down flag
    // chooses between the press and release kinds.
    auto key = input(R"({"type":"key","key":"KeyE","down":false})");
    EXPECT_EQ(key.kind, Kind::KeyUp);
    EXPECT_EQ(key.key, "e");
    auto speed = input(R"({"type":"control","action":"speed","value":0.25})");
    EXPECT_EQ(speed.kind, Kind::Speed);
    EXPECT_DOUBLE_EQ(speed.speed, 0.25);
}

class ViewStateTest : public testsupport::EngineTest {};

TEST_F(ViewStateTest, SendsTheWholePictureOnceThenOnlyWhatChanged) {
    // The two objects with box colliders, Crate and Wall, are the two shapes expected in "add"
    // below.
    engine::GameObject* crate = engine::GameObject::Create("Crate");
    crate->AddComponent<engine::BoxCollider>()->SetSize({1, 2, 3});
    engine::GameObject* still = engine::GameObject::Create("Wall");
    still->AddComponent<engine::BoxCollider>();
    engine::GameObject* canvas = engine::GameObject::Create("HUD");
    canvas->AddComponent<engine::Canvas>();
    // As the HUD is laid out: a canvas, its sections, their panels.
    engine::GameObject* panels = engine::GameObject::Create("Panels", canvas->transform());
    engine::GameObject* panel = engine::GameObject::Create("Panel", panels->transform());
    // The object is called "Go" but its text child says "Go!", so the label check tells the two
    // sources apart.
    engine::GameObject* button = engine::GameObject::Create("Go", panel->transform());
    button->AddComponent<engine::Button>();
    engine::GameObject::Create("Text", button->transform())->AddComponent<engine::Text>()->text = "Go!";
    step();

    app::ViewState view;
    const app::ViewStatus status;
    const auto full = view.Full(engine(), status);
    EXPECT_EQ(full["type"], "full");
    ASSERT_EQ(full["add"].size(), 2u);
    ASSERT_EQ(full["ui"].size(), 1u);
    EXPECT_EQ(full["ui"][0]["path"], "HUD/Panels/Panel");
    EXPECT_EQ(full["ui"][0]["widgets"][0]["label"], "Go!");
    EXPECT_EQ(full["ui"][0]["widgets"][0]["kind"], "button");

    // Nothing moved: no shapes, no UI.
    auto quiet = view.Delta(engine(), status);
    // Unchanged parts must be missing altogether, not sent empty, because an empty "ui" has a
    // meaning of its own further down.
    EXPECT_FALSE(quiet.contains("add"));
    EXPECT_FALSE(quiet.contains("move"));
    EXPECT_FALSE(quiet.contains("ui"));

    // No step() runs between these changes and the next Delta, so the view has to read the
    // transform and active state as they are at the call.
    crate->transform()->SetPosition({5, 0, 0});
    button->SetActive(false);
    auto moved = view.Delta(engine(), status);
    ASSERT_TRUE(moved.contains("move"));
    ASSERT_EQ(moved["move"].size(), 1u);
    // Taking the value at begin() reads the only entry without relying on the key it is stored
    // under.
    EXPECT_EQ(moved["move"].begin().value()["p"], nlohmann::json::array({5.0, 0.0, 0.0}));
    ASSERT_TRUE(moved.contains("ui"));
    // The hidden button was the panel's only widget, so no section is left. "ui" is present but
    // empty, which tells the page to clear the UI; a missing "ui" means it stays as it was.
    EXPECT_TRUE(moved["ui"].empty());

    crate->GetComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
    // Deactivating the wall must show up as a removal, although the object still exists.
    still->SetActive(false);
    auto changed = view.Delta(engine(), status);
    ASSERT_EQ(changed["add"].size(), 1u) << "a new size sends the shape again";
    EXPECT_EQ(changed["add"].begin().value()["size"], nlohmann::json::array({2.0, 2.0, 2.0}));
    ASSERT_EQ(changed["remove"].size(), 1u);
}

}  // namespace
