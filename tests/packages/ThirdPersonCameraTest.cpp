/*
 * Checks a camera rig that follows a player and, when allowed, turns to the player's heading. The
 * rig moves onto the target while its child camera keeps a fixed offset behind and above it. Tests
 * either step the engine to watch the easing or snap the rig and read it at once.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "packages/tps/ThirdPersonCamera.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using packages::ThirdPersonCamera;

class CameraRigTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        player = GameObject::Create("player");
        player->transform()->SetPosition({10, 0, 0});
        // Facing +X from x = 10 puts the camera, 4 units behind, at x = 6.
        player->transform()->SetEulerAngles({0, 90, 0});
        GameObject* root = GameObject::Create("rig");
        view = GameObject::Create("view", root->transform())->AddComponent<Camera>();
        rig = root->AddComponent<ThirdPersonCamera>();
        rig->target = player->transform();
    }
    float yaw() const { return rig->transform()->eulerAngles().y; }

    GameObject* player = nullptr;
    Camera* view = nullptr;
    ThirdPersonCamera* rig = nullptr;
};

TEST_F(CameraRigTest, FollowsAndTurnsBehindTheTarget) {
    // No step has run and the fixture never assigns the camera, so the rig must have found its
    // child by itself.
    EXPECT_EQ(rig->camera.get(), view);
    step();
    const float firstDistance =
        Vector3::Distance(rig->transform()->position(), player->transform()->position());
    EXPECT_GT(firstDistance, 1.f);  // eases rather than jumps
    EXPECT_LT(firstDistance, 10.f);
    step(60);
    EXPECT_NEAR(Vector3::Distance(rig->transform()->position(), {10, 0, 0}), 0, 0.01f);
    EXPECT_NEAR(yaw(), 90, 0.1f);
    // Behind and above the target, looking at it.
    const Vector3 camPos = view->transform()->position();
    EXPECT_NEAR(camPos.x, 10 - 4, 0.02f);
    EXPECT_NEAR(camPos.y, 1.8f, 0.02f);
    EXPECT_GT(view->transform()->forward().x, 0.9f);
}

TEST_F(CameraRigTest, KeepsItsHeadingWhenTurningBehindIsOff) {
    // Only the turning is switched off: the rig still reaches the player but keeps yaw 0.
    rig->autoBehindTarget = false;
    step(60);
    EXPECT_NEAR(Vector3::Distance(rig->transform()->position(), {10, 0, 0}), 0, 0.01f);
    EXPECT_NEAR(Mathf::DeltaAngle(yaw(), 0), 0, 0.01f);

    // Switching it back on must resume the turn from the held heading.
    rig->autoBehindTarget = true;
    step(60);
    EXPECT_NEAR(yaw(), 90, 0.1f);
}

TEST_F(CameraRigTest, SnapsBehindTheTargetAtOnce) {
    // No step runs, so both the rig and its camera must be in place when the call returns.
    rig->SnapBehindTarget();
    EXPECT_NEAR(Vector3::Distance(rig->transform()->position(), {10, 0, 0}), 0, 1e-4f);
    EXPECT_NEAR(yaw(), 90, 1e-3f);
    EXPECT_NEAR(view->transform()->position().x, 6, 1e-3f);
}

}  // namespace
