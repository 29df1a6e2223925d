/*
 * Puts a car made of one box and four wheels on flat ground and checks its suspension, drive,
 * steering, brakes, ground filtering and repeatability. SetUp places the car 0.05 above its rest
 * height, so the tests first advance time to let it settle. Drive, Brake and Steer just write
 * wheel fields, which hold until they are written again and act as the world is stepped; hits, rpm
 * and poses are read back afterwards.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "PhysicsFixture.h"
#include "engine/physics/WheelCollider.h"

namespace physicstest {
namespace {

// A 1200 kg box on four wheels, its wheel centres 0.2 below the body's origin at full
// compression. At rest each suspension sits at its target (half of 0.3), so the body's
// origin rests at 0.2 + 0.15 + radius 0.35 = 0.7 above the ground.
class WheelColliderTest : public PhysicsTest {
protected:
    static constexpr float kRestHeight = 0.7f;

    void SetUp() override {
        ground = Ground(200);
        car = Object("car", {0, kRestHeight + 0.05f, 0});
        Box(car, {1.8f, 0.5f, 4});
        body = Body(car, 1200);
        // The order matters to the tests: 0 and 1 are the front wheels, which Steer turns, and 2
        // and 3 the rear ones.
        const std::array<Vector3, 4> corners{{{-0.8f, -0.2f, 1.3f},
                                              {0.8f, -0.2f, 1.3f},
                                              {-0.8f, -0.2f, -1.3f},
                                              {0.8f, -0.2f, -1.3f}}};
        for (std::size_t i = 0; i < corners.size(); ++i) {
            GameObject* go = Object("wheel" + std::to_string(i), {}, car->transform());
            go->transform()->SetLocalPosition(corners[i]);
            wheels[i] = go->AddComponent<WheelCollider>();
            wheels[i]->radius = 0.35f;
        }
    }
    void Drive(float torque) {
        for (auto* w : wheels) w->motorTorque = torque;
    }
    void Brake(float torque) {
        for (auto* w : wheels) w->brakeTorque = torque;
    }
    void Steer(float degrees) {
        wheels[0]->steerAngle = degrees;
        wheels[1]->steerAngle = degrees;
    }
    float height() const { return car->transform()->position().y; }

    GameObject* ground = nullptr;
    GameObject* car = nullptr;
    Rigidbody* body = nullptr;
    std::array<WheelCollider*, 4> wheels{};
};

TEST_F(WheelColliderTest, RestsAtTheTargetHeightWithTheWeightSharedOverGroundHits) {
    advance(3);
    EXPECT_NEAR(height(), kRestHeight, 0.005f);
    EXPECT_NEAR(body->velocity().magnitude(), 0, 0.01f);
    for (auto* w : wheels) {
        WheelHit hit;
        ASSERT_TRUE(w->isGrounded());
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_EQ(hit.collider, ground->GetComponent<BoxCollider>());
        EXPECT_NEAR(hit.point.y, 0, 1e-4f);
        EXPECT_NEAR(hit.normal.y, 1, 1e-5f);
        // A quarter of the weight, 1200 * 9.81 / 4 = 2943 N, with about 1% of tolerance.
        EXPECT_NEAR(hit.force, 1200 * 9.81f / 4, 30);
        EXPECT_NEAR(hit.forwardDir.z, 1, 1e-4f);
        EXPECT_NEAR(hit.sidewaysDir.x, 1, 1e-4f);
        EXPECT_NEAR(w->suspensionLength(), 0.15f, 0.005f);
        Vector3 p;
        Quaternion q;
        w->GetWorldPose(p, q);
        EXPECT_NEAR(p.y, 0.35f, 0.005f);
    }
}

TEST_F(WheelColliderTest, RaysPassTriggersAndTheBodysOwnColliders) {
    // A trigger zone around the wheels and a skirt of the car's own below the wheel hubs.
    Box(Object("zone", {0, 0.3f, 0}), {10, 0.6f, 10}, true);
    // At rest the skirt lies around y = 0.7 - 0.45 = 0.25, between the hubs at 0.35 and the
    // ground. A ray that stopped at it would report the skirt as its hit and upset the ride
    // height.
    GameObject* skirt = Object("skirt", {}, car->transform());
    skirt->transform()->SetLocalPosition({0, -0.45f, 0});
    Box(skirt, {2.2f, 0.05f, 4.4f});
    advance(3);
    EXPECT_NEAR(height(), kRestHeight, 0.005f);
    WheelHit hit;
    ASSERT_TRUE(wheels[0]->GetGroundHit(hit));
    EXPECT_EQ(hit.collider, ground->GetComponent<BoxCollider>());
}

TEST_F(WheelColliderTest, DrivesSteersAndBrakesToAStop) {
    advance(1);
    Drive(600);
    advance(3);
    const float speed = body->velocity().z;
    EXPECT_GT(speed, 4.f);
    EXPECT_NEAR(body->velocity().x, 0, 0.05f);
    // Rolling without slip ties the wheel to the car: speed / radius gives rad/s, and 60 / (2 pi)
    // turns that into rpm. At 7 m/s this is 20 rad/s, or about 191 rpm.
    EXPECT_NEAR(wheels[2]->rpm(), speed / 0.35f * 60 / (2 * Mathf::PI), 2);
    WheelHit hit;
    ASSERT_TRUE(wheels[2]->GetGroundHit(hit));
    EXPECT_NEAR(hit.forwardSlip, 0, 0.01f);

    // Steering right turns the heading from +Z towards +X.
    Steer(20);
    advance(2);
    EXPECT_GT(car->transform()->eulerAngles().y, 10.f);
    // The upper bound refuses a heading such as 340, which would be a turn to the left.
    EXPECT_LT(car->transform()->eulerAngles().y, 180.f);
    EXPECT_GT(car->transform()->position().x, 1.f);

    Steer(0);
    Drive(0);
    // Below the grip, so the wheels roll to a stop without locking.
    Brake(700);
    advance(7);
    EXPECT_LT(Vector3::ProjectOnPlane(body->velocity(), Vector3::up()).magnitude(), 0.01f);
    EXPECT_NEAR(wheels[0]->rpm(), 0, 0.5f);
    // Held on the brakes.
    const Vector3 stopped = car->transform()->position();
    advance(1);
    EXPECT_LT((car->transform()->position() - stopped).magnitude(), 0.005f);
}

TEST_F(WheelColliderTest, TorqueBeyondTheGripSpinsAndHardBrakesLock) {
    advance(1);
    Drive(5000);
    step(5);
    WheelHit hit;
    ASSERT_TRUE(wheels[2]->GetGroundHit(hit));
    EXPECT_GT(hit.forwardSlip, 1.f);
    // A moderate torque lets the wheels grip again and gets the car moving; without speed, locked
    // wheels would show no slip.
    Drive(500);
    advance(3);
    Drive(0);
    Brake(20000);
    step(2);
    ASSERT_TRUE(wheels[2]->GetGroundHit(hit));
    EXPECT_LT(hit.forwardSlip, -1.f);
    EXPECT_EQ(wheels[2]->rpm(), 0);
}

TEST_F(WheelColliderTest, WheelsOffTheGroundOrDisabledCarryNothing) {
    advance(1);
    wheels[0]->SetEnabled(false);
    step();
    WheelHit hit;
    EXPECT_FALSE(wheels[0]->isGrounded());
    EXPECT_FALSE(wheels[0]->GetGroundHit(hit));
    EXPECT_TRUE(wheels[1]->isGrounded());
    wheels[0]->SetEnabled(true);

    // Lifted clear, the suspension hangs fully out and a driven wheel spins up freely.
    body->SetIsKinematic(true);
    car->transform()->SetPosition({0, 3, 0});
    Drive(50);
    advance(0.5);
    EXPECT_FALSE(wheels[2]->isGrounded());
    body->SetIsKinematic(false);
    // 0.3 s of free fall takes the body from 3 to about 2.56. The wheels reach 0.2 + 0.3 + 0.35 =
    // 0.85 below it at most, so they are still well clear of the ground.
    advance(0.3);
    EXPECT_FALSE(wheels[2]->isGrounded());
    EXPECT_NEAR(wheels[2]->suspensionLength(), 0.3f, 1e-5f);
    EXPECT_GT(wheels[2]->rpm(), 10.f);
}

TEST_F(WheelColliderTest, GroundOnALayerTheWheelIgnoresIsNotSeen) {
    ground->SetLayer(8);
    // The wheels' objects change layer but the car's box does not, so the box can still land on
    // the ground.
    for (auto* w : wheels) w->gameObject()->SetLayer(9);
    world().IgnoreLayerCollision(8, 9);
    advance(1);
    for (auto* w : wheels) EXPECT_FALSE(w->isGrounded());
    // The body's own box catches the car instead.
    EXPECT_NEAR(height(), 0.25f, 0.05f);
}

TEST_F(WheelColliderTest, AShortDriveRepeatsBitForBitInAFreshEngine) {
    auto run = [&]() {
        std::vector<Vector3> poses;
        advance(1);
        Drive(900);
        Steer(15);
        for (int i = 0; i < 150; ++i) {
            if (i == 80) {
                Drive(0);
                Brake(2500);
                Steer(-10);
            }
            step();
            poses.push_back(car->transform()->position());
            poses.push_back(car->transform()->eulerAngles());
        }
        return poses;
    };
    const auto first = run();
    // Resetting first destroys the old engine before the new one is built; a plain assignment
    // would have both alive for a moment.
    engine_.reset();
    engine_ = std::make_unique<Engine>(DefaultOptions());
    // Replaces the pointers to the car, body and wheels, which belonged to the old engine. The
    // lambda reads them through the fixture and so drives the new car.
    SetUp();
    const auto second = run();
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes catches a difference in the last bit, and even 0 against -0, which a float
    // comparison would pass.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(Vector3)), 0);
}

}  // namespace
}  // namespace physicstest
