/*
 * Exercises a physics character controller: movement from stick, axes, keys or script,
 * camera-relative steering, jumping, ground detection and the capsule's friction. Input is set
 * first, then the engine is stepped, and the tests read the body's position and velocity along
 * with the controller's own state. A scripted input overrides the joystick, which overrides the
 * axes. Fifty steps make one second, so step counts double as durations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "packages/tps/Joystick.h"
#include "packages/tps/ThirdPersonController.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using packages::Joystick;
using packages::ThirdPersonController;

// A capsule character standing on a wide static floor whose top face is y = 0.
class ControllerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        GameObject* ground = GameObject::Create("ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});

        // The feet start slightly above the floor to avoid an initial overlap; the ten steps at
        // the end let them settle so the controller is grounded.
        character = Character("player", {0, 0.02f, 0});
        controller = character->GetComponent<ThirdPersonController>();
        stick = GameObject::Create("stick")->AddComponent<Joystick>();
        controller->joystick = stick;
        step(10);  // settle on the floor
    }

    // The transform marks the feet: a capsule 1.8 tall centred at 0.9 reaches down to y = 0. The
    // material is set before the controller is added, so content's choice is already there for it
    // to find. A null material leaves the choice to the controller.
    GameObject* Character(const std::string& name, const Vector3& feet,
                          std::shared_ptr<PhysicMaterial> material = nullptr) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(feet);
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        capsule->SetCenter({0, 0.9f, 0});
        capsule->SetSharedMaterial(std::move(material));
        go->AddComponent<Rigidbody>()->SetMass(70);
        go->AddComponent<ThirdPersonController>();
        return go;
    }

    // Drops the vertical part, so settling on the floor does not count as movement.
    Vector3 horizontal(const Vector3& v) const { return {v.x, 0, v.z}; }
    Vector3 position() const { return character->transform()->position(); }
    Vector3 velocity() const { return controller->rigidbody()->velocity(); }
    InputState& input() { return Input::state(); }

    GameObject* character = nullptr;
    ThirdPersonController* controller = nullptr;
    Joystick* stick = nullptr;
};

// Selects which of the controller's input paths a case goes through; the expected speeds follow
// the same rules for all three.
enum class Source { Stick, Axis, Scripted };

// One row of the movement table. The name becomes part of the test's name, so it must be unique
// and contain only letters, digits or underscores.
struct MoveCase {
    const char* name;
    Source source;
    Vector2 input;
    bool sprintKey;
    float expectedSpeed;
    bool running;
    Vector3 direction;
};

// Joins the character fixture to the parameter interface, so each row runs on a freshly built
// scene.
class MoveCaseTest : public ControllerTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(MoveCaseTest, MovesAtTheSpeedOfItsInput) {
    const MoveCase& c = GetParam();
    switch (c.source) {
        case Source::Stick:
            stick->SetInput(c.input);
            break;
        case Source::Axis:
            input().SetAxis("Horizontal", c.input.x);
            input().SetAxis("Vertical", c.input.y);
            break;
        case Source::Scripted:
            controller->SetMoveInput(c.input);
            break;
    }
    if (c.sprintKey) input().PressKey(KeyCode::LeftShift);
    // Lets the character reach its speed and turn before the measured second begins.
    step(10);
    const Vector3 start = position();
    step(50);  // one second
    const Vector3 moved = horizontal(position() - start);
    // The tolerance is 5 percent of the expected speed, so slow walks are held as tightly as runs:
    // 0.025 for 0.5, 0.275 for 5.5.
    EXPECT_NEAR(moved.magnitude(), c.expectedSpeed, 0.05f * c.expectedSpeed);
    EXPECT_GT(Vector3::Dot(moved.normalized(), c.direction), 0.999f);
    EXPECT_EQ(controller->isRunning(), c.running);
    // The controller's reported speed is compared as well as the distance covered, so a body
    // slowed by friction would not go unnoticed.
    EXPECT_NEAR(controller->speed(), c.expectedSpeed, 1e-4f);
    EXPECT_TRUE(controller->isGrounded());
    // Facing the way it goes.
    EXPECT_GT(Vector3::Dot(character->transform()->forward(), c.direction), 0.999f);
}

// Walking scales with input at 2.5 units a second: 0.5 gives 1.25, 0.4 gives 1 and 0.2 gives 0.5.
// An input of exactly 0.5 still walks, while 0.6 runs at the full 5.5, and the sprint key makes
// even 0.3 run. The diagonal (1, 1) is about 1.41 long but goes no faster than a straight run.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveCaseTest,
    testing::Values(
        MoveCase{"StickFullRuns", Source::Stick, {0, 1}, false, 5.5f, true, {0, 0, 1}},
        MoveCase{"StickHalfWalksAtHalfSpeed",
                 Source::Stick,
                 {0, -0.5f},
                 false,
                 1.25f,
                 false,
                 {0, 0, -1}},
        MoveCase{"StickPastHalfRuns", Source::Stick, {0.6f, 0}, false, 5.5f, true, {1, 0, 0}},
        MoveCase{"DiagonalIsClampedToOne",
                 Source::Axis,
                 {1, 1},
                 false,
                 5.5f,
                 true,
                 Vector3{1, 0, 1}.normalized()},
        MoveCase{"AxisWalk", Source::Axis, {-0.4f, 0}, false, 1.0f, false, {-1, 0, 0}},
        MoveCase{"SprintKeyRunsAtLowInput", Source::Axis, {0, 0.3f}, true, 5.5f, true, {0, 0, 1}},
        MoveCase{"ScriptedInput", Source::Scripted, {0, 0.2f}, false, 0.5f, false, {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerTest, KeysDriveItThroughTheAxes) {
    input().PressKey(KeyCode::D);
    step(30);
    EXPECT_NEAR(velocity().x, 5.5f, 0.1f);
    EXPECT_NEAR(controller->moveInput().x, 1, 1e-4f);

    // D is still held, so the stop can only come from the keyboard being ignored.
    controller->useKeyboard = false;
    step(2);
    EXPECT_NEAR(horizontal(velocity()).magnitude(), 0, 1e-3f);
}

TEST_F(ControllerTest, JoystickWinsOverKeysAndScriptOverBoth) {
    input().SetAxis("Horizontal", 1);
    stick->SetInput({0, 0.4f});
    step(2);
    // The stick's (0, 0.4) replaces the axis value entirely; the two are not added.
    EXPECT_NEAR(controller->moveInput().y, 0.4f, 1e-4f);
    EXPECT_NEAR(controller->moveInput().x, 0, 1e-4f);

    controller->SetMoveInput({-1, 0});
    step(2);
    EXPECT_NEAR(controller->moveInput().x, -1, 1e-4f);

    controller->ClearMoveInput();
    // The stick must be centred too, or its 0.4 would win again before the axis, still held at 1,
    // gets its turn.
    stick->ReCenter();
    step(2);
    EXPECT_NEAR(controller->moveInput().x, 1, 1e-4f);
}

TEST_F(ControllerTest, InputIsRelativeToTheCameraHeading) {
    GameObject* cam = GameObject::Create("cam");
    cam->transform()->SetEulerAngles({20, 90, 0});  // pitch must not matter
    controller->cameraTransform = cam->transform();
    stick->SetInput({0, 1});
    step(20);
    // With the camera turned to +X, pushing forward moves along +X. If its pitch of 20 leaked in,
    // the horizontal speed would drop to about 5.5 × cos 20 = 5.17 and miss the tolerance.
    EXPECT_NEAR(velocity().x, 5.5f, 0.1f);
    EXPECT_NEAR(velocity().z, 0, 0.05f);
}

TEST_F(ControllerTest, StopsAndKeepsFacingAtZeroInput) {
    stick->SetInput({1, 0});
    step(20);
    stick->ReCenter();
    step(2);
    // Taken two steps after release, so the half second that follows must show no sliding.
    const Vector3 stoppedAt = position();
    step(25);
    EXPECT_NEAR(horizontal(position() - stoppedAt).magnitude(), 0, 0.01f);
    EXPECT_FLOAT_EQ(controller->speed(), 0);
    EXPECT_FALSE(controller->isRunning());
    // Zero input has no direction to face, so the last heading must be kept.
    EXPECT_GT(character->transform()->forward().x, 0.999f);
}

TEST_F(ControllerTest, AWallStopsItWithoutAPileUpOfSpeed) {
    GameObject* wall = GameObject::Create("wall");
    wall->transform()->SetPosition({0, 1, 3});
    wall->AddComponent<BoxCollider>()->SetSize({10, 2, 1});
    stick->SetInput({0, 1});
    step(150);
    // The wall's near face is at z = 3 - 0.5 = 2.5 and the capsule's radius is 0.3, so its centre
    // stops near 2.2. The check allows 0.01 of penetration.
    EXPECT_LT(position().z, 2.5f - 0.29f);
    EXPECT_GT(position().z, 2.f);
    EXPECT_LT(velocity().z, 0.5f);

    stick->SetInput({0, -1});
    step(25);
    // Full speed away within half a second shows that no push into the wall was stored up.
    EXPECT_NEAR(velocity().z, -5.5f, 0.05f);
}

TEST_F(ControllerTest, ItsCapsuleIsFrictionlessSoTheBodyMovesAtTheAskedSpeed) {
    const auto& material = character->GetComponent<CapsuleCollider>()->sharedMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_FLOAT_EQ(material->dynamicFriction, 0);
    EXPECT_FLOAT_EQ(material->staticFriction, 0);
    // Minimum picks the lower friction of the two touching materials, so zero here wins whatever
    // the floor has.
    EXPECT_EQ(material->frictionCombine, PhysicMaterialCombine::Minimum);

    // The floor's default friction takes nothing off, from the first step on.
    stick->SetInput({0, 1});
    // Checked after every step, since an average would hide a slow first step.
    for (int i = 0; i < 10; ++i) {
        step();
        EXPECT_NEAR(velocity().z, 5.5f, 1e-3f) << "step " << i;
    }
}

TEST_F(ControllerTest, KeepsTheMaterialThatContentGaveTheCapsule) {
    auto grippy = std::make_shared<PhysicMaterial>("grippy");
    grippy->frictionCombine = PhysicMaterialCombine::Maximum;
    GameObject* npc = Character("npc", {10, 0.02f, 0}, grippy);
    // Compares pointers: the capsule must still hold the very same material object, not a copy or
    // a frictionless replacement.
    EXPECT_EQ(npc->GetComponent<CapsuleCollider>()->sharedMaterial(), grippy);
}

TEST_F(ControllerTest, LockedMovementHoldsStillAndRefusesJumps) {
    controller->lockMovement = true;
    stick->SetInput({0, 1});
    step(25);
    EXPECT_NEAR(horizontal(position()).magnitude(), 0, 0.01f);
    EXPECT_FALSE(controller->Jump());

    controller->lockMovement = false;
    // The stick was held throughout, so unlocking alone must set the character moving.
    step(25);
    EXPECT_GT(position().z, 1.f);
}

TEST_F(ControllerTest, JumpsToItsHeightOnlyFromTheGround) {
    ASSERT_TRUE(controller->isGrounded());
    ASSERT_TRUE(controller->Jump());
    // The character has not left the ground yet, so a ground check alone would allow this; an
    // accepted jump must itself block another.
    EXPECT_FALSE(controller->Jump());  // no second push in the same step

    float peak = 0;
    bool refusedInTheAir = true;
    for (int i = 0; i < 30; ++i) {
        step();
        peak = std::max(peak, position().y);
        // Tested only above 0.3, because close to the floor the ground check may still reach it.
        // With &= the jump is tried every time, and a single accepted one leaves the flag false.
        if (position().y > 0.3f) refusedInTheAir &= !controller->Jump();
    }
    EXPECT_NEAR(peak, 1.2f, 0.1f);
    EXPECT_TRUE(refusedInTheAir);

    // One second is enough to land, after which jumping must work again.
    step(50);
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_TRUE(controller->Jump());
}

TEST_F(ControllerTest, SpaceJumpsWhenTheKeyboardIsOn) {
    // No axis or stick is touched, so the height gained comes from the key alone.
    input().TapKey(KeyCode::Space);
    step(10);
    EXPECT_GT(position().y, 0.5f);
}

TEST_F(ControllerTest, GroundRayIgnoresTriggers) {
    GameObject* zone = GameObject::Create("zone");
    // The zone's top face is at 5 + 0.5 = 5.5 and the feet hover at 5.55, a gap of 0.05 that is
    // within the ground ray's reach.
    zone->transform()->SetPosition({10, 5, 0});
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetSize({4, 1, 4});
    box->SetIsTrigger(true);

    GameObject* floating = Character("floating", {10, 5.55f, 0});
    // Without gravity the character hangs in place, so the only thing that changes between the two
    // checks is the trigger flag.
    floating->GetComponent<Rigidbody>()->SetUseGravity(false);
    auto* other = floating->GetComponent<ThirdPersonController>();
    step(2);
    EXPECT_FALSE(other->isGrounded());
    EXPECT_FALSE(other->Jump());

    box->SetIsTrigger(false);
    step(2);
    // The same box at the same distance now counts as ground, which shows that the earlier miss
    // was due to the trigger and not the range.
    EXPECT_TRUE(other->isGrounded());
}

}  // namespace
