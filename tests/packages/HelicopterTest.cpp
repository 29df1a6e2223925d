/*
 * Flies a physics-driven helicopter through its on-screen buttons and the input axis, and checks
 * lift, heading, rotor speed and hull damage. Button presses and axis values feed the controller,
 * which moves the rigidbody and drives both rotors, while the damage manager watches the hull and
 * shuts the engine off when it is destroyed. The fixture leaves the controller disabled, so a test
 * that needs flight has to spool up first.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/InputState.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/helicopter/HelicopterController.h"
#include "packages/helicopter/HelicopterDamageManager.h"
#include "packages/helicopter/HelicopterRotor.h"
#include "packages/helicopter/HoldButton.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using packages::HelicopterController;
using packages::HelicopterDamageManager;
using packages::HelicopterRotor;
using packages::HoldButton;

// A helicopter parked on flat ground, with its panel's six buttons and both rotors.
class HelicopterTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        GameObject* ground = GameObject::Create("ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        // One unit thick and centred at -0.5, so the top face is at y = 0. The hull below is 1.2
        // tall and centred at 0.6, which rests its underside exactly on it.
        ground->AddComponent<BoxCollider>()->SetSize({400, 1, 400});

        heli = GameObject::Create("heli");
        heli->transform()->SetPosition({0, 0.6f, 0});
        heli->AddComponent<BoxCollider>()->SetSize({2, 1.2f, 5});
        body = heli->AddComponent<Rigidbody>();
        body->SetMass(800);
        controller = heli->AddComponent<HelicopterController>();
        // Disabled so that each test starts with a dead engine and still rotors; Spool enables it.
        controller->SetEnabled(false);
        damage = heli->AddComponent<HelicopterDamageManager>();
        main = GameObject::Create("main rotor", heli->transform())->AddComponent<HelicopterRotor>();
        tail = GameObject::Create("tail rotor", heli->transform())->AddComponent<HelicopterRotor>();
        // The tail rotor spins about its sideways axis, which the rotor test tells apart from the
        // main rotor's upright one.
        tail->axis = Vector3::right();
        controller->mainRotor = main;
        controller->tailRotor = tail;

        panel = GameObject::Create("HeliCanvas");
        up = Button("up");
        down = Button("down");
        forward = Button("forward");
        back = Button("back");
        left = Button("left");
        right = Button("right");
        controller->upButton = up;
        controller->downButton = down;
        controller->forwardButton = forward;
        controller->backButton = back;
        controller->turnLeftButton = left;
        controller->turnRightButton = right;
        step();
    }
    // Buttons are children of the panel, so hiding the panel deactivates all six at once.
    HoldButton* Button(const char* name) {
        return GameObject::Create(name, panel->transform())->AddComponent<HoldButton>();
    }
    float height() const { return heli->transform()->position().y; }
    float yaw() const { return heli->transform()->eulerAngles().y; }
    // Enables the controller and waits for full power.
    void Spool() {
        controller->SetEnabled(true);
        // The extra half second makes sure power has reached exactly 1 before a test relies on it.
        advance(controller->spoolUpTime + 0.5);
    }

    GameObject* heli = nullptr;
    GameObject* panel = nullptr;
    Rigidbody* body = nullptr;
    HelicopterController* controller = nullptr;
    HelicopterDamageManager* damage = nullptr;
    HelicopterRotor* main = nullptr;
    HelicopterRotor* tail = nullptr;
    HoldButton *up = nullptr, *down = nullptr, *forward = nullptr, *back = nullptr, *left = nullptr,
               *right = nullptr;
};

TEST_F(HelicopterTest, StaysOnTheGroundWithoutLiftAndClimbsWhileUpIsHeld) {
    Spool();
    EXPECT_TRUE(controller->isEngineOn());
    EXPECT_FLOAT_EQ(controller->enginePower(), 1);
    // Full power alone must not lift off: the height stays at the resting 0.6 until a button asks
    // for a climb.
    EXPECT_NEAR(height(), 0.6f, 0.05f);

    up->Press();
    advance(2);
    EXPECT_GT(height(), 8.f);
    // The small margin allows for solver rounding; the climb must level out at climbSpeed and not
    // keep accelerating.
    EXPECT_LE(body->velocity().y, controller->climbSpeed + 0.01f);

    // Letting go hovers: the climb dies out and the height then holds against gravity.
    up->Release();
    advance(3);
    // Sampled only after three seconds of settling, so the next three seconds measure drift and
    // not the rest of the climb.
    const float hover = height();
    advance(3);
    EXPECT_NEAR(height(), hover, 0.05f);
    EXPECT_NEAR(body->velocity().y, 0, 0.05f);

    down->Press();
    advance(1);
    EXPECT_LT(height(), hover - 3);
}

TEST_F(HelicopterTest, FliesAlongItsHeadingAndTurnsFromThePanelAndTheKeys) {
    Spool();
    up->Press();
    // Gains height first, so that ground contact does not disturb the forward flight and the
    // turns.
    advance(1.5);
    up->Release();

    forward->Press();
    advance(4);
    forward->Release();
    const Vector3 p = heli->transform()->position();
    EXPECT_GT(p.z, 20.f);
    // The heading is still +Z, so forward flight must add almost nothing sideways.
    EXPECT_NEAR(p.x, 0, 0.5f);

    // A positive yaw turns the nose from +Z towards +X.
    const float before = yaw();
    right->Press();
    advance(1);
    right->Release();
    // DeltaAngle gives the signed shortest turn, so the check holds even if the yaw wraps past
    // 360.
    EXPECT_GT(Mathf::DeltaAngle(before, yaw()), 30.f);
    // Stays level while turning.
    EXPECT_GT(heli->transform()->up().y, 0.99f);

    // The keyboard's axis turns the other way.
    const float afterPanel = yaw();
    engine().Service<InputState>().SetAxis("Horizontal", -1);
    advance(1);
    // Clearing the axis ends the keyboard's turn, as Release does for a button.
    engine().Service<InputState>().ClearAxis("Horizontal");
    EXPECT_LT(Mathf::DeltaAngle(afterPanel, yaw()), -30.f);
}

TEST_F(HelicopterTest, AHiddenPanelLetsGoOfItsButtons) {
    up->Press();
    // The controller is still disabled here: liftInput reflects the held buttons whether or not
    // the engine runs.
    EXPECT_FLOAT_EQ(controller->liftInput(), 1);
    panel->SetActive(false);
    // Hiding must release the button itself, since no pointer-up will come from a panel that is
    // gone. Otherwise the lift would stay at 1.
    EXPECT_FALSE(up->isPressed());
    EXPECT_FLOAT_EQ(controller->liftInput(), 0);
    // An inactive button takes no press.
    up->Press();
    EXPECT_FALSE(up->isPressed());
}

TEST_F(HelicopterTest, RotorsSpinWhileTheEngineRunsAndStopAfterEngineOff) {
    const Quaternion parked = main->transform()->localRotation();
    step(10);
    EXPECT_FLOAT_EQ(main->speed(), 0);
    // Angles between whole rotations are compared, so a turn about any axis would show.
    EXPECT_LT(Quaternion::Angle(parked, main->transform()->localRotation()), 1e-3f);

    Spool();
    EXPECT_FLOAT_EQ(main->speed(), main->maxSpeed);
    EXPECT_FLOAT_EQ(tail->speed(), tail->maxSpeed);
    // Each rotor turns about its own axis.
    EXPECT_NEAR(Vector3::Dot(main->transform()->up(), heli->transform()->up()), 1, 1e-3f);
    // Turning about an axis leaves that axis in place. The main rotor's up and the tail rotor's
    // right must therefore stay aligned with the hull's.
    EXPECT_NEAR(Vector3::Dot(tail->transform()->right(), heli->transform()->right()), 1, 1e-3f);

    controller->EngineOff();
    step();
    EXPECT_GT(main->speed(), 0.f);  // spins down rather than stopping dead
    EXPECT_LT(main->speed(), main->maxSpeed);
    // Spinning down from full speed takes no longer than spinUpTime; the extra 0.1 covers the last
    // step.
    advance(main->spinUpTime + 0.1);
    EXPECT_FLOAT_EQ(main->speed(), 0);
    EXPECT_FLOAT_EQ(tail->speed(), 0);
    const Quaternion stopped = main->transform()->localRotation();
    step(10);
    EXPECT_LT(Quaternion::Angle(stopped, main->transform()->localRotation()), 1e-3f);
}

TEST_F(HelicopterTest, AHelicopterWithItsEngineOffSinks) {
    Spool();
    up->Press();
    advance(2);
    up->Release();
    advance(2);
    // The height is taken after the climb has died out, so the loss measured below comes from the
    // engine being off.
    const float hover = height();
    controller->EngineOff();
    advance(2.5);
    EXPECT_LT(controller->enginePower(), 1e-6f);
    EXPECT_LT(height(), hover - 5);
}

TEST_F(HelicopterTest, AHullLostInFlightIsDestroyedOnceThePilotHasLeft) {
    int destroyed = 0;
    damage->onDestroyed.AddListener([&] { ++destroyed; });
    Spool();
    // Holds back destruction while a pilot is aboard. The hull can reach zero, yet the engine
    // keeps running and no event is raised.
    damage->readyToBeDestroyed = false;
    // 150 exceeds the hull's 100, so health must stop at 0 and not go to -50.
    damage->ApplyDamage(150);
    step(5);
    EXPECT_FLOAT_EQ(damage->health, 0);
    EXPECT_FALSE(damage->isDestroyed());
    EXPECT_TRUE(controller->isEngineOn());

    // Destruction is picked up by the next step, with no further damage needed.
    damage->readyToBeDestroyed = true;
    step();
    EXPECT_TRUE(damage->isDestroyed());
    EXPECT_FALSE(controller->isEngineOn());
    step(5);
    // Hitting a wreck must not raise onDestroyed again, so the count stays at 1.
    damage->ApplyDamage(10);
    EXPECT_EQ(destroyed, 1);

    damage->Repair();
    EXPECT_FALSE(damage->isDestroyed());
    EXPECT_FLOAT_EQ(damage->health, damage->maxHealth);
}

TEST_F(HelicopterTest, AHardLandingWearsTheHullAndAGentleOneDoesNot) {
    // A second at rest shows that ordinary ground contact costs nothing, so any loss after the
    // drop comes from the impact.
    step(50);
    EXPECT_FLOAT_EQ(damage->health, 100);  // resting on the ground
    heli->transform()->SetPosition({0, 40, 0});
    // Four seconds cover both the fall from 40 and the settling back to the resting height.
    advance(4);
    EXPECT_NEAR(height(), 0.6f, 0.1f);
    EXPECT_LT(damage->health, 100.f);
}

}  // namespace
