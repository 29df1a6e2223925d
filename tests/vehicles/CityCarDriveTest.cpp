/*
 * Measures how the city car drives: pulling away, top speed, coasting and cornering. Set-up lays a
 * long flat strip beyond the city, moves the car onto it, gets in and waits for the engine, so a
 * test begins at rest with the engine running. The tests then press the HUD's buttons and use
 * Until to run frames up to a wanted speed. The limits are ranges rather than exact figures, which
 * leaves room for small changes in handling.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/GamePlayFixture.h"
#include "packages/car/CarController.h"
#include "packages/car/CarControls.h"
#include "packages/helicopter/HoldButton.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The GamePlay scene's city car, driven by its HUD buttons on a long straight laid on past
// the end of the city's ground, clear of everything in the scene.
class CityCarDriveTest : public gameplaytest::GamePlayTest {
protected:
    static constexpr float kRunwayStart = 400;

    void SetUp() override {
        GamePlayTest::SetUp();
        FreshInstall();
        LoadAndSettle();
        GameObject* runway = GameObject::Create("Runway");
        runway->SetLayer(9);
        runway->transform()->SetPosition({0, -0.5f, kRunwayStart + 2000});
        // The box is 4000 long and centred 2000 past the start, so it runs from z = 400 to 4400
        // with its top at y = 0.
        runway->AddComponent<engine::BoxCollider>()->SetSize({400, 1, 4000});

        car = manager().AllCars->transform()->Find("CityCar")->gameObject();
        controller = car->GetComponent<packages::CarController>();
        body = car->GetComponent<engine::Rigidbody>();
        const Vector3 start{0, car->transform()->position().y, kRunwayStart + 10};
        car->transform()->SetPositionAndRotation(start, engine::Quaternion::identity());
        // The rigidbody gets the new place as well, so that it and the transform agree before
        // physics next runs.
        body->SetPosition(start);
        manager().CurrentCar = car;
        manager().GetInVehicle();
        // Half a second more than the engine's own start delay, so it is running and the moved car
        // has settled.
        advance(controller->engineStartDelay + 0.5);
        ASSERT_TRUE(controller->engineRunning());
        ASSERT_LT(controller->speed(), 1);
        controls = controller->controls.get();
        ASSERT_NE(controls, nullptr);
    }

    // Seconds of frames until `done` holds, or -1 after `limit` seconds.
    double Until(const std::function<bool()>& done, double limit) {
        // The condition is tested before a frame is run, so one that already holds gives 0.
        // Callers that ask for more than 0 therefore reject both that and the -1 of a timeout.
        for (double t = 0; t < limit; t += kDt) {
            if (done()) return t;
            step();
        }
        return done() ? limit : -1;
    }
    float kmh() const { return controller->speed(); }
    float yaw() const { return car->transform()->eulerAngles().y; }

    GameObject* car = nullptr;
    packages::CarController* controller = nullptr;
    engine::Rigidbody* body = nullptr;
    packages::CarControls* controls = nullptr;
};

TEST_F(CityCarDriveTest, PullsAwayThroughTheGearsToItsTopSpeedAtTheRedLine) {
    controls->gasButton->Press();
    const double to100 = Until([&] { return kmh() >= 100; }, 20);
    EXPECT_GE(to100, 5);
    EXPECT_LE(to100, 9);
    EXPECT_GE(controller->currentGear(), 3);

    // The target is 3 km/h under the limit, because the last bit of speed comes slowly and may
    // never be quite reached.
    const double toTop = Until([&] { return kmh() >= controller->maxSpeed - 3; }, 60);
    EXPECT_GT(toTop, 0) << "levelled off at " << kmh() << " km/h";
    advance(3);
    EXPECT_NEAR(kmh(), controller->maxSpeed, 5);
    EXPECT_EQ(controller->currentGear(), static_cast<int>(controller->gearRatios.size()));
    EXPECT_GT(controller->engineRPM(), 0.9f * controller->maxEngineRPM);
    EXPECT_LE(controller->engineRPM(), controller->maxEngineRPM);
    // Nothing steers during the run, so this bounds how far the car wanders from the line x = 0 it
    // started on.
    EXPECT_NEAR(car->transform()->position().x, 0, 5);
}

TEST_F(CityCarDriveTest, LetGoItCoastsLosingAFewKmhASecond) {
    controls->gasButton->Press();
    ASSERT_GT(Until([&] { return kmh() >= 62; }, 20), 0);
    controls->gasButton->Release();
    // The first half second is left out, so that the measurement covers steady coasting and not
    // the moment the gas is let go.
    advance(0.5);
    const float from = kmh();
    advance(5);
    // Falling from 60 to 50 km/h in the five seconds would give 2 a second, inside the range.
    const float lostPerSecond = (from - kmh()) / 5;
    EXPECT_GE(lostPerSecond, 1.f) << from << " -> " << kmh();
    EXPECT_LE(lostPerSecond, 5.f) << from << " -> " << kmh();
    EXPECT_GT(controller->engineRPM(), controller->minEngineRPM) << "still in gear";
}

// At speed full lock carves a turn the tyres can hold instead of pushing on with the fronts
// sliding: the circle stays tight and the car keeps its speed and its line.
TEST_F(CityCarDriveTest, FullLockAtSpeedCarvesATightTurnWithoutPloughing) {
    controls->gasButton->Press();
    ASSERT_GT(Until([&] { return kmh() >= 90; }, 20), 0);
    controls->gasButton->Release();
    controls->rightButton->Press();
    // Gives the steering and the body time to settle into the turn before it is measured.
    advance(1.5);
    const float speed = kmh() / 3.6f;
    const float before = yaw();
    advance(0.5);
    // DeltaAngle copes with the heading passing 360: from 350 to 10 is 20 degrees, over half a
    // second 40 a second, or about 0.70 radians.
    const float yawRate = engine::Mathf::DeltaAngle(before, yaw()) / 0.5f * engine::Mathf::Deg2Rad;
    ASSERT_GT(yawRate, 0) << "turns right";
    // On a circle the radius is speed over yaw rate. At 72 km/h, which is 20 m/s, a rate of 0.70
    // gives about 29 m.
    const float radius = speed / yawRate;
    EXPECT_LT(radius, 100) << "at " << kmh() << " km/h";
    EXPECT_GT(kmh(), 60);
    // Where the car points is where it goes: no spin.
    const Vector3 flat = engine::Vector3::ProjectOnPlane(body->velocity(), Vector3::up());
    EXPECT_LT(engine::Vector3::Angle(flat, car->transform()->forward()), 12);
}

}  // namespace
