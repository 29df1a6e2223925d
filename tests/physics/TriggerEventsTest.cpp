/*
 * Checks when trigger messages start, repeat and end, including when objects are switched off,
 * destroyed, resized or asleep. Recorders write each message to a shared journal with its step
 * number, and the tests compare those lines exactly, so both the creation order of the objects and
 * the number of steps already run matter. The crossing suite works out the enter and exit steps
 * from the mover's path. The lifetime suite starts every test from a ball already inside a zone,
 * two steps in, with an empty journal.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/Behaviour.h"

namespace physicstest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Switched off, it waits for a contact to switch itself on.
class WakesOnContact : public Behaviour {
public:
    int contacts = 0;
    int updates = 0;
    // Called even while the component is disabled, which is what lets it enable itself from here.
    void OnTriggerEnter(Collider*) override {
        ++contacts;
        SetEnabled(true);
    }
    void Update() override { ++updates; }
};

// Moves a kinematic body by MovePosition at a constant speed.
class Conveyor : public Component {
public:
    Vector3 velocity;
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody>();
        // In the fixed step deltaTime is the step length, so 5 m/s asks for a target 0.1 m further
        // on. The new target builds on the body's current position, so the moves add up.
        rb->MovePosition(rb->position() + velocity * Time::deltaTime());
    }
};

struct CrossingCase {
    const char* name;
    bool moverIsTrigger;  // otherwise the zone is the trigger
    bool kinematicMover;
    // First step with an overlap and first step without one. For the dynamic mover, -2 + 0.1 * 13
    // = -0.7 is the first position inside 0.75, giving step 14, and -2 + 0.1 * 28 = 0.8 the first
    // beyond it, giving step 29. The kinematic mover is one step ahead.
    int enterStep, exitStep;
};

// A mover of radius 0.25 starts at x = -2 and travels +x at 5 m/s (0.1 m a step) through a
// zone 1 m wide at the origin; they overlap while |x| < 0.75. Contacts use the pose a step
// starts from: a dynamic mover is at -2 + 0.1 (k - 1) in step k, a kinematic one moved by
// MovePosition in FixedUpdate already stands at -2 + 0.1 k.
class TriggerCrossingTest : public PhysicsTest, public testing::WithParamInterface<CrossingCase> {};

TEST_P(TriggerCrossingTest, EntersStaysEveryStepAndExitsAtTheExpectedSteps) {
    const CrossingCase& c = GetParam();
    GameObject* zone = Object("zone", {0, 0, 0});
    // Exactly one of the two colliders is a trigger: the zone gets the flag when the mover does
    // not.
    Box(zone, {1, 1, 1}, !c.moverIsTrigger);
    Record(zone, "zone");
    GameObject* mover = Object("mover", {-2, 0, 0});
    Sphere(mover, 0.25f, c.moverIsTrigger);
    Rigidbody* rb = Body(mover, 1, false);
    if (c.kinematicMover) {
        rb->SetIsKinematic(true);
        mover->AddComponent<Conveyor>()->velocity = {5, 0, 0};
    } else {
        rb->SetVelocity({5, 0, 0});
    }
    Record(mover, "mover");

    // Runs past the latest exit at step 29, so a late or repeated message would also be caught.
    stepPhysics(40);

    const auto enters = journal.Filter("TriggerEnter");
    const auto exits = journal.Filter("TriggerExit");
    const std::string at = "@" + std::to_string(c.enterStep);
    const std::string out = "@" + std::to_string(c.exitStep);
    EXPECT_THAT(enters, ElementsAre("zone.TriggerEnter(mover)" + at, "mover.TriggerEnter(zone)" + at));
    EXPECT_THAT(exits, ElementsAre("zone.TriggerExit(mover)" + out, "mover.TriggerExit(zone)" + out));
    const auto stays = journal.Filter("zone.TriggerStay");
    // The enter and exit steps send no stay, so 14 and 29 leave 14 stays. A wrong count ends the
    // test here, because the loop below indexes by step.
    ASSERT_EQ(stays.size(), static_cast<std::size_t>(c.exitStep - c.enterStep - 1));
    for (int k = c.enterStep + 1; k < c.exitStep; ++k)
        EXPECT_EQ(stays[static_cast<std::size_t>(k - c.enterStep - 1)], "zone.TriggerStay(mover)@" + std::to_string(k));
    EXPECT_THAT(journal.Filter("Collision"), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, TriggerCrossingTest,
                         testing::Values(CrossingCase{"DynamicThroughStaticTrigger", false, false, 14, 29},
                                         CrossingCase{"DynamicTriggerThroughStaticSolid", true, false, 14, 29},
                                         CrossingCase{"KinematicTriggerThroughStaticSolid", true, true, 13, 28},
                                         CrossingCase{"KinematicThroughStaticTrigger", false, true, 13, 28}),
                         [](const auto& info) { return std::string(info.param.name); });

// The boxes overlap, with centres 0.2 m apart, but neither has a rigidbody, and a pair without one
// sends no messages even if one side is a trigger.
TEST_F(PhysicsTest, StaticTriggerAndStaticColliderSendNothing) {
    Box(Object("zone", {0, 0, 0}), {1, 1, 1}, true);
    Record(GameObject::Find("zone"), "zone");
    GameObject* wall = Object("wall", {0.2f, 0, 0});
    Box(wall, {1, 1, 1});
    Record(wall, "wall");
    stepPhysics(5);
    EXPECT_THAT(journal.lines, IsEmpty());
}

class TriggerLifetimeTest : public PhysicsTest {
protected:
    // A ball at rest inside a static trigger zone.
    void SetUp() override {
        zone = Object("zone", {0, 0, 0});
        Box(zone, {2, 2, 2}, true);
        Record(zone, "zone");
        ball = Object("ball", {0, 0, 0});
        Sphere(ball, 0.25f);
        rb = Body(ball, 1, false);
        ballRecorder = Record(ball, "ball");
        stepPhysics(2);
        ASSERT_THAT(journal.Filter("Enter"), ElementsAre("zone.TriggerEnter(ball)@1", "ball.TriggerEnter(zone)@1"));
        // Enter messages are dropped here, so each test sees only what it causes itself. Its first
        // own step is number 3.
        journal.lines.clear();
    }
    GameObject* zone = nullptr;
    GameObject* ball = nullptr;
    Rigidbody* rb = nullptr;
    Recorder* ballRecorder = nullptr;
};

TEST_F(TriggerLifetimeTest, DeactivationSendsNoExitAndReactivationEntersAgain) {
    ball->SetActive(false);
    stepPhysics(3);
    EXPECT_THAT(journal.lines, IsEmpty());
    ball->SetActive(true);
    stepPhysics(1);
    // Two steps from the setup and three while inactive make this step 6. The old pair was
    // forgotten, so the contact counts as new.
    EXPECT_THAT(journal.lines, ElementsAre("zone.TriggerEnter(ball)@6", "ball.TriggerEnter(zone)@6"));
}

TEST_F(TriggerLifetimeTest, ADisabledBehaviourHearsTheContactAndCanSwitchItselfOn) {
    ball->SetActive(false);
    // The ball is already in the zone, so the component needs a fresh enter. It is added and
    // disabled while the ball is inactive, and reactivation then brings that enter.
    auto* waker = ball->AddComponent<WakesOnContact>();
    waker->SetEnabled(false);
    stepPhysics(2);
    ball->SetActive(true);
    EXPECT_EQ(waker->updates, 0);
    stepPhysics(3);
    EXPECT_EQ(waker->contacts, 1);
    EXPECT_TRUE(waker->enabled());
    // The first of the three steps enables it before that frame's update, so all three frames
    // count.
    EXPECT_EQ(waker->updates, 3) << "enabled in the fixed step, it updates in that same frame";
}

TEST_F(TriggerLifetimeTest, DeactivatingAndReactivatingBetweenStepsEntersAgain) {
    ball->SetActive(false);
    ball->SetActive(true);
    stepPhysics(1);
    // No step ran while the ball was inactive, yet the pair is still dropped: step 3 brings an
    // enter, not a stay.
    EXPECT_THAT(journal.lines, ElementsAre("zone.TriggerEnter(ball)@3", "ball.TriggerEnter(zone)@3"));
}

TEST_F(TriggerLifetimeTest, DisablingTheColliderSendsNoExit) {
    ball->GetComponent<SphereCollider>()->SetEnabled(false);
    stepPhysics(2);
    EXPECT_THAT(journal.lines, IsEmpty());
    ball->GetComponent<SphereCollider>()->SetEnabled(true);
    stepPhysics(1);
    // Switching only the collider off acts like deactivating the object: silence during steps 3
    // and 4, then a new enter in step 5.
    EXPECT_THAT(journal.lines, ElementsAre("zone.TriggerEnter(ball)@5", "ball.TriggerEnter(zone)@5"));
}

TEST_F(TriggerLifetimeTest, LeavingAfterReactivationExitsNormally) {
    ball->SetActive(false);
    stepPhysics(1);
    ball->SetActive(true);
    stepPhysics(1);
    // Step 3 ran without the ball and step 4 entered it again. Moving it away now ends a live
    // pair, so this time an exit is due.
    ball->transform()->SetPosition({10, 0, 0});
    stepPhysics(1);
    EXPECT_THAT(journal.Filter("Exit"), ElementsAre("zone.TriggerExit(ball)@5", "ball.TriggerExit(zone)@5"));
}

TEST_F(TriggerLifetimeTest, DestroyInsideACallbackStopsItsMessagesAndSendsNoExit) {
    // Turns false once the object is gone, so the test can check the destruction without touching
    // the raw ball pointer, which dangles after the step.
    Ref<GameObject> ballRef(ball);
    ballRecorder->react = [this](const std::string& event) {
        if (event == "TriggerStay") engine::Destroy(ball);
    };
    // The zone hears of the ball first (it was created first), then the ball destroys itself.
    stepPhysics(1);
    EXPECT_THAT(journal.lines, ElementsAre("zone.TriggerStay(ball)@3", "ball.TriggerStay(zone)@3"));
    EXPECT_FALSE(ballRef);
    journal.lines.clear();
    stepPhysics(3);
    // The zone gets no exit either, since its partner was destroyed and did not leave.
    EXPECT_THAT(journal.lines, IsEmpty());
}

TEST_F(TriggerLifetimeTest, DestroyingTheOtherInsideACallbackSkipsItsRemainingMessage) {
    Recorder* zoneRecorder = zone->GetComponent<Recorder>();
    zoneRecorder->react = [this](const std::string& event) {
        if (event == "TriggerStay") engine::Destroy(ball);
    };
    stepPhysics(1);
    // The zone is told first and destroys the ball, so the ball's own message for the same step is
    // no longer delivered.
    EXPECT_THAT(journal.lines, ElementsAre("zone.TriggerStay(ball)@3"));
    stepPhysics(2);
    // The journal was not cleared, so the same single line means that two more steps added
    // nothing.
    EXPECT_THAT(journal.lines, ElementsAre("zone.TriggerStay(ball)@3"));
}

TEST_F(TriggerLifetimeTest, FlagChangesInsideACallbackApplyFromTheNextStep) {
    // Turning the zone solid from its own callback: the ball is inside, so from the next step
    // it is a collision pair; the trigger pair leaves with an exit, as the zone is still there.
    Recorder* zoneRecorder = zone->GetComponent<Recorder>();
    zoneRecorder->react = [this](const std::string& event) {
        if (event == "TriggerStay") zone->GetComponent<BoxCollider>()->SetIsTrigger(false);
    };
    stepPhysics(1);
    zoneRecorder->react = nullptr;
    stepPhysics(1);
    // The flag changes during the first message of step 3, but the ball still gets its stay. In
    // step 4 the old pair's exits come before the new pair's enters.
    EXPECT_THAT(journal.lines, ElementsAre("zone.TriggerStay(ball)@3", "ball.TriggerStay(zone)@3",
                                           "zone.TriggerExit(ball)@4", "ball.TriggerExit(zone)@4",
                                           "zone.CollisionEnter(ball)@4", "ball.CollisionEnter(zone)@4"));
}

TEST_F(TriggerLifetimeTest, GrowingAZoneAtRunTimeTakesEffectAtTheNextStep) {
    GameObject* far = Object("far", {5, 0, 0});
    Sphere(far, 0.25f);
    Body(far, 1, false);
    stepPhysics(1);
    journal.lines.clear();
    // The half width grows from 1 to 6 m and now covers the far ball at x = 5. The first ball was
    // inside all along, so it causes no second enter.
    zone->GetComponent<BoxCollider>()->SetSize({12, 2, 2});
    stepPhysics(1);
    EXPECT_THAT(journal.Filter("Enter"), ElementsAre("zone.TriggerEnter(far)@4"));
}

TEST_F(PhysicsTest, SleepingBodiesInContactKeepTheirPairsWithoutExitOrEnter) {
    Ground();
    Record(GameObject::Find("ground"), "ground");
    GameObject* low = Object("low", {0, 0.5f, 0});
    Box(low, {1, 1, 1});
    Body(low);
    GameObject* high = Object("high", {0, 1.5f, 0});
    Box(high, {1, 1, 1});
    Body(high);
    Record(high, "high");
    GameObject* zone = Object("zone", {0, 1.5f, 0});
    // The zone spans heights 1.25 to 1.75, so it overlaps the upper box but not the lower one,
    // whose top is at 1.
    Box(zone, {3, 0.5f, 3}, true);
    Record(zone, "zone");

    int sleepingSince = -1;
    // Steps one at a time until both boxes sleep in the same step, giving up after 400 steps.
    for (int i = 0; i < 400 && sleepingSince < 0; ++i) {
        stepPhysics(1);
        if (low->GetComponent<Rigidbody>()->IsSleeping() && high->GetComponent<Rigidbody>()->IsSleeping())
            sleepingSince = static_cast<int>(steps());
    }
    ASSERT_GT(sleepingSince, 0) << "the stack never fell asleep";
    journal.lines.clear();
    stepPhysics(50);
    EXPECT_TRUE(low->GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_TRUE(high->GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_THAT(journal.Filter("Enter"), IsEmpty());
    EXPECT_THAT(journal.Filter("Exit"), IsEmpty());
    // One stay per step for 50 steps: the pair keeps reporting although both bodies sleep.
    EXPECT_EQ(journal.Filter("high.CollisionStay(low)").size(), 50u);
    EXPECT_EQ(journal.Filter("ground.CollisionStay(low)").size(), 50u);
    EXPECT_EQ(journal.Filter("zone.TriggerStay(high)").size(), 50u);
}

TEST_F(PhysicsTest, ARestingBodysTriggerKeepsItsStayAndEntersWhatAppearsOrMovesIntoIt) {
    Ground();
    GameObject* car = Object("car", {0, 0.5f, 0});
    Box(car, {1, 1, 1});
    Body(car);
    // A handle-like trigger on the body, reaching down into the ground.
    GameObject* handle = Object("handle", {1, 0, 0}, car->transform());
    // The trigger spans heights -0.75 to 0.75 and x from 0.5 to 1.5, beside the car's box. It
    // overlaps the ground without holding the car up.
    Box(handle, {1, 1.5f, 1}, true);
    Record(handle, "handle");
    for (int i = 0; i < 400 && !car->GetComponent<Rigidbody>()->IsSleeping(); ++i) stepPhysics(1);
    ASSERT_TRUE(car->GetComponent<Rigidbody>()->IsSleeping());
    journal.lines.clear();
    stepPhysics(20);
    EXPECT_EQ(journal.Filter("handle.TriggerStay(ground)").size(), 20u);
    EXPECT_THAT(journal.Filter("Exit"), IsEmpty());

    // A static post put up inside the handle, and another one moved into it.
    GameObject* post = Object("post", {1, 0.5f, 0});
    // The post stands inside the trigger but clear of the car's solid box, which ends at x = 0.5,
    // so it has no contact that could wake the car.
    Box(post, {0.2f, 1, 0.2f});
    GameObject* far = Object("far", {5, 0.5f, 0});
    Box(far, {0.2f, 1, 0.2f});
    stepPhysics(2);
    // Two steps ran but only one enter is expected, as the second step already counts as a stay.
    EXPECT_EQ(journal.Filter("handle.TriggerEnter(post)").size(), 1u);
    EXPECT_THAT(journal.Filter("handle.TriggerEnter(far)"), IsEmpty());
    far->transform()->SetPosition({1.3f, 0.5f, 0.3f});
    stepPhysics(2);
    EXPECT_EQ(journal.Filter("handle.TriggerEnter(far)").size(), 1u);
    EXPECT_TRUE(car->GetComponent<Rigidbody>()->IsSleeping());
    // The journal was last cleared before the 20 steps, so 20 + 2 + 2 = 24 stays show that the new
    // posts never interrupted the ground pair.
    EXPECT_EQ(journal.Filter("handle.TriggerStay(ground)").size(), 24u);
}

}  // namespace
}  // namespace physicstest
