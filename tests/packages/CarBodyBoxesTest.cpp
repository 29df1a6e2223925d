#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "packages/car/CarChassis.h"
#include "packages/car/CarController.h"
#include "packages/car/CarControls.h"
#include "packages/car/CarWheel.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using packages::CarController;
using packages::CarControls;
using packages::CarWheel;
using packages::HoldButton;

struct Circling {
    // Yaw rate (rad/s) 0.3 s after the lock goes on at speed.
    float turnIn = 0;
    float kmh = 0;
    float radius = 0;
    Vector3 inertia;
};

// How the car's solid boxes are laid out while it drives.
struct Boxes {
    const char* name;
    bool twin = false;          // a second, identical box on a child at the pivot
    bool twinLate = false;      // ... added once the car has settled on its wheels
    bool bodyBoxOff = false;    // the body's own box switched off before driving
};

// The city car's build: a 1200 kg body box centred on the pivot, four wheels 0.4 below it,
// run up to speed on a wide floor with full gas, then let go and turned in at full right lock.
class CarBodyBoxesTest : public testsupport::EngineTest {
protected:
    Circling Drive(const Boxes& boxes) {
        engine_.reset();
        engine_ = std::make_unique<Engine>(DefaultOptions());
        engine().BeginBuild();
        GameObject* ground = GameObject::Create("ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({2000, 1, 2000});

        GameObject* panel = GameObject::Create("CarControle");
        auto* controls = panel->AddComponent<CarControls>();
        auto button = [&](const char* name) {
            return GameObject::Create(name, panel->transform())->AddComponent<HoldButton>();
        };
        HoldButton* gas = controls->gasButton = button("gas");
        controls->brakeButton = button("brake");
        controls->leftButton = button("left");
        HoldButton* right = controls->rightButton = button("right");

        const Vector3 size{2, 1.4f, 4.5f};
        GameObject* car = GameObject::Create("car");
        car->transform()->SetPosition({0, size.y / 2, 0});
        auto* rb = car->AddComponent<Rigidbody>();
        rb->SetMass(1200);
        rb->SetDrag(0.2f);
        rb->SetAngularDrag(0.05f);
        auto* box = car->AddComponent<BoxCollider>();
        box->SetSize(size);
        auto addTwin = [&] {
            GameObject::Create("twin", car->transform())->AddComponent<BoxCollider>()->SetSize(size);
        };
        if (boxes.twin && !boxes.twinLate) addTwin();
        auto* controller = car->AddComponent<CarController>();
        controller->vehicleName = "Car7";
        controller->useKeyboard = false;
        controller->controls = controls;
        const std::array<Vector3, 4> corners{{{-0.9f, -0.4f, 1.5f},
                                              {0.9f, -0.4f, 1.5f},
                                              {-0.9f, -0.4f, -1.5f},
                                              {0.9f, -0.4f, -1.5f}}};
        std::array<CarWheel*, 4> wheels{};
        for (std::size_t i = 0; i < 4; ++i) {
            GameObject* go = GameObject::Create("wheel" + std::to_string(i), car->transform());
            go->transform()->SetLocalPosition(corners[i]);
            auto* wc = go->AddComponent<WheelCollider>();
            wc->radius = 0.35f;
            wc->suspensionDistance = 0.2f;
            wheels[i] = go->AddComponent<CarWheel>();
        }
        controller->frontLeftWheel = wheels[0];
        controller->frontRightWheel = wheels[1];
        controller->rearLeftWheel = wheels[2];
        controller->rearRightWheel = wheels[3];
        controller->chassis =
            GameObject::Create("Chassis", car->transform())->AddComponent<packages::CarChassis>();
        engine().EndBuild();
        step(100);
        if (boxes.twinLate) addTwin();
        if (boxes.bodyBoxOff) box->SetEnabled(false);
        step();

        controller->StartEngine(true);
        gas->Press();
        step(250);
        gas->Release();
        right->Press();
        Circling out;
        step(15);
        out.turnIn = rb->angularVelocity().y;
        step(100);
        out.inertia = rb->inertiaTensor();
        double kmh = 0, yawRate = 0;
        constexpr int kFrames = 250;
        for (int i = 0; i < kFrames; ++i) {
            step();
            kmh += controller->speed();
            yawRate += rb->angularVelocity().y;
        }
        out.kmh = static_cast<float>(kmh / kFrames);
        out.radius = static_cast<float>(kmh / kFrames / 3.6 / (yawRate / kFrames));
        return out;
    }
};

TEST_F(CarBodyBoxesTest, ATwinOfTheBodyBoxDrivesLikeTheBodyBoxAloneButNoBoxDoesNot) {
    const Circling single = Drive({"single"});
    // The box's own inertia, not the placeholder of a body without solids.
    EXPECT_NEAR(single.inertia.y, 1200 * (2 * 2 + 4.5f * 4.5f) / 12, 1);
    const Boxes twins[] = {{"twin", true},
                           {"twin added on the wheels", true, true},
                           {"twin, the body box off", true, false, true}};
    for (const Boxes& boxes : twins) {
        SCOPED_TRACE(boxes.name);
        const Circling c = Drive(boxes);
        EXPECT_NEAR(c.inertia.x, single.inertia.x, 0.5f);
        EXPECT_NEAR(c.inertia.y, single.inertia.y, 0.5f);
        EXPECT_NEAR(c.inertia.z, single.inertia.z, 0.5f);
        EXPECT_NEAR(c.turnIn, single.turnIn, 0.005f);
        EXPECT_NEAR(c.kmh, single.kmh, 0.1f);
        EXPECT_NEAR(c.radius, single.radius, 0.5f);
    }

    // A car whose one box is switched off for driving runs on no solid at all, with a
    // kilogram-metre squared per kilogram on every axis: about half the inertia of its box,
    // so the same turn-in swings it about and scrubs off more of its speed. That, not the
    // twin, is what tells the two cars apart.
    const Circling bare = Drive({"body box off", false, false, true});
    EXPECT_EQ(bare.inertia, Vector3::one() * 1200);
    EXPECT_LT(bare.kmh, single.kmh - 2);
    EXPECT_GT(single.radius, 0) << "the car on its box holds the turn";
}

}  // namespace
