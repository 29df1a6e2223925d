/*
 * Checks that a chase rig eases onto its target's position and heading while the camera hangs
 * behind and above. The fixture places a car facing +X and a rig at the origin with a child
 * camera. Each test assigns the target, then steps the engine or snaps the rig, and reads where
 * the rig and camera ended up.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "packages/chasecam/ChaseCamera.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using packages::ChaseCamera;

class ChaseCameraTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        car = GameObject::Create("car")->transform();
        car->SetPosition({20, 0, 10});
        // A yaw of 90 turns the car's nose from +Z to +X, so "behind" means a smaller x: 20 minus
        // the distance.
        car->SetEulerAngles({0, 90, 0});
        GameObject* rig = GameObject::Create("VehicleCamera");
        view = GameObject::Create("Camera", rig->transform())->AddComponent<Camera>();
        chase = rig->AddComponent<ChaseCamera>();
    }
    Vector3 rigPosition() const { return chase->transform()->position(); }

    Transform* car = nullptr;
    Camera* view = nullptr;
    ChaseCamera* chase = nullptr;
};

TEST_F(ChaseCameraTest, EasesBehindItsTargetAndKeepsFollowing) {
    step(5);
    EXPECT_EQ(rigPosition(), Vector3::zero());  // nothing to chase yet

    chase->target = car;
    step();
    // The rig starts sqrt(20² + 10²), about 22.4 units, away. One step must shorten that without
    // closing it.
    const float first = Vector3::Distance(rigPosition(), car->position());
    EXPECT_GT(first, 1.f);
    EXPECT_LT(first, Vector3::Distance(Vector3::zero(), car->position()));
    step(250);
    EXPECT_LT(Vector3::Distance(rigPosition(), car->position()), 0.01f);
    EXPECT_NEAR(Mathf::DeltaAngle(chase->transform()->eulerAngles().y, 90), 0, 0.1f);
    // Behind (-X of a car facing +X) and above, looking at the car.
    const Vector3 cam = view->transform()->position();
    EXPECT_NEAR(cam.x, 20 - chase->distance, 0.02f);
    EXPECT_NEAR(cam.y, chase->height, 0.02f);
    EXPECT_GT(view->transform()->forward().x, 0.9f);

    car->SetPosition({40, 0, 10});
    step(100);
    EXPECT_NEAR(view->transform()->position().x, 40 - chase->distance, 0.02f);
}

TEST_F(ChaseCameraTest, ApplyNowSnapsWithTheCurrentSettings) {
    chase->target = car;
    chase->distance = 9;
    chase->height = 3;
    chase->ApplyNow();
    EXPECT_LT(Vector3::Distance(rigPosition(), car->position()), 1e-4f);
    // 20 - 9 = 11. No step runs here, so ApplyNow alone has to place the camera.
    EXPECT_NEAR(view->transform()->position().x, 11, 1e-3f);
    EXPECT_NEAR(view->transform()->position().y, 3, 1e-3f);
}

TEST_F(ChaseCameraTest, AFlippedCarDoesNotTurnTheViewOver) {
    chase->target = car;
    chase->ApplyNow();
    // Rolling by 180 leaves the car's forward on +X and inverts only its up, so the camera's place
    // must not change.
    car->SetEulerAngles({0, 90, 180});
    step(100);
    EXPECT_GT(view->transform()->up().y, 0.5f);
    EXPECT_NEAR(view->transform()->position().x, 20 - chase->distance, 0.02f);
}

TEST_F(ChaseCameraTest, ARigThatIsItsOwnCameraTakesTheOffsetItself) {
    GameObject* rig = GameObject::Create("HeliCamera");
    rig->AddComponent<Camera>();
    auto* follow = rig->AddComponent<ChaseCamera>();
    follow->target = car;
    // With no child camera, the rig itself must end at the offset instead of on the car.
    step(100);
    EXPECT_NEAR(rig->transform()->position().x, 20 - follow->distance, 0.02f);
    EXPECT_NEAR(rig->transform()->position().y, follow->height, 0.02f);
    EXPECT_GT(rig->transform()->forward().x, 0.9f);
}

}  // namespace
