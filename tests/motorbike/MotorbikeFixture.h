#pragma once
#include <string>

#include "content/motorbike/MotorbikeContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/motorbike/RagdollActivator.h"
#include "game/motorbike/UiButton_Velomark.h"
#include "game/motorbike/VelomarkBikeController.h"
#include "support/EngineFixture.h"

namespace motorbiketest {

using namespace engine;
using game::Velomark::UiButton_Velomark;
using game::Velomark::VelomarkBikeController;

// The seven on-screen bike buttons, as the HUD would share them.
struct Buttons {
    Ref<UiButton_Velomark> accelerate, reverse, handBrake, left, right, wheelie, backWheelie;

    static Buttons Create() {
        Buttons b;
        GameObject* panel = GameObject::Create("BikeControles");
        auto make = [&](const char* name) {
            return GameObject::Create(name, panel->transform())->AddComponent<UiButton_Velomark>();
        };
        b.accelerate = make("Accelerate");
        b.reverse = make("Reverse");
        b.handBrake = make("HandBrake");
        b.left = make("SteeringLeft");
        b.right = make("SteeringRight");
        b.wheelie = make("Wheelie");
        b.backWheelie = make("BackWheelie");
        return b;
    }
    void AssignTo(VelomarkBikeController& bike) const {
        auto& in = bike.bikeInput;
        in.AccelerateButton = accelerate;
        in.ReverseButton = reverse;
        in.HandBrakeButton = handBrake;
        in.SteeringLeftButton = left;
        in.SteeringRightButton = right;
        in.WheelieButton = wheelie;
        in.BackWheelieButton = backWheelie;
    }
    void ReleaseAll() const {
        for (auto* b : {accelerate.get(), reverse.get(), handBrake.get(), left.get(), right.get(),
                        wheelie.get(), backWheelie.get()})
            b->isPressed = false;
    }
};

// A fresh engine with the bike templates registered and the bikes, ramp and wall placed.
class RideTest : public testsupport::EngineTest {
protected:
    RideTest() {
        LayerMask::ResetNames();
        content::RegisterMotorbikeTemplates(engine());
        scene = content::PlaceMotorbikes();
        buttons = Buttons::Create();
        step(1);
    }

    VelomarkBikeController& bike(int i = 0) { return *scene.bikes[static_cast<std::size_t>(i)]; }
    Rigidbody& body(int i = 0) { return *bike(i).bikeReferences.BikeRb; }
    Vector3 position(int i = 0) { return bike(i).transform()->position(); }
    float forwardSpeed(int i = 0) { return bike(i).localBikeVelocity().z; }

    void Mount(int i = 0) {
        buttons.AssignTo(bike(i));
        content::MountMotorbike(bike(i));
    }
    // Steps until `done` holds or `seconds` pass; true when it held.
    template <class F>
    bool RunUntil(F done, double seconds) {
        const double end = Time::unscaledTime() + seconds;
        while (Time::unscaledTime() < end) {
            step(1);
            if (done()) return true;
        }
        return false;
    }

    content::MotorbikeScene scene;
    Buttons buttons;
};

// A mounted bike held high above the track, where no ray reaches the ground: the tests set
// the contact flags and velocities themselves and call the controller's steps directly.
class FloatingBikeTest : public RideTest {
protected:
    FloatingBikeTest() {
        Mount();
        step(1);
        Lift();
    }
    void Lift() {
        body().SetVelocity(Vector3::zero());
        bike().transform()->SetPosition({0, 50, 0});
        bike().bikeReferences.Rotator->SetRotation(Quaternion::identity());
    }
    // Velocity in the (level) Rotator frame, refreshed the way the physics step does. The
    // pushes of that step are spent on a bare world step, and the velocity set again.
    void SetVelocity(const Vector3& v) {
        body().SetVelocity(v);
        bike().FixedUpdate();
        engine().Service<PhysicsWorld>().Simulate(Time::fixedDeltaTime());
        body().SetVelocity(v);
    }
    void Ground(bool grounded = true) {
        bike().frontWheelIsGrounded = grounded;
        bike().rearWheelIsGrounded = grounded;
        bike().bikeIsGrounded = grounded;
    }
    // The acceleration that `push` gives the body, measured over one bare physics step
    // (the body's own gravity is off and nothing touches it up here).
    template <class F>
    Vector3 Acceleration(F push) {
        const Vector3 before = body().velocity();
        push();
        const float h = Time::fixedDeltaTime();
        engine().Service<PhysicsWorld>().Simulate(h);
        return (body().velocity() - before) / h;
    }
};

}  // namespace motorbiketest
