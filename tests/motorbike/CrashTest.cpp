/*
 * Checks crashes and recovery, the follow cameras, and switching between bikes, all on a mounted
 * bike that has settled for 30 frames. A crash deactivates the bike, puts a rider ragdoll and a
 * bike wreck in its place and points the cameras at the ragdoll's hips; recovery removes both,
 * lifts the bike and gives the cameras back. Some tests hand made-up collisions to the activator
 * or run the bike's FixedUpdate and the camera's Update by hand, while others let the engine run
 * so that the timers count.
 */
#include "engine/animation/Animator.h"
#include "engine/physics/Collision.h"
#include "engine/ui/Button.h"
#include "game/motorbike/BikeSwitcher.h"
#include "game/motorbike/CameraController.h"
#include "game/motorbike/ResetBike.h"
#include "packages/cameras/CameraBrain.h"
#include "tests/motorbike/MotorbikeFixture.h"

namespace motorbiketest {

using game::Velomark::BikeSwitcher;
using game::Velomark::CameraController;
using game::Velomark::RagdollActivator;

class CrashTest : public RideTest {
protected:
    CrashTest() {
        Mount();
        step(30);
    }
    RagdollActivator& ragdoll() { return *bike().bikeReferences.ragdollActivator; }
    CameraController& camera() { return *bike().bikeReferences.cameraController; }

    // A hit giving the bike `speedChange`, at a point `height` above the middle of its body
    // (in the lean frame), from the side.
    Collision Hit(float speedChange, float height) {
        Transform* lean = bike().bikeReferences.LeanTransform;
        // The centre of the bounds is a world position. Moving it into the lean frame makes the
        // height run along the bike's own up axis, even when the bike is tilted.
        const Vector3 middle =
            lean->InverseTransformPoint(bike().bikeReferences.collider->bounds().center);
        Collision c;
        ContactPoint p;
        p.point = lean->TransformPoint(middle + Vector3(0.3f, height, 0));
        p.normal = Vector3::left();
        c.contacts.push_back(p);
        // Multiplying by the mass lets the cases state the hit as a change of speed, whatever the
        // bike weighs: 10.5 on a body of 200 is an impulse of 2100.
        c.impulse = Vector3::left() * (speedChange * body().mass());
        return c;
    }
};

TEST_F(CrashTest, OnlyAHardHitAboveTheMiddleThrowsTheRider) {
    // The speed limit lies between 9.5 and 10.5, and a hit exactly at the middle does not count as
    // above it. Clearing IgnoreBottomCollision lets hits from below count as well. A disabled
    // activator ignores even a hit of 50.
    struct Case {
        const char* name;
        float speedChange, height;
        bool ignoreBottom, enabled, crash;
    } cases[] = {
        {"side hit of 10.5", 10.5f, 0.2f, true, true, true},
        {"side hit of 9.5", 9.5f, 0.2f, true, true, false},
        {"hard hit from below", 50, -0.2f, true, true, false},
        {"hard hit at the middle", 50, 0, true, true, false},
        {"from below when bottoms count", 50, -0.2f, false, true, true},
        {"while parked", 50, 0.2f, true, false, false},
    };
    for (const Case& c : cases) {
        ragdoll().IgnoreBottomCollision = c.ignoreBottom;
        ragdoll().SetEnabled(c.enabled);
        // The handler is called directly, so the physics engine filters nothing and the handler
        // itself has to honour the disabled state.
        ragdoll().OnCollisionEnter(Hit(c.speedChange, c.height));
        EXPECT_EQ(ragdoll().crashInProgress(), c.crash) << c.name;
        // Puts the bike back after each case, crashed or not, so that the next one starts with no
        // crash in progress.
        ragdoll().ReEnableBike();
        ragdoll().SetEnabled(true);
        step(1);
    }
}

TEST_F(CrashTest, CrashSwapsTheBikeForRagdollsAndRecoversLiftedThreeSecondsLater) {
    int crashes = 0, recoveries = 0;
    ragdoll().onRagdollActivated.AddListener([&] { ++crashes; });
    ragdoll().onBikeReEnabled.AddListener([&] { ++recoveries; });
    body().SetVelocity({2, 0, 9});
    // A frozen-rotation body reports no spin; the ragdolls get what the bike has.
    const Vector3 spin = body().angularVelocity();
    Transform* lean = bike().bikeReferences.LeanTransform;
    // These positions are copied before the crash: the first is where the ragdoll must appear, the
    // second is the height from which the lift is measured.
    const Vector3 leanPosition = lean->position();
    const Vector3 site = bike().transform()->position();
    Animator* rider = ragdoll().characterAnimator;

    ragdoll().ForceActivateRagdoll();
    // The second call comes while the crash is in progress and must do nothing; otherwise there
    // would be a second event and a second pair of ragdolls.
    ragdoll().ForceActivateRagdoll();
    EXPECT_EQ(crashes, 1);
    EXPECT_FALSE(bike().gameObject()->activeSelf());
    GameObject* riderRagdoll = ragdoll().characterRagdollInstance();
    GameObject* wreck = ragdoll().bikeWreckInstance();
    ASSERT_NE(riderRagdoll, nullptr);
    ASSERT_NE(wreck, nullptr);
    EXPECT_EQ(riderRagdoll->transform()->position(), leanPosition);

    // The ragdoll starts in the riding pose, moving with the bike.
    auto* ragdollAnimator = riderRagdoll->GetComponent<Animator>();
    for (auto bone :
         {HumanBodyBones::Hips, HumanBodyBones::LeftLowerLeg, HumanBodyBones::RightHand})
        EXPECT_LT(Quaternion::Angle(ragdollAnimator->GetBoneTransform(bone)->rotation(),
                                    rider->GetBoneTransform(bone)->rotation()),
                  0.01f);
    for (GameObject* instance : {riderRagdoll, wreck})
        for (Rigidbody* rb : instance->GetComponentsInChildren<Rigidbody>(true)) {
            EXPECT_EQ(rb->velocity(), Vector3(2, 0, 9));
            EXPECT_EQ(rb->angularVelocity(), spin);
        }
    // The camera follows the ragdoll's hips.
    Transform* hips = ragdollAnimator->GetBoneTransform(HumanBodyBones::Hips);
    for (const auto& cam : camera().cameras) {
        EXPECT_EQ(cam->Follow.get(), hips);
        EXPECT_EQ(cam->LookAt.get(), hips);
    }

    // The checks bracket the delay: still crashed after 2.9 s, recovered within the next 0.15 s.
    advance(2.9);
    EXPECT_TRUE(ragdoll().crashInProgress());
    ASSERT_TRUE(RunUntil([&] { return !ragdoll().crashInProgress(); }, 0.15));
    EXPECT_EQ(recoveries, 1);
    EXPECT_TRUE(bike().gameObject()->activeSelf());
    EXPECT_NEAR(bike().transform()->position().y, site.y + 3, 0.01f);
    EXPECT_EQ(bike().transform()->rotation(), Quaternion::identity());
    EXPECT_EQ(ragdoll().characterRagdollInstance(), nullptr);
    EXPECT_EQ(ragdoll().bikeWreckInstance(), nullptr);
    EXPECT_TRUE(bike().canAccelerate);
    // The cameras go back to the bike's Rotator. If they kept the hips, they would follow a
    // transform that has been removed.
    for (const auto& cam : camera().cameras)
        EXPECT_EQ(cam->Follow.get(), bike().bikeReferences.Rotator.get());
}

TEST_F(CrashTest, AnEarlyRecoveryIsNotLiftedLaterNorEndsTheNextCrash) {
    ragdoll().ForceActivateRagdoll();
    // Counting from the first crash, the reset comes at 1 s and the second crash at 1.5 s. The
    // wait of 1.6 s ends at 3.1 s, past the first crash's three seconds. The second crash is due
    // to end at 4.5 s, within the last wait.
    advance(1);
    ragdoll().ResetBike();
    EXPECT_FALSE(ragdoll().crashInProgress());
    advance(0.5);
    ragdoll().ForceActivateRagdoll();
    const Vector3 site = bike().transform()->position();
    // The first crash's three seconds pass: the second crash goes on, nothing is lifted.
    advance(1.6);
    EXPECT_TRUE(ragdoll().crashInProgress());
    EXPECT_EQ(bike().transform()->position(), site);
    ASSERT_TRUE(RunUntil([&] { return !ragdoll().crashInProgress(); }, 1.5));
    EXPECT_NEAR(bike().transform()->position().y, site.y + 3, 0.01f);
}

TEST_F(CrashTest, HardLandingsOnTheWheelsNeverCrash) {
    for (float drop : {2.f, 6.f, 12.f}) {
        bike().transform()->SetPosition({0, drop, 30});
        bike().bikeReferences.Rotator->SetRotation(Quaternion::identity());
        body().SetVelocity({0, -15, 5});
        ASSERT_TRUE(RunUntil([&] { return bike().bikeIsGrounded; }, 3)) << drop;
        // The extra frames carry the test through the whole landing and not just the first touch,
        // since a later impact could still throw the rider.
        step(25);
        EXPECT_FALSE(ragdoll().crashInProgress()) << drop;
    }
}

TEST_F(CrashTest, CameraShakesAboveFiftyAndFullyAtTopSpeed) {
    CameraController& cam = camera();
    EXPECT_EQ(cam.gameObject()->name(), "CameraController_SuperDuke");
    // The camera is a root object and not a child of the bike, so it stays active when a crash
    // deactivates the bike.
    EXPECT_EQ(cam.transform()->parent(), nullptr);
    auto* noise = cam.activeCamera()->noise();
    bike().transform()->SetPosition({0, 50, 0});
    // The share rises evenly from 0 at 50 to 1 at 80 and is capped there: 65 gives 15 / 30 = 0.5,
    // so the amplitude is 0.6 and the frequency gain 1.
    struct Case {
        float speed;
        float share;
    } cases[] = {{40, 0}, {50, 0}, {65, 0.5f}, {80, 1}, {120, 1}};
    for (const Case& c : cases) {
        body().SetVelocity({0, 0, c.speed});
        // The bike's update has to run before the camera's, so that the camera works with the
        // velocity just set and not the previous case's.
        bike().FixedUpdate();
        cam.Update();
        EXPECT_EQ(cam.isShaking(), c.share > 0) << c.speed;
        EXPECT_NEAR(noise->m_AmplitudeGain, 1.2f * c.share, 1e-5f) << c.speed;
        EXPECT_NEAR(noise->m_FrequencyGain, 2 * c.share, 1e-5f) << c.speed;
        EXPECT_EQ(cam.WindEffect->activeSelf(), c.share > 0) << c.speed;
        EXPECT_EQ(cam.LeftParticle->isPlaying(), c.share > 0) << c.speed;
    }
    // A parked bike does not shake its camera.
    bike().SetEnabled(false);
    cam.Update();
    EXPECT_FALSE(cam.isShaking());
}

TEST_F(CrashTest, FieldOfViewWidensWithSpeedAndTheBrainShowsIt) {
    Transform* bikeCam = content::BuildBikeCamera();
    bike().transform()->SetPosition({0, 50, 0});
    body().SetVelocity({0, 0, 40});
    // The field of view is smoothed, so it needs repeated rounds to arrive at the value for speed
    // 40.
    for (int i = 0; i < 100; ++i) {
        bike().FixedUpdate();
        camera().Update();
    }
    EXPECT_NEAR(camera().smoothFOV(), 70, 0.01f);
    step(1);
    // The step moves the bike and the smoothing on once more, so the shown value is compared with
    // a wider tolerance.
    EXPECT_NEAR(bikeCam->GetComponent<Camera>()->fieldOfView, camera().smoothFOV(), 0.5f);
    EXPECT_EQ(bikeCam->GetComponent<packages::CameraBrain>()->ActiveVirtualCamera(),
              camera().activeCamera());
}

TEST_F(CrashTest, SwitchCameraCyclesTheSetUps) {
    CameraController& cam = camera();
    ASSERT_EQ(cam.cameras.size(), 2u);
    cam.SwitchCamera();
    EXPECT_EQ(cam.currentCameraIndex, 1);
    EXPECT_FALSE(cam.cameras[0]->gameObject()->activeSelf());
    EXPECT_TRUE(cam.cameras[1]->gameObject()->activeSelf());
    // With two set-ups the second switch wraps from index 1 back to 0.
    cam.SwitchCamera();
    EXPECT_EQ(cam.currentCameraIndex, 0);
    EXPECT_TRUE(cam.cameras[0]->gameObject()->activeSelf());
}

TEST_F(CrashTest, SwitcherKeepsOneBikeAndTheResetButtonsActOnIt) {
    GameObject* go = GameObject::Create("BikeSwitcher");
    auto* switcher = go->AddComponent<BikeSwitcher>();
    switcher->bikes = {scene.bikes[0], scene.bikes[1]};
    switcher->nextBikeButton = GameObject::Create("Next", go->transform())->AddComponent<Button>();
    switcher->previousBikeButton =
        GameObject::Create("Previous", go->transform())->AddComponent<Button>();
    auto* reset = go->AddComponent<game::Velomark::ResetBike>();
    reset->bikeSwitcher = switcher;
    reset->resetBikeButton = GameObject::Create("Reset", go->transform())->AddComponent<Button>();
    reset->UnRagdollBikeButton =
        GameObject::Create("UnRagdoll", go->transform())->AddComponent<Button>();
    // The bikes, buttons and labels of both components are filled in before this first step. After
    // it the switcher has chosen the first bike and hidden the other one together with its camera.
    step(1);

    EXPECT_EQ(switcher->GetCurrentBike(), &bike(0));
    EXPECT_TRUE(bike(0).gameObject()->activeSelf());
    EXPECT_FALSE(bike(1).gameObject()->activeSelf());
    EXPECT_FALSE(bike(1).bikeReferences.cameraController->gameObject()->activeSelf());

    // Going back from the first bike wraps round to the last, and the next click wraps forward to
    // the first again.
    switcher->previousBikeButton->Click();
    EXPECT_EQ(switcher->GetCurrentBike(), &bike(1));
    EXPECT_FALSE(bike(0).gameObject()->activeSelf());
    EXPECT_TRUE(bike(1).bikeReferences.cameraController->gameObject()->activeSelf());
    EXPECT_EQ(bike(1).bikeReferences.cameraController->gameObject()->name(),
              "CameraController_HayaBusa");
    switcher->nextBikeButton->Click();
    EXPECT_EQ(switcher->GetCurrentBike(), &bike(0));

    ragdoll().ForceActivateRagdoll();
    // This button ends the crash at once, without waiting for the three seconds.
    reset->UnRagdollBikeButton->Click();
    EXPECT_FALSE(ragdoll().crashInProgress());

    // Position, rotation and velocity all start away from zero, so that each check below proves
    // the button reset that value.
    bike().transform()->SetPosition({3, 1, 4});
    bike().bikeReferences.Rotator->SetRotation(Quaternion::Euler(0, 90, 20));
    body().SetVelocity({1, 2, 3});
    reset->resetBikeButton->Click();
    EXPECT_EQ(bike().transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(bike().bikeReferences.Rotator->localRotation(), Quaternion::identity());
    EXPECT_EQ(body().velocity(), Vector3::zero());

    // With an empty list there is no current bike, and the reset button must accept the click
    // without one.
    switcher->bikes.clear();
    EXPECT_EQ(switcher->GetCurrentBike(), nullptr);
    reset->resetBikeButton->Click();
}

}  // namespace motorbiketest
