/*
 * Checks the bike's animation methods and the rider's poses through the transforms they move.
 * AnimationTest sets the speed, wheel contact and buttons, then calls a single animation method by
 * hand, so the engine loop has no part in the result. RiderTest instead mounts the bike, lets it
 * settle and drives it with the buttons while the engine steps. Angles get 200 or 300 calls to
 * reach their limit before they are compared with bikeSettings.
 */
#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "game/motorbike/BikerAnimationController.h"
#include "tests/motorbike/MotorbikeFixture.h"

namespace motorbiketest {

using game::Velomark::BikerAnimationController;

class AnimationTest : public FloatingBikeTest {
protected:
    Transform& wheelie() { return *bike().bikeReferences.WheelieTransform; }
    // Euler angles can read as 350 where -10 is meant; DeltaAngle from 0 gives the signed form.
    // Nose up is negative here and nose down is positive.
    float Pitch() { return Mathf::DeltaAngle(0, wheelie().localEulerAngles().x); }
    // Takes a pointer to the method, so one animation can run n times without a physics step
    // between the calls.
    void Frames(int n, void (VelomarkBikeController::*animation)()) {
        for (int i = 0; i < n; ++i) (bike().*animation)();
    }
};

TEST_F(AnimationTest, WheelieAndStoppieStartOnlyFromSpeedTen) {
    // The limit is inclusive and signed: 9.9 does not start a trick, 10 does, and 12 backwards
    // does not although its size is above ten.
    struct Case {
        float speed;
        bool starts;
    } cases[] = {{9.9f, false}, {10, true}, {-12, false}};
    for (const Case& c : cases) {
        Lift();
        Ground();
        SetVelocity({0, 0, c.speed});
        // Both flags are cleared so that a trick started in one case cannot pass for a start in
        // the next.
        bike().isDoingWheelie = bike().isDoingBackWheelie = false;
        buttons.wheelie->isPressed = true;
        bike().wheelieAnimation();
        EXPECT_EQ(bike().isDoingWheelie, c.starts) << c.speed;
        buttons.wheelie->isPressed = false;
        // The second call runs with the button up and the front wheel on the ground, and these
        // together end the wheelie. The next test shows that releasing the button alone is not
        // enough.
        bike().wheelieAnimation();
        EXPECT_FALSE(bike().isDoingWheelie) << "front wheel down, button up";

        buttons.backWheelie->isPressed = true;
        bike().BackwheelieAnimation();
        EXPECT_EQ(bike().isDoingBackWheelie, c.starts) << c.speed;
        buttons.backWheelie->isPressed = false;
        bike().BackwheelieAnimation();
        EXPECT_FALSE(bike().isDoingBackWheelie);
    }
}

TEST_F(AnimationTest, WheelieLiftsTheNoseAboutItsPivot) {
    Ground();
    SetVelocity({0, 0, 20});
    buttons.wheelie->isPressed = true;
    Frames(300, &VelomarkBikeController::wheelieAnimation);
    EXPECT_NEAR(Pitch(), -bike().bikeSettings.maxWheelieAngle, 0.01f);
    // The lean transform hangs below the wheelie pivot, so the pitch carries the leaning part of
    // the bike with it.
    EXPECT_EQ(bike().bikeReferences.LeanTransform->parent(), &wheelie());
    // Letting go with the front wheel still up brings it down.
    bike().frontWheelIsGrounded = false;
    buttons.wheelie->isPressed = false;
    Frames(300, &VelomarkBikeController::wheelieAnimation);
    // The pitch has come back to level, yet the wheelie still counts as running because
    // frontWheelIsGrounded is still false. The state ends by wheel contact, not by angle.
    EXPECT_TRUE(bike().isDoingWheelie);
    EXPECT_NEAR(Pitch(), 0, 0.01f);
}

TEST_F(AnimationTest, StoppieEngagesTheHandbrakeUntilTheBikeStops) {
    Ground();
    SetVelocity({0, 0, 15});
    buttons.backWheelie->isPressed = true;
    Frames(300, &VelomarkBikeController::BackwheelieAnimation);
    EXPECT_NEAR(Pitch(), bike().bikeSettings.maxBackWheelieAngle, 0.01f);
    // The test has not touched this button: the stoppie itself pressed it. That is why the stoppie
    // also has to release it later.
    EXPECT_TRUE(buttons.handBrake->isPressed);

    // Slower than 10 the stoppie lets go of its own button; the handbrake it engaged stays
    // until the bike is all but stopped.
    SetVelocity({0, 0, 5});
    bike().BackwheelieAnimation();
    EXPECT_FALSE(buttons.backWheelie->isPressed);
    EXPECT_TRUE(buttons.handBrake->isPressed);
    SetVelocity({0, 0, 1.5f});
    bike().BackwheelieAnimation();
    EXPECT_FALSE(buttons.handBrake->isPressed);
    // With the stoppie over, the pitch needs further calls to come back to level.
    Frames(300, &VelomarkBikeController::BackwheelieAnimation);
    EXPECT_NEAR(Pitch(), 0, 0.01f);

    // Held outside a stoppie (front wheel up), the button keeps a pressed handbrake.
    bike().frontWheelIsGrounded = false;
    buttons.backWheelie->isPressed = true;
    buttons.handBrake->isPressed = true;
    bike().BackwheelieAnimation();
    // No stoppie starts here, so the call must not run the release that follows a real one.
    // Otherwise it would take the handbrake away from a player who is holding it.
    EXPECT_FALSE(bike().isDoingBackWheelie);
    EXPECT_TRUE(buttons.handBrake->isPressed);
}

TEST_F(AnimationTest, HandlebarFollowsTheSteeringAndCounterSteersUnderTheHandbrake) {
    Transform& bar = *bike().bikeReferences.BikeSteering;
    SetVelocity({0, 0, 0});
    for (int i = 0; i < 200; ++i) bike().steeringAnimation(1);
    EXPECT_NEAR(Mathf::DeltaAngle(0, bar.localEulerAngles().y), bike().bikeSettings.maxTurnAngle,
                0.01f);
    EXPECT_FLOAT_EQ(bike().currentSteerAngle, bike().bikeSettings.maxTurnAngle);
    buttons.handBrake->isPressed = true;
    // The steering input is still 1; only the handbrake differs, and the bar swings from the full
    // positive angle to the full negative one.
    for (int i = 0; i < 200; ++i) bike().steeringAnimation(1);
    EXPECT_NEAR(Mathf::DeltaAngle(0, bar.localEulerAngles().y), -bike().bikeSettings.maxTurnAngle,
                0.01f);
}

TEST_F(AnimationTest, SteeringRightLeansToNegativeRoll) {
    SetVelocity({0, 0, 40});
    for (int i = 0; i < 300; ++i) bike().leaningAnimation(1);
    // At speed 40 the lean curve is read at 0.5, and its value there scales maxLeanAngle. The
    // expected lean is thus the limit for this speed, not the overall maximum.
    const float lean =
        bike().bikeSettings.maxLeanAngle * bike().bikeCurves.LeanCurve.Evaluate(0.5f);
    EXPECT_NEAR(bike().currentLeanAngle(), -lean, 1e-3f);
    EXPECT_NEAR(Mathf::DeltaAngle(0, bike().bikeReferences.LeanTransform->localEulerAngles().z),
                -lean, 0.01f);
    // Starts from the full lean to the other side, so the 300 calls have to cover twice the angle.
    for (int i = 0; i < 300; ++i) bike().leaningAnimation(-1);
    EXPECT_NEAR(bike().currentLeanAngle(), lean, 1e-3f);
}

TEST_F(AnimationTest, WheelsSpinWithTheSpeedRightThroughAQuarterTurn) {
    Ground();
    SetVelocity({0, 0, 3});
    Transform& front = *bike().bikeReferences.FrontWheel;
    // Speed over radius is the turn rate in radians per second; times the frame time and 57.29578
    // it gives degrees per frame. With a radius of 0.3 and a frame of 0.02 s, speed 3 gives 0.2
    // rad, about 11.5 degrees.
    const float perFrame = 3 / bike().bikeGeometry.FrontWheelRadius * Time::deltaTime() * 57.29578f;
    float expected = 0;
    bike().isApplyingBrake = bike().isApplyingHandBrake = false;
    for (int i = 0; i < 40; ++i) {
        bike().tireAnimation();
        expected += perFrame;
        // Whole rotations are compared because the Euler x angle folds back past 90 degrees and
        // would hide a wheel that sticks or reverses there.
        EXPECT_LT(Quaternion::Angle(front.localRotation(),
                                    Quaternion::AngleAxis(expected, Vector3::right())),
                  0.05f)
            << "after " << expected << " degrees";
    }
    // Makes sure that the loop really went past the 90 and 270 degree marks, where an Euler-based
    // spin would go wrong.
    EXPECT_GT(expected, 300);
}

TEST_F(AnimationTest, BurnoutSpinsTheRearWheelAtTopSpeedRateWhileTheFrontStands) {
    Ground();
    // Throttle and reverse held together at a standstill make the burnout.
    buttons.accelerate->isPressed = buttons.reverse->isPressed = true;
    SetVelocity({0, 0, 0});
    ASSERT_TRUE(bike().isDoingBurnout());
    const Quaternion front = bike().bikeReferences.FrontWheel->localRotation();
    const Quaternion rear = bike().bikeReferences.RearWheel->localRotation();
    bike().tireAnimation();
    EXPECT_EQ(bike().bikeReferences.FrontWheel->localRotation(), front);
    const float rate = bike().bikeSettings.maxSpeed / bike().bikeGeometry.RearWheelRadius *
                       Time::deltaTime() * 57.29578f;
    // Quaternion::Angle returns at most 180, so the expected turn is folded the same way: 560
    // degrees leaves 200 after fmod, which reads as 160.
    const float turn = std::fmod(rate, 360.f);
    EXPECT_NEAR(Quaternion::Angle(bike().bikeReferences.RearWheel->localRotation(), rear),
                std::min(turn, 360 - turn), 0.05f);
    buttons.ReleaseAll();
}

// The rider on a bike standing on the track.
class RiderTest : public RideTest {
protected:
    // Mounting and settling happen in the constructor, so each test starts with the rider already
    // on a resting bike.
    RiderTest() {
        Mount();
        step(30);
        rider = bike().Biker->GetComponent<BikerAnimationController>();
    }
    float Gap(Transform* a, Transform* b) {
        return Vector3::Distance(a->position(), b->position());
    }
    BikerAnimationController* rider = nullptr;
};

TEST_F(RiderTest, StandingStillTheRiderTakesTheIdlePosesAndTheRigFollows) {
    step(60);
    EXPECT_LT(Gap(rider->hipTarget_rig, rider->hipIdleTarget), 0.02f);
    EXPECT_LT(Gap(rider->rightLegTarget_rig, rider->rightlegIdleTarget), 0.01f);
    EXPECT_LT(Gap(rider->leftHandTarget_rig, rider->leftHandTarget), 1e-4f);
    // After the animation pass the hips sit on their target and the hands reach the bar.
    Animator* animator = bike().Biker->GetComponent<Animator>();
    // This is the second link of the chain. The checks above compare the pose targets with the rig
    // targets; these compare the rig targets with the bones that follow them.
    EXPECT_LT(Gap(animator->GetBoneTransform(HumanBodyBones::Hips), rider->hipTarget_rig), 1e-3f);
    EXPECT_LT(Gap(animator->GetBoneTransform(HumanBodyBones::LeftHand), rider->leftHandTarget_rig),
              0.01f);
    EXPECT_LT(Gap(animator->GetBoneTransform(HumanBodyBones::RightFoot), rider->rightLegTarget_rig),
              0.01f);
}

TEST_F(RiderTest, RollingBackTheRiderWalksTheBike) {
    buttons.reverse->isPressed = true;
    // The walking pose depends on really rolling backwards, so the test waits for a speed below
    // -0.5 instead of a fixed number of frames.
    ASSERT_TRUE(RunUntil([&] { return rider->currentSpeed < -0.5f; }, 3));
    const Vector3 step0 = rider->leftlegReverseTarget->localPosition();
    step(40);
    EXPECT_LT(Gap(rider->hipTarget_rig, rider->hipReverseTarget), 0.05f);
    EXPECT_LT(Gap(rider->leftHandTarget_rig, rider->leftHandReverseTarget), 1e-4f);
    // The foot target itself moves as the rider walks, so the rig trails it. That is why the foot
    // check below allows 0.2 while the hand check allows 1e-4.
    EXPECT_NE(rider->leftlegReverseTarget->localPosition(), step0);
    // The feet use the walking poses while reversing.
    EXPECT_LT(Gap(rider->leftLegTarget_rig, rider->leftlegReverseTarget), 0.2f);
}

TEST_F(RiderTest, ATurnShiftsTheHipsAndOpensTheKnees) {
    buttons.accelerate->isPressed = true;
    ASSERT_TRUE(RunUntil([&] { return forwardSpeed() > 12; }, 5));
    // The throttle is released before the turn, so the bike leans while coasting from a speed
    // above 12.
    buttons.accelerate->isPressed = false;
    buttons.right->isPressed = true;
    step(30);
    // The lean has to be well under way, or the hip and knee checks below would test an almost
    // upright rider.
    EXPECT_LT(bike().currentLeanAngle(), -5);
    // Leaning right (negative) slides the hips right and opens both knees.
    EXPECT_GT(rider->hipPositionOffset.x, 0);
    EXPECT_LT(rider->hipPositionOffset.y, 0);
    EXPECT_GT(rider->leanLerp, 0.9f);
    EXPECT_GT(rider->rightKneeGoal.x, rider->leftKneeGoal.x + 0.44f);
}

}  // namespace motorbiketest
