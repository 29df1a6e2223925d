/*
 * Checks the bike controller's physics steps one by one, on a bike lifted clear of the ground
 * whose wheel contacts and velocities are set by hand. A case usually lifts the bike, sets contact
 * flags and velocity, calls a single controller method, and reads the result from the controller's
 * fields or as the velocity gained over one bare world step. The fixture's SetVelocity runs a
 * whole FixedUpdate, so buttons and flags which that step has to see must be set before it.
 * Expected values are written out as formulas over the step length and the bike's settings.
 */
#include "tests/motorbike/MotorbikeFixture.h"

namespace motorbiketest {

using PhysicsStepTest = FloatingBikeTest;

// The expected values use this step length, while the fixture's Acceleration divides by
// Time::fixedDeltaTime(), so the two must agree.
constexpr float kH = 0.02f;

// Degrees about the vertical. The value wraps at 360, so differences are taken through
// Mathf::DeltaAngle: from 0 to 359 is a turn of -1, not 359.
float Yaw(const Transform& t) {
    return t.eulerAngles().y;
}

// Both wheels on flat ground at the given ray hit distance.
void Compress(VelomarkBikeController& bike, float frontDistance, float rearDistance) {
    // Contacts, hit distances and normals are all inputs of calculateSuspensionParams and must be
    // in place before it runs. A shorter ray hit means more compression: with a distance of 0.8 x
    // the longest ray the compression is 1 - 0.8 = 0.2.
    bike.frontWheelIsGrounded = bike.rearWheelIsGrounded = bike.bikeIsGrounded = true;
    bike.frontWheelHit.distance = frontDistance;
    bike.rearWheelHit.distance = rearDistance;
    bike.frontWheelHit.normal = bike.rearWheelHit.normal = bike.groundNormal = Vector3::up();
    bike.projectedBikeUp = Vector3::up();
    bike.projectedBikeForward = Vector3::forward();
    bike.calculateSuspensionParams();
}

TEST_F(PhysicsStepTest, InTheAirOnlyGravityActsAndTheFrameLevels) {
    // A frame to find the ground gone; the physics step of the next one acts on it.
    step(1);
    // The frame just run has let the bike fall, so it is put back at rest first. Lift also levels
    // the Rotator, so the pitch has to be set after it.
    Lift();
    Transform* rotator = bike().bikeReferences.Rotator;
    rotator->SetRotation(Quaternion::Euler(20, 0, 0));
    bike().bikeReferences.FrontWheel->SetLocalPosition({0, 0.2f, 0});
    // Throttle is held on purpose: the forward speed must still be 10 afterwards, which shows that
    // an airborne wheel drives nothing.
    buttons.accelerate->isPressed = true;
    body().SetVelocity({0, 0, 10});
    step(1);

    EXPECT_FALSE(bike().bikeIsGrounded);
    EXPECT_FLOAT_EQ(bike().bikeSettings.gravity, 40);
    EXPECT_EQ(bike().compression_Total, 0);
    // No spring, friction or drive: only the fall.
    EXPECT_NEAR(body().velocity().y, -40 * kH, 1e-4f);
    EXPECT_NEAR(body().velocity().z, 10, 1e-4f);
    // The wheel eases back to its mount by 20 x dt, the frame towards level at the air rate.
    EXPECT_NEAR(bike().bikeReferences.FrontWheel->localPosition().y, 0.2f * (1 - 20 * kH), 1e-5f);
    // With a 0.02 step a tenth of the pitch goes in one frame, 20 x (1 - 0.1) = 18 degrees left.
    // The wheel closes 0.4 of its gap in the same time, from 0.2 to 0.12.
    EXPECT_NEAR(Quaternion::Angle(rotator->rotation(), Quaternion::identity()), 20 * (1 - 5 * kH),
                0.05f);
}

TEST_F(PhysicsStepTest, GravityIsLighterOnTheGround) {
    Ground(true);
    // Acceleration takes a velocity difference, so the fall left over from the first reading does
    // not disturb the second, and no Lift is needed in between.
    EXPECT_NEAR(Acceleration([&] { bike().AddGravity(); }).y, -15, 1e-3f);
    Ground(false);
    EXPECT_NEAR(Acceleration([&] { bike().AddGravity(); }).y, -40, 1e-3f);
}

// The spring gives 100 x compression x 0.8 and the damper 10 per unit of speed along the normal,
// against the motion. At 0.2 compression that is 16 from the spring, 36 in total when sinking at
// 2, and 16 - 20 = -4 when rising at 2: the sum may pull the bike down. A lean of 40 degrees
// scales the 16 by its cosine, to about 12.3.
TEST_F(PhysicsStepTest, SpringAndDamperAlongTheGroundNormal) {
    const float maxF = bike().maxFrontRaycastDistance, maxR = bike().maxRearRaycastDistance;
    struct Case {
        float compression;
        float upwardSpeed;
        float lean;
        float expected;
    } cases[] = {
        // Below 5 % compression there is no damping.
        {0.04f, -2, 0, 100 * 0.04f * 0.8f},
        {0.2f, -2, 0, 100 * 0.2f * 0.8f + 20},
        {0.2f, 2, 0, 100 * 0.2f * 0.8f - 20},
        // A leaning bike carries less of it.
        {0.2f, 0, 40, 100 * 0.2f * 0.8f * std::cos(40 * Mathf::Deg2Rad)},
    };
    for (const Case& c : cases) {
        Lift();
        body().SetVelocity({0, c.upwardSpeed, 0});
        bike().bikeReferences.LeanTransform->SetLocalRotation(Quaternion::Euler(0, 0, c.lean));
        // Turns the wanted compression back into a ray length per wheel. The front and rear rays
        // have their own longest reach, so both are scaled; the assertion below confirms the round
        // trip before the push is measured.
        Compress(bike(), maxF * (1 - c.compression), maxR * (1 - c.compression));
        ASSERT_NEAR(bike().compression_Total, c.compression, 1e-5f);
        EXPECT_NEAR(Acceleration([&] { bike().AddSuspension(); }).y, c.expected, 1e-2f)
            << c.compression;
    }
    bike().bikeReferences.LeanTransform->SetLocalRotation(Quaternion::identity());
}

TEST_F(PhysicsStepTest, HardLandingSnapsOnceAndAlignsAtRateFifty) {
    const float maxF = bike().maxFrontRaycastDistance, maxR = bike().maxRearRaycastDistance;
    body().SetVelocity({0, -10, 3});
    // A hit at a tenth of the ray is a compression of 0.9. The assertion that follows is the
    // precondition of the whole test: below MaxCompression there would be no snap to look at.
    Compress(bike(), 0.1f * maxF, 0.1f * maxR);
    ASSERT_GT(bike().compressionForSnap, bike().bikeSuspension.MaxCompression);
    // The front ray is tilted by FrontWheelAngle, so only its cosine share counts as height. The
    // snap distance is the mean of both heights times the compression beyond one half: a
    // compressionForSnap of 0.9 would give 0.4 of the mean.
    const float cf = std::cos(bike().bikeGeometry.FrontWheelAngle * Mathf::Deg2Rad);
    const float meanRay = (cf * maxF + maxR) / 2;
    EXPECT_NEAR(bike().snapDistance, meanRay * (bike().compressionForSnap - 0.5f), 1e-5f);

    // No world step runs between these calls, so spring pushes do not show in the velocity yet.
    // The change from -10 to -2 is the snap alone.
    bike().AddSuspension();
    EXPECT_TRUE(bike().bikeSnappedToGround);
    // 80 % of the motion along the bike's up direction goes; the rest is kept.
    EXPECT_NEAR(body().velocity().y, -2, 1e-4f);
    EXPECT_NEAR(body().velocity().z, 3, 1e-4f);
    // bikeSnappedToGround is now set, so a second call must not cut the speed again; without that
    // latch -2 would become -0.4.
    bike().AddSuspension();
    EXPECT_NEAR(body().velocity().y, -2, 1e-4f);

    // While over-compressed the frame snaps to the ground in one frame (50 x 0.02 = 1).
    Transform* rotator = bike().bikeReferences.Rotator;
    rotator->SetRotation(Quaternion::Euler(25, 10, 0));
    bike().AlignRotator(rotator, Vector3::forward(), Vector3::up());
    EXPECT_LT(Quaternion::Angle(rotator->rotation(), Quaternion::identity()), 0.01f);

    // The next episode snaps again.
    Compress(bike(), maxF, maxR);
    // Rays at full length mean no compression. That ends the episode and clears the latch, which
    // is what lets the next hard hit take 80 % off once more.
    bike().AddSuspension();
    EXPECT_FALSE(bike().bikeSnappedToGround);
    body().SetVelocity({0, -10, 0});
    Compress(bike(), 0.1f * maxF, 0.1f * maxR);
    bike().AddSuspension();
    EXPECT_NEAR(body().velocity().y, -2, 1e-4f);
}

// The push is capped so that one step ends at the target speed and not past it. At 79.95 with a
// top speed of 80 the cap is 0.05 / 0.02 = 2.5; in reverse, 0.01 short of 3, it is -0.5; the
// handbrake at 0.1 gets -5. Where the gap is wide the full rate applies: 10 to pull away, 40 when
// the pedal opposes the motion.
TEST_F(PhysicsStepTest, DriveAndBrakesNeverOvershoot) {
    struct Case {
        const char* name;
        bool accelerate, reverse, handBrake;
        float v;
        float target;
        bool brake;
    } cases[] = {
        {"pull away", true, false, false, 0, 10, false},
        {"last step to top speed", true, false, false, 79.95f, 2.5f, false},
        {"throttle while rolling back brakes", true, false, false, -1, 40, true},
        {"reverse while rolling forward brakes", false, true, false, 1, -40, true},
        {"last step to reverse top speed", false, true, false, -2.99f, -0.5f, false},
        {"handbrake at standstill", false, false, true, 0, 0, false},
        {"handbrake stops without reversing", false, false, true, 0.1f, -5, false},
        {"handbrake rolling back", false, false, true, -3, 10, false},
    };
    for (const Case& c : cases) {
        Lift();
        Ground();
        buttons.accelerate->isPressed = c.accelerate;
        buttons.reverse->isPressed = c.reverse;
        buttons.handBrake->isPressed = c.handBrake;
        // The flag is carried from case to case, so it is cleared here to make a true value come
        // from this case's own step.
        bike().isApplyingBrake = false;
        // The FixedUpdate inside computes targetAcceleration from the buttons, the contacts and
        // this speed, so all of them are set beforehand.
        SetVelocity({0, 0, c.v});
        EXPECT_NEAR(bike().targetAcceleration, c.target, 1e-3f) << c.name;
        EXPECT_EQ(bike().isApplyingBrake, c.brake) << c.name;
        EXPECT_EQ(bike().isApplyingHandBrake, c.handBrake) << c.name;
        EXPECT_FLOAT_EQ(bike().currentSpeed, c.v) << c.name;
        // The push lies along the ground-projected heading.
        Ground();
        buttons.reverse->isPressed = false;
        // The push itself is measured for the throttle cases. The heading is +Z after Lift, so the
        // measured Z acceleration must equal targetAcceleration.
        if (!c.handBrake && c.accelerate) {
            EXPECT_NEAR(Acceleration([&] { bike().HandleAccelerationAndReverse(); }).z, c.target,
                        1e-2f)
                << c.name;
        }
    }
    // With one wheel up there is no burnout, and throttle wins over reverse.
    Lift();
    Ground();
    // Ground() has set bikeIsGrounded too and it stays true here, so the drive still runs while
    // the burnout is ruled out. The result is the 40 of the throttle-while-rolling-back case.
    bike().frontWheelIsGrounded = false;
    buttons.ReleaseAll();
    buttons.accelerate->isPressed = true;
    buttons.reverse->isPressed = true;
    SetVelocity({0, 0, -1});
    EXPECT_FALSE(bike().isDoingBurnout());
    EXPECT_NEAR(bike().targetAcceleration, 40, 1e-3f);
    buttons.ReleaseAll();
}

TEST_F(PhysicsStepTest, NoDriveInTheAirDuringAGearCutOrABurnout) {
    buttons.accelerate->isPressed = true;
    // Pass 0 is in the air with canAccelerate set, pass 1 on the ground with it cleared, so each
    // pass has a single reason for the missing drive.
    for (int blocked = 0; blocked < 2; ++blocked) {
        Lift();
        Ground(blocked != 0);
        bike().canAccelerate = blocked == 0;
        // An arbitrary marker: had the drive code run, it would have replaced the value with a
        // computed one.
        bike().targetAcceleration = 123;
        SetVelocity({0, 0, 5});
        EXPECT_EQ(bike().targetAcceleration, 123);
    }
    bike().canAccelerate = true;
}

// The deceleration is the speed itself, limited to 1. At 3 it is 1; at 0.4 it is 0.4, which takes
// just 0.008 off in a step of 0.02, so the bike nears zero without crossing it.
TEST_F(PhysicsStepTest, RollingResistanceNeverReversesTheBike) {
    struct Case {
        float v;
        float expected;
    } cases[] = {{3, -1}, {0.4f, -0.4f}, {-0.4f, 0.4f}, {-3, 1}, {0, 0}};
    for (const Case& c : cases) {
        Lift();
        Ground();
        SetVelocity({0, 0, c.v});
        body().SetVelocity({0, 0, c.v});
        EXPECT_NEAR(Acceleration([&] { bike().AddRollingResistance(); }).z, c.expected, 1e-3f)
            << c.v;
    }
}

TEST_F(PhysicsStepTest, SideGripCancelsHalfTheSlideAndLessUnderHandbrake) {
    // FrictionCurve(2 / 80) = 1 - 0.5 x smoothstep(0.25).
    const float curve = 1 - 0.5f * (0.25f * 0.25f * (3 - 2 * 0.25f));
    // Stopping a slide of 2 within one step would take 2 / 0.02 = 100; half of that is 50. The
    // curve factor is 1 - 0.5 x 0.15625, about 0.92, so the grip is about 46, and 23 under the
    // handbrake. Pivoting in a burnout or being airborne switches it off.
    struct Case {
        bool grounded, handBrake, pivoting;
        float expected;
    } cases[] = {
        {true, false, false, -0.5f * 2 / kH * curve},
        {true, true, false, -0.5f * 2 / kH * curve * 0.5f},
        {true, false, true, 0},
        {false, false, false, 0},
    };
    for (const Case& c : cases) {
        Lift();
        Ground(c.grounded);
        SetVelocity({2, 0, 0});
        body().SetVelocity({2, 0, 0});
        // Button and pivot flag are set after SetVelocity, so nothing in the FixedUpdate it runs
        // can alter them before AddFriction reads them.
        buttons.handBrake->isPressed = c.handBrake;
        bike().isBournoutRotating = c.pivoting;
        EXPECT_NEAR(Acceleration([&] { bike().AddFriction(); }).x, c.expected, 1e-2f);
    }
    buttons.ReleaseAll();
    bike().isBournoutRotating = false;
}

TEST_F(PhysicsStepTest, TurningScalesWithSpeedAndTheHandbrakeDoublesIt) {
    Transform* rotator = bike().bikeReferences.Rotator;
    auto turn = [&](float v, bool handBrake) {
        Lift();
        Ground();
        SetVelocity({0, 0, v});
        buttons.handBrake->isPressed = handBrake;
        // Runs before the yaw is read, so the difference taken below is AddTurning's share alone.
        bike().steeringAnimation(1);
        const float before = Yaw(*rotator);
        bike().AddTurning(1);
        buttons.handBrake->isPressed = false;
        return Mathf::DeltaAngle(before, Yaw(*rotator));
    };
    EXPECT_EQ(turn(0, false), 0);

    const float v = 10;
    const float angle = bike().bikeSettings.maxTurnAngle *
                        bike().bikeCurves.SteeringCurve.Evaluate(v / bike().bikeSettings.maxSpeed) *
                        Mathf::Deg2Rad;
    // The turn radius is wheelbase / tan(steer angle), and speed over radius is the yaw rate in
    // radians. For instance, a radius of 10 at speed 10 is 1 rad/s, or 0.02 rad and about 1.15
    // degrees in one step.
    const float expected = v / (bike().wheelbase / std::tan(angle)) * kH * 57.29578f;
    EXPECT_NEAR(turn(v, false), expected, 1e-3f);
    EXPECT_NEAR(turn(v, true), 2 * expected, 1e-3f);
    // Rolling backwards turns the other way.
    EXPECT_LT(turn(-2, false), 0);

    // In the air it turns only when allowed, at a fixed rate.
    Ground(false);
    float before = Yaw(*rotator);
    bike().AddTurning(1);
    EXPECT_EQ(Yaw(*rotator), before);
    // Flags, speed and input are as in the call before, so this setting alone makes the
    // difference. The bike still rolls backwards from the last turn, yet the yaw is positive: 50 x
    // 0.02 = 1 degree, whatever the direction of travel.
    bike().bikeSettings.canSteerInAir = true;
    bike().AddTurning(1);
    EXPECT_NEAR(Mathf::DeltaAngle(before, Yaw(*rotator)), 50 * kH, 1e-3f);
}

// The factor is the share taken away along projectedBikeUp, rising or sinking: 5 x (1 - 0.8) = 1
// and -5 x 0.5 = -2.5. Motion across it, the 1 on X, is kept. A zero up vector gives no direction
// to reduce, so even a factor of 1 changes nothing.
TEST_F(PhysicsStepTest, SurfaceNormalDownVelocityIsReducedBothWays) {
    bike().projectedBikeUp = Vector3::up();
    body().SetVelocity({1, 5, 0});
    bike().reduceSurfaceNormalDownVelocity(0.8f);
    EXPECT_EQ(body().velocity(), Vector3(1, 1, 0));
    body().SetVelocity({1, -5, 0});
    bike().reduceSurfaceNormalDownVelocity(0.5f);
    EXPECT_EQ(body().velocity(), Vector3(1, -2.5f, 0));
    bike().projectedBikeUp = Vector3::zero();
    bike().reduceSurfaceNormalDownVelocity(1);
    EXPECT_EQ(body().velocity(), Vector3(1, -2.5f, 0));
}

TEST_F(PhysicsStepTest, OneGroundedWheelGivesItsNormalAndTheTransitionsAreAnnounced) {
    int landings = 0, takeOffs = 0;
    bike().bikeEvents.OnGrounded.AddListener([&] { ++landings; });
    bike().bikeEvents.OnTakeOff.AddListener([&] { ++takeOffs; });
    // Starts from a known airborne state, so the first call below counts as a landing. Events fire
    // on a change of state, hence the repeated call must not add a second one.
    bike().wasGrounded = false;
    const Vector3 slope = Vector3(0, 1, -0.3f).normalized();
    bike().frontWheelIsGrounded = false;
    bike().rearWheelIsGrounded = true;
    bike().groundNormal_rear = slope;
    bike().calculateSurfaceParams();
    EXPECT_EQ(bike().groundNormal, slope);
    EXPECT_EQ(landings, 1);
    bike().calculateSurfaceParams();
    EXPECT_EQ(landings, 1);
    // The front wheel is already off, so this lifts the last contact. With no wheel to supply a
    // normal, both directions fall back to world up instead of keeping the old slope.
    bike().rearWheelIsGrounded = false;
    bike().calculateSurfaceParams();
    EXPECT_EQ(bike().groundNormal, Vector3::up());
    EXPECT_EQ(bike().projectedBikeUp, Vector3::up());
    EXPECT_EQ(takeOffs, 1);
}

}  // namespace motorbiketest
