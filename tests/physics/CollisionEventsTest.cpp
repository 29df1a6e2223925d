/*
 * Checks which collision and trigger messages the physics world sends, to whom and with what data,
 * and that ignored layers and convex hulls behave as expected. The tests build a small scene with
 * the fixture's helpers, step the world a fixed number of times, then read the final poses or the
 * shared journal. Recorders add one journal line per message in the form
 * receiver.Event(other)@step, so they must be attached before the steps whose messages a test
 * looks at.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Without gravity a 2 kg ball at 5 m/s meets the ground (restitution 0) and stops: the
// ground takes 10 N*s from it over the first contact steps.
class ImpactTest : public PhysicsTest {
protected:
    // The ball's lowest point starts 0.5 m above the ground. At 5 m/s, or 0.1 m a step, it lands
    // after about five steps and rests for the remainder of the 30.
    void SetUp() override {
        world().SetGravity(Vector3::zero());
        GameObject* ground = Ground();
        Record(ground, "ground");
        ball = Object("ball", {0, 1, 0});
        Sphere(ball, 0.5f);
        rb = Body(ball, 2);
        rb->SetVelocity({0, -5, 0});
        Record(ball, "ball");
        stepPhysics(30);
    }
    // Collects the collision data that one receiver was given, in journal order. The pointers
    // refer to elements of journal.collisions, so they hold only until that vector is cleared or
    // grows.
    std::vector<const Collision*> For(const std::string& label) {
        std::vector<const Collision*> out;
        for (std::size_t i = 0, c = 0; i < journal.lines.size(); ++i) {
            if (journal.lines[i].find("Collision") == std::string::npos) continue;
            if (journal.lines[i].rfind(label + ".", 0) == 0) out.push_back(&journal.collisions[c]);
            // Counts collision lines of every receiver, because journal.collisions has one entry
            // for each of them and none for trigger lines. Counting only the matching label would
            // pair lines with the wrong data.
            ++c;
        }
        return out;
    }
    GameObject* ball = nullptr;
    Rigidbody* rb = nullptr;
};

TEST_F(ImpactTest, EnterCarriesContactsRelativeVelocityAndImpulse) {
    const auto enters = journal.Filter("CollisionEnter");
    ASSERT_EQ(enters.size(), 2u);
    EXPECT_EQ(enters[0].substr(0, enters[0].find('@')), "ground.CollisionEnter(ball)");
    EXPECT_EQ(enters[1].substr(0, enters[1].find('@')), "ball.CollisionEnter(ground)");

    const auto ballEvents = For("ball");
    const auto groundEvents = For("ground");
    ASSERT_FALSE(ballEvents.empty());
    const Collision& hit = *ballEvents.front();
    EXPECT_EQ(hit.gameObject()->name(), "ground");
    EXPECT_EQ(hit.rigidbody, nullptr);
    // The relative velocity is the other side's minus the receiver's own: 0 - (-5) = 5 for the
    // ball, and -5 - 0 = -5 in the ground's copy below.
    EXPECT_EQ(hit.relativeVelocity, (Vector3{0, 5, 0}));
    ASSERT_GT(hit.contactCount(), 0);
    const ContactPoint& cp = hit.GetContact(0);
    // The normal points from the other collider towards the receiver, so it is up for the ball and
    // down for the ground.
    EXPECT_NEAR(cp.normal.y, 1, 1e-4f);
    EXPECT_EQ(cp.thisCollider, ball->GetComponent<SphereCollider>());
    EXPECT_EQ(cp.otherCollider->gameObject()->name(), "ground");
    EXPECT_NEAR(cp.point.y, 0, 0.05f);

    const Collision& seen = *groundEvents.front();
    EXPECT_EQ(seen.rigidbody, rb);
    EXPECT_EQ(seen.transform(), ball->transform());
    EXPECT_EQ(seen.relativeVelocity, (Vector3{0, -5, 0}));
    EXPECT_NEAR(seen.GetContact(0).normal.y, -1, 1e-4f);

    Vector3 total{};
    for (const Collision* c : ballEvents) total += c->impulse;
    EXPECT_NEAR(total.y, 10, 0.2f);
    EXPECT_NEAR(total.x, 0, 1e-4f);
    Vector3 opposite{};
    for (const Collision* c : groundEvents) opposite += c->impulse;
    // Exact equality works because both sums add the same values in the same order with the sign
    // flipped.
    EXPECT_EQ(opposite, -1.f * total);
    EXPECT_NEAR(rb->velocity().magnitude(), 0, 0.05f);
}

TEST_F(ImpactTest, StaysEveryStepWhileRestingAndExitsWhenLifted) {
    const auto stays = journal.Filter("ball.CollisionStay(ground)");
    EXPECT_GT(stays.size(), 20u);
    EXPECT_THAT(journal.Filter("Exit"), IsEmpty());
    // Lines and collisions are cleared together, otherwise their indices would no longer match.
    journal.lines.clear();
    journal.collisions.clear();
    ball->transform()->SetPosition({0, 3, 0});
    stepPhysics(1);
    EXPECT_THAT(journal.lines, ElementsAre("ground.CollisionExit(ball)@31", "ball.CollisionExit(ground)@31"));
    EXPECT_EQ(journal.collisions[1].contactCount(), 0);
}

TEST_F(PhysicsTest, MessagesReachTheColliderObjectAndTheBodyObject) {
    Ground();
    GameObject* zone = Object("zone", {0, 3, 0});
    Box(zone, {4, 1, 4}, true);
    // The shell's underside starts at 3.75, above the zone's top at 3.5, so the car falls into the
    // trigger, leaves it below and then lands.
    GameObject* car = Object("car", {0, 4, 0});
    Body(car);
    GameObject* shell = Object("shell", {0, 4, 0}, car->transform());
    Box(shell, {1, 0.5f, 1});
    Record(car, "car");
    Record(shell, "shell");
    // A disabled component hears its object's contacts too, so it can switch itself on.
    Recorder* off = Record(car, "off");
    off->SetEnabled(false);
    stepPhysics(100);
    // The object with the collider hears first, then the object with the body, whose recorders
    // follow in the order they were added.
    EXPECT_THAT(journal.Filter("TriggerEnter"), ElementsAre(testing::StartsWith("shell.TriggerEnter(zone)"),
                                                            testing::StartsWith("car.TriggerEnter(zone)"),
                                                            testing::StartsWith("off.TriggerEnter(zone)")));
    EXPECT_THAT(journal.Filter("TriggerExit"), ElementsAre(testing::StartsWith("shell.TriggerExit(zone)"),
                                                           testing::StartsWith("car.TriggerExit(zone)"),
                                                           testing::StartsWith("off.TriggerExit(zone)")));
    EXPECT_THAT(journal.Filter("CollisionEnter"), ElementsAre(testing::StartsWith("shell.CollisionEnter(ground)"),
                                                              testing::StartsWith("car.CollisionEnter(ground)"),
                                                              testing::StartsWith("off.CollisionEnter(ground)")));
    EXPECT_EQ(journal.Filter("off.").size(), journal.Filter("car.").size());
    EXPECT_EQ(shell->GetComponent<BoxCollider>()->attachedRigidbody(), car->GetComponent<Rigidbody>());
}

TEST_F(PhysicsTest, KinematicAgainstStaticSendsNoCollisionMessages) {
    Ground();
    Record(GameObject::Find("ground"), "ground");
    // A 1 m box centred at 0.4 reaches 0.1 m into the ground, so the silence is not for lack of
    // overlap.
    GameObject* lift = Object("lift", {0, 0.4f, 0});
    Box(lift, {1, 1, 1});
    Body(lift)->SetIsKinematic(true);
    Record(lift, "lift");
    stepPhysics(5);
    EXPECT_THAT(journal.lines, IsEmpty());
}

TEST_F(PhysicsTest, IgnoredLayersPassThroughEachOtherAndCollideAgainWhenRestored) {
    Ground();
    GameObject* ghost = Object("ghost", {0, 1, 0});
    ghost->SetLayer(8);
    Sphere(ghost, 0.5f);
    Body(ghost);
    Physics::IgnoreLayerCollision(0, 8);
    // Asked with the layers swapped, since the setting holds for the pair in either order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 0));
    stepPhysics(40);
    EXPECT_LT(ghost->transform()->position().y, -1.f);
    Physics::IgnoreLayerCollision(0, 8, false);
    ghost->transform()->SetPosition({0, 1, 0});
    // After 40 steps of free fall the ghost moves at roughly 7.8 m/s, which a position write alone
    // would keep.
    ghost->GetComponent<Rigidbody>()->SetVelocity(Vector3::zero());
    stepPhysics(60);
    EXPECT_NEAR(ghost->transform()->position().y, 0.5f, 0.02f);
    // Moving the object to an ignored layer at run time drops it through again.
    Physics::IgnoreLayerCollision(0, 9);
    ghost->SetLayer(9);
    stepPhysics(40);
    EXPECT_LT(ghost->transform()->position().y, -1.f);
}

TEST_F(PhysicsTest, ConvexHullRestsOnItsPointsNotOnItsMargin) {
    Ground();
    GameObject* crate = Object("crate", {0, 1, 0});
    auto* mesh = crate->AddComponent<MeshCollider>();
    std::vector<Vector3> corners;
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f}) corners.push_back({x, y, z});
    mesh->SetPoints(corners);
    Body(crate);
    stepPhysics(100);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.01f);
    RaycastHit hit;
    // The ray runs at a height of 0.7, between the crate's bottom at 0 and top at 1, and meets the
    // face at x = 0.5 after 3 - 0.5 = 2.5 m.
    ASSERT_TRUE(Physics::Raycast({3, 0.7f, 0}, {-1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 0.01f);
    EXPECT_EQ(hit.collider, mesh);
}

}  // namespace
}  // namespace physicstest
