/*
 * Plays whole rides through the engine: a test mounts a bike, holds its buttons down, steps the
 * simulation and then reads pose, speed, tyre marks, smoke and crash state. Waiting goes through
 * RunUntil with a time limit, and ASSERT ends the test when the limit passes, since the later
 * checks need the state waited for. Buttons stay held until the test clears them, so each phase
 * sets only what changes. The tests without an index act on the default bike; the second one is
 * reached as index 1.
 */
#include "game/motorbike/SkidmarkController.h"
#include "tests/motorbike/MotorbikeFixture.h"

namespace motorbiketest {

TEST_F(RideTest, ParkedBikesRestOnTheirWheels) {
    step(50);
    for (int i = 0; i < 2; ++i) {
        EXPECT_LT(body(i).velocity().magnitude(), 0.05f) << i;
        EXPECT_FALSE(bike(i).enabled());
        EXPECT_FALSE(bike(i).Biker->activeSelf());
    }
}

TEST_F(RideTest, RampJumpBrakeWallCrashAndRecovery) {
    int takeOffs = 0, landings = 0;
    bike().bikeEvents.OnTakeOff.AddListener([&] { ++takeOffs; });
    bike().bikeEvents.OnGrounded.AddListener([&] { ++landings; });
    auto& ragdoll = *bike().bikeReferences.ragdollActivator;
    Mount();
    step(20);
    ASSERT_TRUE(bike().bikeIsGrounded);
    // The listeners are in place before the mount, so settling on the wheels may already have
    // counted. Zeroing here makes the later counts of exactly one belong to the ramp alone.
    takeOffs = landings = 0;

    // Up the ramp and off its end.
    buttons.accelerate->isPressed = true;
    ASSERT_TRUE(RunUntil([&] { return position().y > 1.5f; }, 6)) << "never climbed the ramp";
    EXPECT_TRUE(bike().bikeIsGrounded);
    // Still grounded and pitched more than 5 degrees from level: the forward direction follows the
    // slope under the wheels, not the world's +Z.
    EXPECT_GT(Vector3::Angle(bike().projectedBikeForward, Vector3::forward()), 5);
    ASSERT_TRUE(RunUntil([&] { return !bike().bikeIsGrounded; }, 3)) << "never left the ramp";
    EXPECT_EQ(takeOffs, 1);
    EXPECT_GT(position().z, 20);
    ASSERT_TRUE(RunUntil([&] { return bike().bikeIsGrounded; }, 3)) << "never landed";
    EXPECT_EQ(landings, 1);
    // A few more steps after touchdown, so that a crash set off by the landing has time to show
    // before it is ruled out.
    step(10);
    EXPECT_FALSE(ragdoll.crashInProgress()) << "a landing on the wheels threw the rider";
    const float landedSpeed = forwardSpeed();
    EXPECT_GT(landedSpeed, 12);

    // Brake hard: the tyres lock, mark the track and smoke.
    buttons.accelerate->isPressed = false;
    buttons.reverse->isPressed = true;
    step(5);
    EXPECT_TRUE(bike().isApplyingBrake);
    EXPECT_GT(bike().TotalSlip_rearWheel, 0.4f);
    EXPECT_TRUE(bike().rearTireSmoke()->isPlaying());
    EXPECT_FALSE(bike().bikeAudio.SkidSound->mute);
    ASSERT_TRUE(RunUntil([&] { return forwardSpeed() < 6; }, 3));
    // The next index equals the number of sections laid as long as the ring has not wrapped, so
    // this asks for more than ten of them.
    EXPECT_GT(bike().skidmarkController()->nextIndex(), 10);

    // Into the wall.
    buttons.reverse->isPressed = false;
    buttons.accelerate->isPressed = true;
    ASSERT_TRUE(RunUntil([&] { return ragdoll.crashInProgress(); }, 10))
        << "hit the wall without crashing";
    // Taken while the crash is starting, because the recovery below is measured from this spot.
    const Vector3 site = position();
    EXPECT_GT(site.z, 70);
    EXPECT_FALSE(bike().gameObject()->activeSelf());
    ASSERT_NE(ragdoll.characterRagdollInstance(), nullptr);
    buttons.accelerate->isPressed = false;

    // Three seconds later the bike is back, upright and lifted by 3.
    advance(2.9);
    // Still crashing after 2.9 seconds and over within another 0.2, which pins the recovery to
    // about three seconds without depending on the exact step.
    EXPECT_TRUE(ragdoll.crashInProgress());
    ASSERT_TRUE(RunUntil([&] { return !ragdoll.crashInProgress(); }, 0.2));
    EXPECT_TRUE(bike().gameObject()->activeSelf());
    // Read in the step the crash ends, before the bike has had time to fall from its lifted
    // position; hence the tight tolerance.
    EXPECT_NEAR(position().y, site.y + 3, 0.01f);
    EXPECT_NEAR(position().z, site.z, 0.01f);
    EXPECT_EQ(bike().transform()->rotation(), Quaternion::identity());
    ASSERT_TRUE(RunUntil([&] { return bike().bikeIsGrounded; }, 2));
    step(50);
    EXPECT_FALSE(ragdoll.crashInProgress());
    EXPECT_LT(body().velocity().magnitude(), 1);
}

TEST_F(RideTest, RidesAfterTheFirstReuseItsMarksAndSmokeSoTheObjectCountStaysFlat) {
    auto ride = [&](bool smokingAtDismount) {
        Mount();
        step(3);
        if (smokingAtDismount) bike().frontTireSmoke()->Play();
        content::DismountMotorbike(bike());
        step(3);
    };
    ride(false);
    const game::Velomark::SkidmarkController* marks = bike().skidmarkController();
    const ParticleSystem* front = bike().frontTireSmoke();
    ASSERT_NE(marks, nullptr);
    ASSERT_NE(front, nullptr);
    // Counted after the first ride, which is the one allowed to create marks and smoke. From here
    // on a single extra object per ride would show.
    const std::size_t objects = ObjectDb::liveCount();
    // The third of the six rides (i == 2) is left with the front smoke playing, so the check below
    // also covers a dismount in mid-smoke, with three more rides after it.
    for (int i = 0; i < 6; ++i) ride(i == 2);
    EXPECT_EQ(ObjectDb::liveCount(), objects);
    EXPECT_EQ(bike().skidmarkController(), marks);
    EXPECT_EQ(bike().frontTireSmoke(), front);
    EXPECT_FALSE(front->isPlaying()) << "a parked bike smokes";

    // The next ride still finds its rear smoke as the rear wheel's second child.
    Mount();
    step(1);
    Transform* rearWheel = bike().bikeReferences.RearWheel;
    ASSERT_NE(bike().rearTireSmoke(), nullptr);
    EXPECT_EQ(rearWheel->childCount(), 2);
    EXPECT_EQ(rearWheel->GetChild(1), bike().rearTireSmoke()->transform());
}

TEST_F(RideTest, SteeringRightTurnsAndLeansIntoTheTurn) {
    Mount();
    step(20);
    buttons.accelerate->isPressed = true;
    ASSERT_TRUE(RunUntil([&] { return forwardSpeed() > 8; }, 3));
    buttons.right->isPressed = true;
    step(40);
    const Vector3 heading = bike().bikeReferences.Rotator->forward();
    // A positive angle about the up axis is a turn from +Z towards +X, which is to the right; the
    // lean for the same turn is negative.
    EXPECT_GT(Vector3::SignedAngle(Vector3::forward(), heading, Vector3::up()), 20);
    EXPECT_LT(bike().currentLeanAngle(), -5);
    // The grip keeps the bike going mostly where it points.
    EXPECT_LT(std::abs(bike().localBikeVelocity().x), 0.25f * forwardSpeed());
}

TEST_F(RideTest, BurnoutPivotsAboutTheVerticalAtTenDegreesASecond) {
    Mount();
    step(20);
    buttons.accelerate->isPressed = buttons.reverse->isPressed = buttons.left->isPressed = true;
    step(60);
    EXPECT_TRUE(bike().isDoingBurnout());
    EXPECT_TRUE(bike().isBournoutRotating);
    // The burnout has to be fully blended in before the heading is sampled, or the second measured
    // below would include the slower build-up.
    EXPECT_FLOAT_EQ(bike().burnoutLerp, 1);
    Transform* rotator = bike().bikeReferences.Rotator;
    const float before = rotator->eulerAngles().y;
    advance(1);
    // DeltaAngle takes the short way round, so a heading going from 5 to 355 degrees counts as -10
    // and not 350. Negative is to the left, the button held.
    EXPECT_NEAR(Mathf::DeltaAngle(before, rotator->eulerAngles().y), -10, 0.5f);
    EXPECT_LT(body().velocity().magnitude(), 1);
    EXPECT_TRUE(bike().rearTireSmoke()->isPlaying());
}

TEST_F(RideTest, BothModelsRideWithTheirOwnTuning) {
    EXPECT_NE(bike(0).bikeSettings.maxSpeed, bike(1).bikeSettings.maxSpeed);
    EXPECT_NE(bike(0).bikeGeometry.FrontWheelRadius, bike(1).bikeGeometry.FrontWheelRadius);
    Mount(1);
    step(20);
    EXPECT_NEAR(bike(1).wheelbase, 1.6f, 0.05f);
    buttons.accelerate->isPressed = true;
    ASSERT_TRUE(RunUntil([&] { return forwardSpeed(1) > 10; }, 3));
    EXPECT_TRUE(bike(1).bikeIsGrounded);
    EXPECT_FALSE(bike(0).enabled());
}


TEST_F(RideTest, AParkedBikeLeftInTheAirFallsOntoItsWheels) {
    Mount();
    step(20);
    const Vector3 high = position() + Vector3{0, 6, 0};
    bike().transform()->SetPosition(high);
    // Transform and body are both moved, so that they agree on the new pose before the next
    // physics step.
    body().SetPosition(high);
    body().SetVelocity({});
    content::DismountMotorbike(bike());
    EXPECT_TRUE(body().useGravity());
    advance(4);
    EXPECT_LT(position().y, high.y - 5) << "it came down";
    EXPECT_LT(std::abs(body().velocity().y), 0.5f) << "and rests";
    // Ridden again, the controller is the one pulling it down.
    Mount();
    step(1);
    EXPECT_FALSE(body().useGravity());
}

TEST_F(RideTest, ABikeWithoutWheelReferencesDoesNotSpin) {
    // With one wheel missing there is no distance between the axles to measure, so the wheelbase
    // stays 0 and the log says so.
    bike().bikeReferences.FrontWheel = nullptr;
    Mount();
    step(1);
    EXPECT_TRUE(log.Contains("has no wheelbase"));
    EXPECT_FLOAT_EQ(bike().wheelbase, 0);
    const float before = bike().bikeReferences.Rotator->eulerAngles().y;
    buttons.accelerate->isPressed = buttons.right->isPressed = true;
    step(60);
    const float after = bike().bikeReferences.Rotator->eulerAngles().y;
    // A turn rate divided by a zero wheelbase would come out infinite or NaN, so the heading is
    // checked to be a number before it is compared.
    ASSERT_TRUE(std::isfinite(after));
    EXPECT_GT(forwardSpeed(), 1) << "it still rides";
    EXPECT_NEAR(Mathf::DeltaAngle(before, after), 0, 0.5f);
}

}  // namespace motorbiketest
