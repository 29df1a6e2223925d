/*
 * Tests firing rockets, their explosion and the damage done to targets. The launcher sits on a
 * kinematic car and aims through a camera if it has one; the rocket it returns flies until it hits
 * something or its lifetime runs out, and the blast takes health from the targets near it. Rockets
 * destroy themselves, so the cases hold them through weak references where they need to see that
 * happen.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "packages/weapons/DamageHandler.h"
#include "packages/weapons/Rocket.h"
#include "packages/weapons/WeaponLauncher.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using packages::DamageHandler;
using packages::Rocket;
using packages::WeaponLauncher;

// An armed car at the origin facing +Z, its launcher on the roof inside the car's own box,
// and a chase camera behind it.
class WeaponTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        car = GameObject::Create("armed car");
        car->AddComponent<BoxCollider>()->SetSize({2, 1.5f, 4});
        car->AddComponent<Rigidbody>()->SetIsKinematic(true);
        launcher = GameObject::Create("launcher", car->transform())->AddComponent<WeaponLauncher>();
        launcher->transform()->SetLocalPosition({0, 0.5f, 1});
        view = GameObject::Create("view")->AddComponent<Camera>();
        view->transform()->SetPosition({0, 3, -8});
        launcher->camera = view;
    }
    // Makes a static box that can take damage; cases that need it to move add a Rigidbody
    // themselves.
    DamageHandler* Target(const char* name, const Vector3& at, const Vector3& size = {2, 2, 2}) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go->AddComponent<DamageHandler>();
    }
    // Steps until the rocket is gone.
    void Fly(Rocket* rocket, double seconds = 3) {
        // The reference turns empty once the rocket is destroyed, which ends the loop; the time
        // limit keeps a rocket that never goes off from hanging the test.
        Ref<Rocket> r = rocket;
        const Ticks end = engine().time().unscaled + SecondsToTicks(seconds);
        while (r && engine().time().unscaled < end) step();
    }

    GameObject* car = nullptr;
    WeaponLauncher* launcher = nullptr;
    Camera* view = nullptr;
};

TEST_F(WeaponTest, ARocketFliesAtWhatTheCameraSeesAndKillsIt) {
    // Level with the camera's line of sight, off the launcher's own heading.
    view->transform()->LookAt(Vector3{0, 1, 40});
    DamageHandler* target = Target("target", {0, 1, 40});
    int destroyed = 0;
    target->onDestroyed.AddListener([&] { ++destroyed; });

    Rocket* rocket = launcher->ShootRocket();
    ASSERT_NE(rocket, nullptr);
    EXPECT_EQ(launcher->rocketsFired(), 1);
    Vector3 exploded;
    bool boom = false;
    rocket->onExploded.AddListener([&](Vector3 p) {
        exploded = p;
        boom = true;
    });
    Fly(rocket);
    ASSERT_TRUE(boom);
    // The target is 2 deep and centred at 40, so its near face is at 39.
    EXPECT_NEAR(exploded.z, 39, 1.5f);  // at the target's face, not at the shooter
    EXPECT_TRUE(target->isDestroyed());
    EXPECT_FLOAT_EQ(target->currentHealth, 0);
    EXPECT_EQ(destroyed, 1);
    // The rocket is gone and the shooter untouched.
    EXPECT_EQ(engine().FindObjectOfType<Rocket>(), nullptr);
}

TEST_F(WeaponTest, TheBlastFallsOffWithDistanceAndPushesLooseBodies) {
    // Without a camera the rocket follows the launcher's own heading, so targets at x = 0 and y =
    // 0.5 lie straight in its path.
    launcher->camera = nullptr;
    DamageHandler* hit = Target("hit", {0, 0.5f, 30});
    // The rocket bursts at the front face of the first target, z = 29. This box begins at 32,
    // close enough to be hurt but not killed, while the one at 60 is out of reach.
    DamageHandler* near = Target("near", {0, 0.5f, 32.5f}, {1, 1, 1});
    DamageHandler* far = Target("far", {0, 0.5f, 60});
    auto* loose = near->gameObject()->AddComponent<Rigidbody>();
    // Without gravity or any other push, a speed along +Z can only come from the blast.
    loose->SetUseGravity(false);
    Fly(launcher->ShootRocket());
    EXPECT_TRUE(hit->isDestroyed());
    EXPECT_FALSE(near->isDestroyed());
    EXPECT_LT(near->currentHealth, 100.f);
    EXPECT_FLOAT_EQ(far->currentHealth, 100);
    step();
    EXPECT_GT(loose->velocity().z, 0.1f);  // blown away from the blast
}

TEST_F(WeaponTest, AThinTargetIsNotSkippedBetweenSteps) {
    launcher->camera = nullptr;
    launcher->rocketSpeed = 150;  // 3 units a step
    // The sheet is 0.05 thick against 3 units of travel a step, so testing only the end point of
    // each step could jump over it; the path between has to be checked.
    DamageHandler* sheet = Target("sheet", {0, 0.5f, 50}, {3, 3, 0.05f});
    Fly(launcher->ShootRocket());
    EXPECT_TRUE(sheet->isDestroyed());
}

TEST_F(WeaponTest, ABodyRunningIntoAHangingRocketSetsItOff) {
    launcher->camera = nullptr;
    launcher->rocketSpeed = 0;
    // Moves the launcher clear of the car, whose front is at z = 2, so the hanging rocket can only
    // be set off by the ram.
    launcher->transform()->SetLocalPosition({0, 0.5f, 5});
    Ref<Rocket> rocket = launcher->ShootRocket();
    step();
    DamageHandler* ram = Target("ram", {0, 0.5f, 12});
    auto* rb = ram->gameObject()->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    // The ram's front face starts at z = 11 and the rocket hangs at 5: 6 units at 5 a second take
    // 1.2 seconds, well within the 2.5 allowed.
    rb->SetVelocity({0, 0, -5});
    advance(2.5);
    EXPECT_FALSE(rocket);
    EXPECT_TRUE(ram->isDestroyed());
}

TEST_F(WeaponTest, FiresOnlyWhenEnabledAndReloaded) {
    launcher->camera = nullptr;
    launcher->SetEnabled(false);
    EXPECT_EQ(launcher->ShootRocket(), nullptr);
    launcher->SetEnabled(true);
    EXPECT_NE(launcher->ShootRocket(), nullptr);
    EXPECT_EQ(launcher->ShootRocket(), nullptr);
    advance(launcher->reloadTime);
    EXPECT_NE(launcher->ShootRocket(), nullptr);
    // Only shots that leave count: of the four calls, the one while disabled and the one during
    // reloading returned null.
    EXPECT_EQ(launcher->rocketsFired(), 2);
}

TEST_F(WeaponTest, ARocketWithNothingToHitExpires) {
    launcher->camera = nullptr;
    Ref<Rocket> rocket = launcher->ShootRocket();
    bool boom = false;
    rocket->onExploded.AddListener([&](Vector3) { boom = true; });
    advance(launcher->rocketLifetime + 0.1);
    EXPECT_FALSE(rocket);
    // Running out of lifetime removes the rocket without raising the explosion event.
    EXPECT_FALSE(boom);
}

TEST_F(WeaponTest, KillDestroysOnceAndCanRemoveTheOwner) {
    DamageHandler* target = Target("wreck", {50, 0, 0});
    target->destroyObject = true;
    target->destroyDelay = 1;
    int destroyed = 0;
    target->onDestroyed.AddListener([&] { ++destroyed; });
    Ref<GameObject> owner = target->gameObject();
    // Negative damage must not heal or hurt.
    target->ApplyDamage(-5);
    EXPECT_FLOAT_EQ(target->currentHealth, 100);
    target->Kill();
    // Once destroyed, the target ignores further kills and damage, so the event fires a single
    // time.
    target->Kill();
    target->ApplyDamage(10);
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(target->isDestroyed());
    step();
    // The owner outlives the kill by destroyDelay: still there after one step, gone once the full
    // second has passed.
    EXPECT_TRUE(owner);
    advance(1.1);
    EXPECT_FALSE(owner);
}

}  // namespace
