/*
 * Drives small scene components by hand and checks what they leave behind: a prop that is knocked
 * over and put back, an object that blinks, a camera effect tied to water, a ragdoll swap and a
 * delayed switch-off. Tests build their objects in code, call trigger or toggle methods directly,
 * and move simulated time on with step() and advance(). Toucher() supplies the tagged colliders
 * that stand for whatever entered a trigger.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/AddRigidbody.h"
#include "game/gameplay/AmDead.h"
#include "game/gameplay/AutoDesactive.h"
#include "game/gameplay/checkWater.h"
#include "game/gameplay/offSelf.h"
#include "game/progress/GameConstant.h"
#include "packages/water/WaterSurface.h"
#include "sdk/analytics/DesignAnalytics.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;

class WorldPropsTest : public testsupport::EngineTest {
protected:
    // The collider is passed straight to OnTriggerEnter, so where its object stands does not
    // matter.
    engine::Collider* Toucher(const char* tag) {
        GameObject* go = GameObject::Create(tag);
        go->SetTag(tag);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        return box;
    }
};

TEST_F(WorldPropsTest, KnockedPropStaysWhileSeenAndReturnsOnceOffScreen) {
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 1, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    GameObject* prop = GameObject::Create("Bin");
    prop->transform()->SetPosition({0, 0.5f, 0});
    prop->AddComponent<engine::MeshRenderer>()->SetBounds(engine::Bounds({0, 0.5f, 0}, {1, 1, 1}));
    auto* knock = prop->AddComponent<game::AddRigidbody>();
    step();

    // The untagged toucher goes first: with the order reversed, a body added for the vehicle would
    // hide a missing tag check.
    knock->OnTriggerEnter(Toucher("Untagged"));
    EXPECT_EQ(prop->GetComponent<engine::Rigidbody>(), nullptr);
    knock->OnTriggerEnter(Toucher("Vehicle"));
    auto* body = prop->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass(), 50);
    EXPECT_TRUE(knock->knocked());

    prop->transform()->SetPosition({1, 0.2f, 0});  // where it fell
    advance(5.1);
    EXPECT_EQ(prop->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_TRUE(knock->knocked());  // still on screen: left where it lies
    EXPECT_NEAR(prop->transform()->position().x, 1, 1e-3f);

    // With the test's camera off the prop counts as unseen, and within 3.1 seconds it goes from
    // {1, 0.2, 0} back to its starting point {0, 0.5, 0}.
    camera->SetEnabled(false);
    advance(3.1);
    EXPECT_FALSE(knock->knocked());
    EXPECT_NEAR(prop->transform()->position().x, 0, 1e-3f);
    EXPECT_NEAR(prop->transform()->position().y, 0.5f, 1e-3f);
}

TEST_F(WorldPropsTest, ToggleDuringABlinkIsIgnored) {
    GameObject* target = GameObject::Create("Light");
    auto* blink = GameObject::Create("Blink")->AddComponent<game::offSelf>();
    blink->targetObject = target;
    step();  // Start blinks once
    EXPECT_FALSE(target->activeSelf());
    advance(2);
    // Two seconds into the blink, which still has to end by 3.1 seconds. Had this call started it
    // over, the target would be off and toggling() true at that point.
    blink->ToggleOffAndOn();
    advance(1.1);
    EXPECT_TRUE(target->activeSelf());
    EXPECT_FALSE(blink->toggling());
    advance(3);
    EXPECT_TRUE(target->activeSelf());
}

TEST_F(WorldPropsTest, WaterCameraIsOnOnlyInsideWater) {
    GameObject* cameraObject = GameObject::Create("Camera");
    auto* effect = cameraObject->AddComponent<packages::WaterCameraEffect>();
    auto* controller = cameraObject->AddComponent<packages::UnderwaterCameraController>();
    auto* check = cameraObject->AddComponent<game::checkWater>();
    check->cameraController = controller;
    check->waterCamera = effect;
    step();
    EXPECT_FALSE(controller->enabled());
    EXPECT_FALSE(effect->enabled());

    engine::Collider* water = Toucher(game::GameConstant::Tag_Water);
    // The height travels from the water to the camera: entering copies underwaterHeight, -1.5
    // here, into the controller's minimumHeight.
    water->gameObject()->AddComponent<packages::WaterSurface>()->underwaterHeight = -1.5f;
    check->OnTriggerEnter(water);
    EXPECT_TRUE(check->IsOnGround);
    EXPECT_FLOAT_EQ(controller->minimumHeight, -1.5f);
    EXPECT_TRUE(controller->enabled());
    EXPECT_TRUE(effect->enabled());
    check->OnTriggerExit(water);
    EXPECT_FALSE(controller->enabled());
    EXPECT_FALSE(effect->enabled());
}

TEST_F(WorldPropsTest, RagdollSwapAndMissingRagdoll) {
    engine().RegisterTemplate("Ragdoll", [](GameObject&) {});
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->transform()->SetPosition({3, 0, 4});
    auto* dead = enemy->AddComponent<game::AmDead>();
    dead->RagDoll = "NoSuchRagdoll";
    // A failed swap must leave the enemy active, otherwise it would vanish with nothing in its
    // place.
    EXPECT_FALSE(dead->InstiateNow());
    EXPECT_TRUE(enemy->activeSelf());
    // The failure reaches GameAnalytics as an error event.
    int errors = 0;
    // rfind with position 0 tests for a prefix, so whatever follows it in the message does not
    // matter. The empty defaults let records without these fields simply fail the comparison.
    for (const auto& r : sdk::analytics::DesignAnalytics::Instance().recorder().records())
        if (r.type == "error" && r.fields.value("severity", "") == "Error" &&
            r.fields.value("message", "").rfind("Exception at InstiateNow ", 0) == 0)
            ++errors;
    EXPECT_EQ(errors, 1);

    dead->RagDoll = "Ragdoll";
    dead->killMe();
    EXPECT_FALSE(enemy->activeSelf());
}

TEST_F(WorldPropsTest, AutoDesactivateReplacesThePendingRequest) {
    GameObject* go = GameObject::Create("Popup");
    auto* off = go->AddComponent<game::AutoDesactive>();
    off->SetAutoDesactivate(1);
    advance(0.5);
    // The first request was due at 1 second, this one at 0.5 + 2 = 2.5. The object is therefore
    // still active at 1.5 and inactive at 2.6.
    off->SetAutoDesactivate(2);
    advance(1);
    EXPECT_TRUE(go->activeSelf());
    advance(1.1);
    EXPECT_FALSE(go->activeSelf());
}

}  // namespace
