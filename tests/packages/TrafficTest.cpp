/*
 * Tests cars that follow a spline lane, a driver that brakes for obstacles, and a root object that
 * hides and shows a group of cars. SetUp builds the ground and the lane, the helper puts cars on
 * that shared lane, and the cases then advance simulated time and read distance, speed and pose.
 * Lane, kinematic flag and engine start flag are set before the first step, so a car is fully
 * configured when it begins to run.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/traffic/TrafficAI.h"
#include "packages/traffic/TrafficAntiRollBar.h"
#include "packages/traffic/TrafficCar.h"
#include "packages/traffic/TrafficCarsParentObject.h"
#include "packages/train/Spline.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using packages::Spline;
using packages::TrafficAI;
using packages::TrafficAntiRollBar;
using packages::TrafficCar;
using packages::TrafficCarsParentObject;

// A road with one open lane: 100 units straight north, then a bend east.
class TrafficTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        GameObject* ground = GameObject::Create("ground");
        // The box is 1 high and centred at -0.5, so the road surface lies at y = 0.
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({600, 1, 600});
        lane = GameObject::Create("lane")->AddComponent<Spline>();
        lane->SetControlPoints(
            {{0, 0.75f, 0}, {0, 0.75f, 100}, {40, 0.75f, 140}, {140, 0.75f, 140}});
    }
    // A car body: kinematic for lane riding, dynamic to be driven.
    TrafficCar* Car(const Vector3& at, bool kinematic) {
        GameObject* go = GameObject::Create("traffic car");
        go->SetTag("TrafficCar");
        go->transform()->SetPosition(at);
        // Half of 1.4 is 0.7, so a car centred at the lane's height of 0.75 clears the ground by
        // 0.05.
        go->AddComponent<BoxCollider>()->SetSize({1.8f, 1.4f, 4});
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(1000);
        rb->SetIsKinematic(kinematic);
        auto* car = go->AddComponent<TrafficCar>();
        car->lane = lane;
        return car;
    }
    // Measures the gap in the ground plane only: both points are flattened to y = 0, so a dynamic
    // car that settles at another height than the lane does not count as off it.
    float offLane(const TrafficCar& car) const {
        const Vector3 p = car.transform()->position();
        const Vector3 q = lane->GetPointAtDistance(lane->GetClosestDistance(p));
        return Vector3::Distance({p.x, 0, p.z}, {q.x, 0, q.z});
    }

    Spline* lane = nullptr;
};

TEST_F(TrafficTest, AKinematicCarRidesItsLaneAtItsSpeed) {
    TrafficCar* car = Car({0.5f, 0.75f, 10}, true);
    step();
    EXPECT_TRUE(car->isEngineRunning());
    EXPECT_NEAR(car->distance(), 10, 0.2f);  // joins the lane where it stands

    // Reaching full speed takes speed / acceleration seconds; the extra second makes sure the ramp
    // is over before the constant-speed stretch is measured.
    advance(car->speed / car->acceleration + 1);
    EXPECT_FLOAT_EQ(car->currentSpeed(), car->speed);
    const float d = car->distance();
    advance(2);
    EXPECT_NEAR(car->distance() - d, 2 * car->speed, 0.5f);
    EXPECT_LT(offLane(*car), 0.01f);
    EXPECT_NEAR(
        Vector3::Dot(car->transform()->forward(), lane->GetTangentAtDistance(car->distance())), 1,
        1e-3f);

    // Through the bend and to rest at the end of an open lane.
    advance(30);
    EXPECT_TRUE(car->reachedLaneEnd());
    EXPECT_FLOAT_EQ(car->currentSpeed(), 0);
    EXPECT_NEAR(Vector3::Distance(car->transform()->position(), {140, 0.75f, 140}), 0, 0.05f);
}

TEST_F(TrafficTest, AStoppedEngineRollsTheCarToRestAndAStartedOneMovesItAgain) {
    TrafficCar* car = Car({0, 0.75f, 0}, true);
    car->engineOnAtStart = false;
    advance(1);
    EXPECT_FALSE(car->isEngineRunning());
    EXPECT_FLOAT_EQ(car->distance(), 0);

    car->StartEngine();
    car->StartEngine();  // starting a running engine changes nothing
    advance(3);
    EXPECT_GT(car->currentSpeed(), 9.f);
    car->StopEngine();
    // At the rate of acceleration, even a stop from full speed takes no more than speed /
    // acceleration seconds; the 0.1 covers rounding to whole steps.
    advance(car->speed / car->acceleration + 0.1);
    EXPECT_FLOAT_EQ(car->currentSpeed(), 0);
    const float rest = car->distance();
    advance(1);
    EXPECT_FLOAT_EQ(car->distance(), rest);
}

TEST_F(TrafficTest, ADynamicCarKnockedOffItsLaneDrivesBackOntoIt) {
    // The lane's first stretch runs along x = 0, so this car starts 6 units to its side and has to
    // steer back.
    TrafficCar* car = Car({6, 0.75f, 5}, false);
    car->gameObject()->AddComponent<TrafficAntiRollBar>();
    advance(8);
    EXPECT_LT(offLane(*car), 0.5f);
    EXPECT_GT(car->distance(), 40.f);
    EXPECT_GT(car->transform()->up().y, 0.98f);
    EXPECT_GT(
        Vector3::Dot(car->transform()->forward(), lane->GetTangentAtDistance(car->distance())),
        0.98f);
}

TEST_F(TrafficTest, TheAIBrakesForWhatIsAheadAndDrivesOnOnceItIsGone) {
    TrafficCar* car = Car({0, 0.75f, 0}, true);
    auto* ai = car->gameObject()->AddComponent<TrafficAI>();
    GameObject* block = GameObject::Create("block");
    block->transform()->SetPosition({0, 1, 40});
    block->AddComponent<BoxCollider>()->SetSize({4, 2, 1});
    advance(10);
    EXPECT_TRUE(ai->obstacleAhead());
    EXPECT_FLOAT_EQ(car->currentSpeed(), 0);
    // The car is 4 long, so its nose is 2 ahead of its centre: a distance under 38 keeps the nose
    // short of the block's centre at 40.
    EXPECT_LT(car->distance(), 40 - 2.f);

    block->SetActive(false);
    advance(1);
    EXPECT_FALSE(ai->obstacleAhead());
    EXPECT_GT(car->currentSpeed(), 0.f);

    // With detection off it drives into whatever is there.
    block->SetActive(true);
    ai->detectObstacles = false;
    advance(1);
    EXPECT_FALSE(car->isBraking());
}

TEST_F(TrafficTest, TheParentRootHidesAndShowsItsCars) {
    GameObject* rootObject = GameObject::Create("TrafficCarsParentObject");
    auto* root = rootObject->AddComponent<TrafficCarsParentObject>();
    EXPECT_EQ(TrafficCarsParentObject::Instance.get(), root);
    TrafficCar* a = Car({0, 0.75f, 0}, true);
    TrafficCar* b = Car({0, 0.75f, 30}, true);
    root->Add(a);
    root->Add(b);
    EXPECT_EQ(root->cars().size(), 2u);
    // Joining the root must leave a car's world position as it was.
    EXPECT_NEAR(b->transform()->position().z, 30, 1e-4f);
    advance(2);

    root->Hide();
    EXPECT_FALSE(root->isVisible());
    EXPECT_FALSE(a->gameObject()->activeInHierarchy());
    EXPECT_EQ(root->cars().size(), 2u);
    // A car under the hidden root must not advance, so this distance has to hold until Show.
    const float held = a->distance();
    advance(2);
    EXPECT_FLOAT_EQ(a->distance(), held);

    root->Show();
    advance(1);
    EXPECT_GT(a->distance(), held);
}

}  // namespace
