/*
 * Checks how a rigidbody turns forces, velocity writes, drag, constraints and transform changes
 * into motion. The tests create objects with the fixture's helpers, set up the body, run a known
 * number of 0.02 s steps and compare speed or pose with values worked out by hand. Pushes that
 * must repeat on every step come from a small component, and two parameterised suites cover the
 * force modes and the frozen axes. Tests that need undisturbed motion create the body with gravity
 * off, so that only the tested influence acts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

// Applies one push per fixed step for a number of steps.
class Pusher : public Component {
public:
    Vector3 amount;
    ForceMode mode = ForceMode::Force;
    int stepsLeft = 0;
    // Runs once per fixed step and counts down before pushing, so stepsLeft = 50 gives exactly 50
    // pushes and zero or less gives none.
    void FixedUpdate() override {
        if (stepsLeft <= 0) return;
        --stepsLeft;
        GetComponent<Rigidbody>()->AddForce(amount, mode);
    }
};

// One row of the force mode table. The expected speed follows from the mode: a Force of 10 on 2 kg
// over 50 steps of 0.02 s gives 10 * 1 / 2 = 5, an Acceleration of 3 over the same time gives 3
// whatever the mass.
struct PushCase {
    const char* name;
    ForceMode mode;
    float amount;
    float mass;
    int steps;  // fixed steps with a push
    float expectedSpeed;
};

class PushTest : public PhysicsTest, public testing::WithParamInterface<PushCase> {};

TEST_P(PushTest, GivesTheExpectedSpeed) {
    const PushCase& c = GetParam();
    GameObject* go = Object("body", {0, 0, 0});
    Sphere(go, 0.5f);
    Rigidbody* rb = Body(go, c.mass, false);
    rb->SetAngularDrag(0);
    auto* p = go->AddComponent<Pusher>();
    p->amount = {c.amount, 0, 0};
    p->mode = c.mode;
    p->stepsLeft = c.steps;
    // Ten steps more than the longest push, so the speed must also hold once the pushing has
    // ended.
    stepPhysics(60);
    EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 0, 1e-6f);
}

// A force held for 1 s (50 steps) equals the impulse of the same size; accelerations and
// velocity changes ignore the mass.
INSTANTIATE_TEST_SUITE_P(Cases, PushTest,
                         testing::Values(PushCase{"ForceForOneSecond", ForceMode::Force, 10, 2, 50, 5},
                                         PushCase{"MatchingImpulse", ForceMode::Impulse, 10, 2, 1, 5},
                                         PushCase{"AccelerationLightBody", ForceMode::Acceleration, 3, 1, 50, 3},
                                         PushCase{"AccelerationHeavyBody", ForceMode::Acceleration, 3, 40, 50, 3},
                                         PushCase{"VelocityChangeLightBody", ForceMode::VelocityChange, 4, 1, 1, 4},
                                         PushCase{"VelocityChangeHeavyBody", ForceMode::VelocityChange, 4, 90, 1, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, VelocityWritesActAtOnceEvenBeforeTheFirstStep) {
    GameObject* go = Object("body", {0, 0, 0});
    Sphere(go, 0.5f);
    Rigidbody* rb = Body(go, 1, false);
    rb->SetVelocity({1, 2, 3});
    EXPECT_EQ(rb->velocity(), (Vector3{1, 2, 3}));
    rb->AddForce({0, 0, 3}, ForceMode::Impulse);
    // The impulse of 3 on 1 kg adds 3 to z at once and leaves the other components of the earlier
    // write alone.
    EXPECT_EQ(rb->velocity(), (Vector3{1, 2, 6}));
    stepPhysics(1);
    // The step moves the body with the velocity it already has: 6 m/s for 0.02 s is 0.12 m.
    EXPECT_NEAR(go->transform()->position().z, 6 * 0.02f, 1e-5f);
}

TEST_F(PhysicsTest, FallsUnderGravityAndStopsOnTheGround) {
    Ground();
    GameObject* go = Object("box", {0, 3, 0});
    Box(go, {1, 1, 1});
    Rigidbody* rb = Body(go);
    stepPhysics(1);
    // One step of gravity changes the speed by 9.81 * 0.02, about 0.196 m/s.
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.02f, 1e-5f);
    // The box has 2.5 m to fall, which takes about 0.7 s. The 3 s run leaves the rest of the time
    // for it to settle.
    stepPhysics(150);
    EXPECT_NEAR(go->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(rb->velocity().magnitude(), 0, 0.05f);
}

TEST_F(PhysicsTest, DragFiftyNearlyStopsABodyWithinAFewSteps) {
    GameObject* go = Object("body", {0, 0, 0});
    Sphere(go, 0.5f);
    Rigidbody* rb = Body(go, 1, false);
    rb->SetDrag(50);
    rb->SetVelocity({10, 0, 0});
    stepPhysics(1);
    EXPECT_NEAR(rb->velocity().x, 5, 1e-4f);  // 10 / (1 + 50 * 0.02)
    stepPhysics(9);
    // Each step halves the speed, so ten steps leave 10 / 1024, just under 0.01. Dividing by 1 +
    // drag * step keeps the sign; subtracting drag * step * speed would stop the body dead in the
    // first step.
    EXPECT_LT(rb->velocity().x, 0.01f);
    EXPECT_GT(rb->velocity().x, 0);
}

TEST_F(PhysicsTest, AngularDragAndMaxAngularVelocityLimitTheSpin) {
    GameObject* go = Object("body", {0, 0, 0});
    Sphere(go, 0.5f);
    Rigidbody* rb = Body(go, 1, false);
    rb->SetAngularVelocity({0, 100, 0});
    // The limit is applied when the velocity is written: 100 is cut to the default of 7 before any
    // step has run.
    EXPECT_NEAR(rb->angularVelocity().y, 7, 1e-4f);
    // The limit has to be raised before the next write, or 20 would be cut to 7 as well.
    rb->SetMaxAngularVelocity(50);
    rb->SetAngularDrag(0);
    rb->SetAngularVelocity({0, 20, 0});
    stepPhysics(5);
    EXPECT_NEAR(rb->angularVelocity().y, 20, 1e-3f);
    // Five steps are 0.1 s, so 20 rad/s turns the body by 2 rad, about 114.6 degrees.
    EXPECT_NEAR(go->transform()->eulerAngles().y, 20 * 0.1f * 57.29578f, 0.05f);
}

struct FreezeCase {
    const char* name;
    RigidbodyConstraints constraints;
    Vector3 slope;         // Euler angles of the ground
    Vector3 hitVelocity;   // of a ball thrown at the body, zero for none
};

class FreezeTest : public PhysicsTest, public testing::WithParamInterface<FreezeCase> {};

// Holds a box in the air above the ground, lets gravity and perhaps a thrown ball act on it for
// 120 steps, and compares the pose with the one at the start. Which checks run depends on the
// constraints of the case.
TEST_P(FreezeTest, FrozenAxesHoldUnderGravityAndContact) {
    const FreezeCase& c = GetParam();
    GameObject* ground = Ground();
    ground->transform()->SetEulerAngles(c.slope);
    GameObject* go = Object("box", {0, 1.5f, 0});
    Box(go, {1, 1, 1});
    Rigidbody* rb = Body(go, 1);
    rb->SetConstraints(c.constraints);
    if (c.hitVelocity != Vector3::zero()) {
        // The ball starts 2 m back along its own path, so it flies at the box's starting point. At
        // 6 m/s it covers the 1.2 m gap between the surfaces in 0.2 s, long before the run ends.
        GameObject* ball = Object("ball", Vector3{0, 1.5f, 0} - c.hitVelocity.normalized() * 2.f);
        Sphere(ball, 0.3f);
        Body(ball, 5, false)->SetVelocity(c.hitVelocity);
    }
    const Vector3 p0 = go->transform()->position();
    const Quaternion q0 = go->transform()->rotation();
    stepPhysics(120);
    const Vector3 p = go->transform()->position();
    const Quaternion q = go->transform()->rotation();
    // True only if every bit of the given flag is set, so a case that froze a single rotation axis
    // would not count as FreezeRotation.
    auto frozen = [&](RigidbodyConstraints axis) { return HasAll(c.constraints, axis); };
    // Frozen positions are compared exactly, because a frozen axis must not drift even by
    // rounding. The rotation check below allows a tiny angle, as it is computed from two
    // quaternions.
    if (frozen(RigidbodyConstraints::FreezePositionX)) {
        EXPECT_EQ(p.x, p0.x);
    }
    if (frozen(RigidbodyConstraints::FreezePositionY)) {
        EXPECT_EQ(p.y, p0.y);
    } else {
        // Shows that the box was really free to move, so that the other checks don't pass merely
        // because nothing happened.
        EXPECT_LT(p.y, p0.y - 0.1f) << "gravity still acts";
    }
    if (frozen(RigidbodyConstraints::FreezePositionZ)) {
        EXPECT_EQ(p.z, p0.z);
    }
    if (frozen(RigidbodyConstraints::FreezeRotation)) {
        EXPECT_LT(Quaternion::Angle(q, q0), 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FreezeTest,
    testing::Values(FreezeCase{"PositionYUnderGravity", RigidbodyConstraints::FreezePositionY, {}, {}},
                    FreezeCase{"RotationOnASlope", RigidbodyConstraints::FreezeRotation, {0, 0, 25}, {}},
                    FreezeCase{"HorizontalPositionWhenHit",
                               RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ,
                               {},
                               {6, 0, 3}},
                    FreezeCase{"AllWhenHit", RigidbodyConstraints::FreezeAll, {}, {6, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ClearingAConstraintReleasesTheAxis) {
    GameObject* go = Object("box", {0, 5, 0});
    Box(go, {1, 1, 1});
    Rigidbody* rb = Body(go);
    rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX);
    stepPhysics(10);
    EXPECT_EQ(go->transform()->position().y, 5.f);
    // Clears only the position bit. The rotation bit set with it must survive, which the next line
    // confirms.
    rb->SetConstraints(rb->constraints() & ~RigidbodyConstraints::FreezePositionY);
    EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezeRotationX);
    stepPhysics(10);
    EXPECT_LT(go->transform()->position().y, 5.f);
}

TEST_F(PhysicsTest, KinematicMovePositionPushesDynamicBodies) {
    GameObject* pusher = Object("pusher", {-2, 0.5f, 0});
    Box(pusher, {1, 1, 1});
    Rigidbody* k = Body(pusher);
    k->SetIsKinematic(true);
    GameObject* crate = Object("crate", {0, 0.5f, 0});
    Box(crate, {1, 1, 1});
    Body(crate, 1, false);
    for (int i = 1; i <= 50; ++i) {
        // The target advances 0.05 m a step, so a new one is needed before each step. From -2 it
        // ends at -2 + 50 * 0.05 = 0.5.
        k->MovePosition({-2 + 0.05f * static_cast<float>(i), 0.5f, 0});
        stepPhysics(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 0.5f, 1e-5f);
    // With both boxes 1 m wide, a pusher at 0.5 leaves the crate's centre no room below 1.5. The
    // bound of 1.4 allows for slight overlap.
    EXPECT_GT(crate->transform()->position().x, 1.4f);
    // A kinematic body reports the speed of its moves: 0.05 m in 0.02 s is 2.5 m/s.
    EXPECT_NEAR(k->velocity().x, 2.5f, 1e-3f);
}

TEST_F(PhysicsTest, WritingTheTransformTeleportsAndKeepsTheVelocity) {
    GameObject* go = Object("body", {0, 0, 0});
    Sphere(go, 0.5f);
    Rigidbody* rb = Body(go, 1, false);
    rb->SetVelocity({1, 0, 0});
    stepPhysics(5);
    go->transform()->SetPosition({100, 0, 0});
    stepPhysics(1);
    // The step starts from the written position and adds 1 m/s * 0.02 s. The jump of about 100 m
    // must not show up as speed.
    EXPECT_NEAR(go->transform()->position().x, 100.02f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-6f);
}

TEST_F(PhysicsTest, ChildCollidersFormOneCompoundBody) {
    // Two unit boxes 2 m apart under one body: the centre of mass sits between them, and
    // the body rests on both.
    Ground();
    GameObject* car = Object("car", {0, 2, 0});
    Rigidbody* rb = Body(car, 10);
    for (float x : {-1.f, 1.f}) {
        GameObject* part = Object(x < 0 ? "left" : "right", {x, 2, 0}, car->transform());
        Box(part, {1, 1, 1});
    }
    // The parts are attached after the body was made, so mass properties are read only once a step
    // has run with both in place.
    stepPhysics(1);
    EXPECT_NEAR(rb->centerOfMass().x, 0, 1e-6f);
    EXPECT_NEAR(rb->centerOfMass().y, 0, 1e-6f);
    // Inertia about y of two unit cubes of 5 kg at +-1 m: 2 * (5/6 + 5).
    EXPECT_NEAR(rb->inertiaTensor().y, 2 * (5.f / 6.f + 5.f), 1e-3f);
    stepPhysics(100);
    EXPECT_NEAR(car->transform()->position().y, 0.5f, 0.02f);
    EXPECT_LT(Quaternion::Angle(car->transform()->rotation(), Quaternion::identity()), 0.5f);
    EXPECT_EQ(world().objectCount(), 2);  // ground and the compound
}

TEST_F(PhysicsTest, AColliderMovedToAnotherBodyCarriesThatBody) {
    // The box starts on a floating body; moved under a falling body without a collider of
    // its own, it is what that body lands on, and the floating one keeps nothing.
    Ground();
    GameObject* floating = Object("floating", {0, 5, 0});
    Body(floating, 1, false);
    GameObject* part = Object("part", {0, 5, 0}, floating->transform());
    Box(part, {1, 1, 1});
    GameObject* falling = Object("falling", {10, 5, 0});
    Body(falling, 1, true);
    stepPhysics(5);
    EXPECT_EQ(world().objectCount(), 3);  // ground, the floating body and the empty one

    part->transform()->SetParent(falling->transform(), false);
    // Puts the box at the falling body's centre whatever local offset it had before, so the body
    // comes to rest at half the box's height.
    part->transform()->SetLocalPosition(Vector3::zero());
    stepPhysics(150);
    EXPECT_NEAR(falling->transform()->position().y, 0.5f, 0.02f) << "rests on the box it now carries";
    EXPECT_NEAR(part->transform()->position().x, 10, 1e-3f);
    EXPECT_NEAR(floating->transform()->position().y, 5, 1e-4f);
    RaycastHit hit;
    // The ray is 8 m long and ends at y = 2. It passes the floating body's place at y = 5 but
    // stops above the ground, so a hit could only be a leftover collider.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 8)) << "nothing left at the floating body";
}

TEST_F(PhysicsTest, OffCentreCentreOfMassTipsTheBodyOver) {
    Ground();
    GameObject* go = Object("pole", {0, 1, 0});
    Box(go, {0.2f, 2, 0.2f});
    Rigidbody* rb = Body(go);
    // The pole's base reaches just 0.1 m to each side, so a centre of mass 0.3 m off lies outside
    // it and gravity turns the pole over.
    rb->SetCenterOfMass({0.3f, 0.5f, 0});
    EXPECT_EQ(rb->worldCenterOfMass(), (Vector3{0.3f, 1.5f, 0}));
    stepPhysics(150);
    EXPECT_GT(Quaternion::Angle(go->transform()->rotation(), Quaternion::identity()), 60.f);
}

TEST_F(PhysicsTest, AddForceAtPositionSpinsAndPointVelocityFollows) {
    GameObject* go = Object("body", {0, 0, 0});
    Box(go, {1, 1, 1});
    Rigidbody* rb = Body(go, 1, false);
    rb->SetAngularDrag(0);
    // The arm (1, 0, 0) crossed with the impulse (0, 0, 1) gives (0, -1, 0), hence a spin about
    // -y. The resulting 6 rad/s stays below the default limit of 7.
    rb->AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
    stepPhysics(1);
    EXPECT_NEAR(rb->velocity().z, 1, 1e-5f);
    // A unit cube of 1 kg has inertia 1/6: the impulse arm of 1 m gives 6 rad/s about -y.
    EXPECT_NEAR(rb->angularVelocity().y, -6, 1e-3f);
    // 1 m ahead of the centre the spin adds (-6, 0, 0) to the forward motion.
    const Vector3 v = rb->GetPointVelocity(rb->worldCenterOfMass() + Vector3{0, 0, 1});
    EXPECT_NEAR(v.x, -6, 1e-3f);
    EXPECT_NEAR(v.z, 1, 1e-5f);
}

TEST_F(PhysicsTest, SleepAndWakeUp) {
    GameObject* go = Object("body", {0, 0, 0});
    Sphere(go, 0.5f);
    Rigidbody* rb = Body(go, 1, false);
    rb->SetVelocity({1, 0, 0});
    stepPhysics(1);
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    // Sleeping drops the velocity, so the body does not resume its old motion when the force wakes
    // it.
    EXPECT_EQ(rb->velocity(), Vector3::zero());
    const Vector3 p = go->transform()->position();
    stepPhysics(5);
    // Compared exactly, since a sleeping body must not be moved at all.
    EXPECT_EQ(go->transform()->position(), p);
    rb->AddForce({0, 5, 0}, ForceMode::VelocityChange);
    EXPECT_FALSE(rb->IsSleeping());
    stepPhysics(1);
    EXPECT_GT(go->transform()->position().y, p.y);
}

TEST_F(PhysicsTest, SwitchingKinematicAtRunTime) {
    GameObject* go = Object("body", {0, 5, 0});
    Sphere(go, 0.5f);
    Rigidbody* rb = Body(go);
    rb->SetIsKinematic(true);
    stepPhysics(10);
    // Gravity is on for this body, so the unchanged height is due to the kinematic flag alone.
    EXPECT_EQ(go->transform()->position().y, 5.f);
    rb->SetIsKinematic(false);
    stepPhysics(10);
    EXPECT_LT(go->transform()->position().y, 5.f);
}

}  // namespace
}  // namespace physicstest
