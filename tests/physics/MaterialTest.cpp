/*
 * Checks how the friction and bounciness of two touching colliders are combined, when a collider
 * copies its material, and what both do to moving bodies. The first test calls the combine
 * functions directly, and the others build small scenes with the PhysicsTest helpers. The
 * parameterised tests read a row holding two materials and an expected number, run the scene and
 * compare a speed or a rebound height with it. The friction tests step a few times before they set
 * a velocity, so that contact with the ground exists by then. A null material in a row leaves that
 * collider on the default one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "PhysicsFixture.h"
#include "engine/physics/PhysicMaterial.h"

namespace physicstest {
namespace {

using Mode = PhysicMaterialCombine;

// Builds a new material on each call, so editing one test's material can't change another's. The
// modes default to Average, the same as those of the default material, which has 0.6 friction and
// no bounce.
std::shared_ptr<PhysicMaterial> Material(float dynamicFriction, float staticFriction, float bounciness = 0,
                                         Mode friction = Mode::Average, Mode bounce = Mode::Average) {
    auto m = std::make_shared<PhysicMaterial>("test");
    m->dynamicFriction = dynamicFriction;
    m->staticFriction = staticFriction;
    m->bounciness = bounciness;
    m->frictionCombine = friction;
    m->bounceCombine = bounce;
    return m;
}

// ---- combining --------------------------------------------------------------------------

struct CombineCase {
    Mode a, b;
    // Result of the winning mode, not of each side's own mode.
    float expected;  // for the values 0.2 and 0.8
};

// Each unordered pair is listed once and the swapped pass covers the other order. The order of
// priority is not the order of the results: Minimum with Multiply must use Multiply, giving 0.2 *
// 0.8 = 0.16 and not 0.2.
TEST(PhysicMaterialCombineTest, TheHigherPriorityModeWinsWhicheverSideAsksForIt) {
    // Average < Minimum < Multiply < Maximum.
    const CombineCase cases[] = {
        {Mode::Average, Mode::Average, 0.5f},    {Mode::Average, Mode::Minimum, 0.2f},
        {Mode::Average, Mode::Multiply, 0.16f},  {Mode::Average, Mode::Maximum, 0.8f},
        {Mode::Minimum, Mode::Minimum, 0.2f},    {Mode::Minimum, Mode::Multiply, 0.16f},
        {Mode::Minimum, Mode::Maximum, 0.8f},    {Mode::Multiply, Mode::Multiply, 0.16f},
        {Mode::Multiply, Mode::Maximum, 0.8f},   {Mode::Maximum, Mode::Maximum, 0.8f},
    };
    for (const CombineCase& c : cases) {
        for (const bool swapped : {false, true}) {
            const Mode mode = swapped ? PhysicMaterial::Stronger(c.b, c.a) : PhysicMaterial::Stronger(c.a, c.b);
            // Both orders of the values are tried as well, since a contact has no fixed first
            // side.
            EXPECT_NEAR(PhysicMaterial::Combine(0.2f, 0.8f, mode), c.expected, 1e-6f)
                << static_cast<int>(c.a) << " with " << static_cast<int>(c.b) << (swapped ? " swapped" : "");
            EXPECT_NEAR(PhysicMaterial::Combine(0.8f, 0.2f, mode), c.expected, 1e-6f);
        }
    }
}

// ---- the collider's material --------------------------------------------------------------

TEST_F(PhysicsTest, MaterialCopiesTheSharedOneOnFirstUseAndSetMaterialAssignsItsOwn) {
    BoxCollider* a = Box(Object("a", {}), {1, 1, 1});
    BoxCollider* b = Box(Object("b", {5, 0, 0}), {1, 1, 1});
    EXPECT_EQ(a->sharedMaterial(), nullptr);

    const auto ice = Material(0.05f, 0.1f);
    a->SetSharedMaterial(ice);
    b->SetSharedMaterial(ice);
    EXPECT_EQ(a->sharedMaterial(), ice);

    // The first call to material() swaps the shared pointer of this collider for a copy. From then
    // on sharedMaterial() returns the copy too, while b still points at ice.
    const std::shared_ptr<PhysicMaterial> own = a->material();
    EXPECT_NE(own, ice);
    EXPECT_EQ(a->material(), own);  // copied once
    EXPECT_EQ(a->sharedMaterial(), own);
    EXPECT_EQ(own->name, "test (Instance)");
    EXPECT_FLOAT_EQ(own->dynamicFriction, 0.05f);
    // Writing to the copy must leave the original alone, which shows that the fields were copied
    // and not just the pointer.
    own->dynamicFriction = 1;
    EXPECT_FLOAT_EQ(ice->dynamicFriction, 0.05f);
    EXPECT_EQ(b->sharedMaterial(), ice);

    // Unlike SetSharedMaterial, SetMaterial marks the object as the collider's own, so the next
    // material() call hands back the same pointer.
    b->SetMaterial(ice);
    EXPECT_EQ(b->material(), ice);  // already its own: no copy

    // With no material set, material() still returns an object, filled with the defaults. The
    // ASSERT stops the test before the dereferences below if it is null.
    b->SetMaterial(nullptr);
    const auto fresh = b->material();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FLOAT_EQ(fresh->dynamicFriction, 0.6f);
    EXPECT_FLOAT_EQ(fresh->staticFriction, 0.6f);
    EXPECT_FLOAT_EQ(fresh->bounciness, 0);
    EXPECT_EQ(fresh->frictionCombine, Mode::Average);
    EXPECT_EQ(fresh->bounceCombine, Mode::Average);
}

// ---- friction ------------------------------------------------------------------------------

constexpr float kG = 9.81f;

// One sliding scenario. The expected coefficient is worked out by hand after the modes, the
// defaults and the clamping of negative values.
struct SlideCase {
    const char* name;
    std::shared_ptr<PhysicMaterial> box;     // null: default
    std::shared_ptr<PhysicMaterial> ground;  // null: default
    bool onChild;                            // the box is a child collider of a two-part body
    float friction;                          // expected combined coefficient
    // GoogleTest finds PrintTo by argument-dependent lookup and prints the case name instead of
    // the raw bytes of the struct.
    friend void PrintTo(const SlideCase& c, std::ostream* os) { *os << c.name; }
};

class SlideTest : public PhysicsTest, public testing::WithParamInterface<SlideCase> {};

// A flat box launched at 4 m/s along the ground loses mu*g every second.
TEST_P(SlideTest, SlowsByTheCombinedFriction) {
    const SlideCase& c = GetParam();
    // Half a second at 4 m/s or less covers at most 2 m, so the box can't reach the edge 40 m
    // away.
    GameObject* ground = Ground(40);
    if (c.ground) ground->GetComponent<BoxCollider>()->SetSharedMaterial(c.ground);

    // The box is 0.5 high and rests with its centre at 0.25, so it starts 0.01 above the floor and
    // drops into contact during the settling steps.
    GameObject* go = Object("box", {0, 0.26f, 0});
    Rigidbody* rb = Body(go, 2);
    // Friction acts at the foot, below the centre of mass, and would otherwise tip the box instead
    // of only slowing it.
    rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    BoxCollider* foot = nullptr;
    if (c.onChild) {
        // A second collider on top that never touches the ground, so the body is a compound.
        Sphere(Object("top", {0, 1.5f, 0}, go->transform()), 0.3f);
        // Only this child gets the material. The row passes only if the contact uses the material
        // of the touching child and not one belonging to the whole body.
        foot = Box(Object("foot", {0, 0.26f, 0}, go->transform()), {1, 0.5f, 1});
    } else {
        foot = Box(go, {1, 0.5f, 1});
    }
    if (c.box) foot->SetSharedMaterial(c.box);
    stepPhysics(5);  // settle
    // The vertical speed is passed through so that the write changes only the motion along the
    // ground.
    rb->SetVelocity({4, rb->velocity().y, 0});
    stepPhysics(25);
    // 25 steps of 0.02 s make 0.5 s. With 0.6 the speed falls to 4 - 0.6 * 9.81 * 0.5 = 1.06. With
    // 0.9 the formula gives -0.41, and max turns that into 0 because friction stops a box but
    // never drives it backwards.
    const float expected = std::max(0.f, 4 - c.friction * kG * 0.5f);
    EXPECT_NEAR(rb->velocity().x, expected, 0.12f);
    EXPECT_NEAR(rb->velocity().z, 0, 1e-3f);
}

// FrictionlessAverageHalves is (0 + 0.6) / 2 = 0.3. In MaximumTakesTheRougher the box's Maximum
// outranks the ground's Minimum, so 0.9 wins over 0. NegativeFrictionCountsAsZero would speed the
// box up if -1 went into the minimum unclamped. GoogleTest needs the returned names to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlideTest,
    testing::Values(SlideCase{"BothDefault", nullptr, nullptr, false, 0.6f},
                    SlideCase{"FrictionlessMinimumKeepsItsSpeed", Material(0, 0, 0, Mode::Minimum), nullptr, false, 0},
                    SlideCase{"FrictionlessAverageHalves", Material(0, 0), nullptr, false, 0.3f},
                    SlideCase{"MultiplyWithZero", Material(0, 0, 0, Mode::Multiply), nullptr, false, 0},
                    SlideCase{"MaximumTakesTheRougher", Material(0.9f, 0.9f, 0, Mode::Maximum),
                              Material(0, 0, 0, Mode::Minimum), false, 0.9f},
                    SlideCase{"GroundMaterialCounts", nullptr, Material(0, 0, 0, Mode::Minimum), false, 0},
                    SlideCase{"CompoundChildUsesItsOwn", Material(0, 0, 0, Mode::Minimum), nullptr, true, 0},
                    SlideCase{"NegativeFrictionCountsAsZero", Material(-1, -1, 0, Mode::Minimum), nullptr, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, EditsToASharedMaterialReachContactsThatAlreadyTouch) {
    Ground(40);
    // Minimum lets the later edit to 0 win over the 0.6 of the ground.
    const auto shared = Material(0.6f, 0.6f, 0, Mode::Minimum);
    GameObject* go = Object("box", {0, 0.26f, 0});
    Box(go, {1, 0.5f, 1})->SetSharedMaterial(shared);
    Rigidbody* rb = Body(go, 1);
    rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    stepPhysics(5);
    rb->SetVelocity({4, 0, 0});
    stepPhysics(10);
    // 10 steps are 0.2 s, so the speed should be near 4 - 0.6 * 9.81 * 0.2 = 2.82. This proves
    // that friction was acting before the edit.
    const float slowed = rb->velocity().x;
    EXPECT_LT(slowed, 3.f);

    // A plain field write with no setter call on the collider, made while the two shapes are
    // already touching.
    shared->dynamicFriction = shared->staticFriction = 0;
    // Two steps give the existing contact time to pick up the new values before the reference
    // speed is taken.
    stepPhysics(2);
    const float before = rb->velocity().x;
    stepPhysics(20);
    EXPECT_NEAR(rb->velocity().x, before, 0.02f);
}

// A box on a 20 degree slope: tan 20 = 0.36 lies between the static 0.6 and the dynamic 0.1,
// so it stays where it is put but, once sliding, keeps sliding.
class SlopeTest : public PhysicsTest {
protected:
    // The base SetUp runs before any object is created. Downhill is gravity with its part along
    // the normal removed, scaled to length 1.
    void SetUp() override {
        PhysicsTest::SetUp();
        const Quaternion tilt = Quaternion::Euler(0, 0, 20);
        GameObject* slope = Object("slope", {});
        slope->transform()->SetRotation(tilt);
        Box(slope, {60, 1, 10});
        normal = tilt * Vector3::up();
        downhill = (Vector3{0, -kG, 0} - normal * Vector3::Dot(Vector3{0, -kG, 0}, normal)).normalized();

        // The offset along the normal is half the slab's thickness plus half the box's height, so
        // the box starts with its bottom face on the surface instead of falling onto it.
        GameObject* go = Object("box", tilt * Vector3{0, 0.5f + 0.25f, 0});
        go->transform()->SetRotation(tilt);
        box = Box(go, {1, 0.5f, 1});
        rb = Body(go, 1);
        rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    }
    // Signed speed along the slope: positive means downhill, and motion along the normal is left
    // out.
    float Speed() const { return Vector3::Dot(rb->velocity(), downhill); }
    Vector3 Position() const { return rb->transform()->position(); }

    Vector3 normal, downhill;
    BoxCollider* box = nullptr;
    Rigidbody* rb = nullptr;
};

TEST_F(SlopeTest, StaticFrictionHoldsABoxAtRestAndDynamicFrictionActsOnceItSlides) {
    // Combined with the default ground by Minimum this gives dynamic 0.1 and static 0.6.
    box->SetSharedMaterial(Material(0.1f, 0.6f, 0, Mode::Minimum));
    stepPhysics(5);
    const Vector3 start = Position();
    // If the dynamic value were used at rest, the box would slide about 1.2 m in this second, far
    // over the 0.01 allowed.
    stepPhysics(50);
    EXPECT_LT((Position() - start).magnitude(), 0.01f);

    rb->SetVelocity(downhill * 1);
    stepPhysics(50);
    // g (sin 20 - 0.1 cos 20) = 2.43 m/s^2
    EXPECT_NEAR(Speed(), 1 + 2.43f, 0.15f);
}

TEST_F(SlopeTest, DefaultFrictionStopsASlidingBoxAndZeroFrictionLetsItRun) {
    stepPhysics(5);
    rb->SetVelocity(downhill * 1);
    // Friction of 0.6 slows the box by 9.81 * (0.6 cos 20 - sin 20) = 2.18 m/s^2, so it stops from
    // 1 m/s in about 0.46 s.
    stepPhysics(50);
    EXPECT_NEAR(Speed(), 0, 0.01f);

    // The box is at rest here and gets no push: the change of material alone must set it moving.
    box->SetSharedMaterial(Material(0, 0, 0, Mode::Minimum));
    stepPhysics(50);
    // g sin 20 = 3.36 m/s^2
    EXPECT_NEAR(Speed(), 3.36f, 0.1f);

    // Without its material the box is back on the default friction, which stops it.
    box->SetSharedMaterial(nullptr);
    // Stopping from 3.36 m/s at 2.18 m/s^2 takes about 1.5 s, which is why this runs 100 steps and
    // not 50.
    stepPhysics(100);
    EXPECT_NEAR(Speed(), 0, 0.01f);
}

// ---- bounciness ----------------------------------------------------------------------------

struct BounceCase {
    const char* name;
    std::shared_ptr<PhysicMaterial> ball;
    std::shared_ptr<PhysicMaterial> ground;
    // Measured from the lowest point of the ball, not from its centre.
    float dropHeight;
    float expectedRatio;  // height of the rebound over the drop
    friend void PrintTo(const BounceCase& c, std::ostream* os) { *os << c.name; }
};

class BounceTest : public PhysicsTest, public testing::WithParamInterface<BounceCase> {};

// A ball dropped onto the ground rises to bounciness^2 of the drop height.
TEST_P(BounceTest, ReboundsToTheSquareOfTheCombinedBounciness) {
    const BounceCase& c = GetParam();
    GameObject* ground = Ground();
    if (c.ground) ground->GetComponent<BoxCollider>()->SetSharedMaterial(c.ground);
    GameObject* go = Object("ball", {0, c.dropHeight + 0.5f, 0});
    SphereCollider* ball = Sphere(go, 0.5f);
    if (c.ball) ball->SetSharedMaterial(c.ball);
    Rigidbody* rb = Body(go, 1);

    // Two flags find the first landing. A fall faster than 0.5 m/s must come first, so a ball that
    // has not started to drop is not taken for one that has landed.
    bool fell = false, hit = false;
    float peak = 0;
    // 150 steps are 3 s. A 3 m drop takes about 0.78 s and a full rebound as long again, so the
    // peak falls well inside the loop.
    for (int i = 0; i < 150; ++i) {
        stepPhysics();
        const float bottom = go->transform()->position().y - 0.5f;
        const float vy = rb->velocity().y;
        if (vy < -0.5f && !hit) fell = true;
        if (fell && vy >= 0) hit = true;
        if (hit) peak = std::max(peak, bottom);
        if (hit && vy < -0.5f) break;  // falling again
    }
    // Without this check a ball that never landed would keep a peak of 0 and pass the rows that
    // expect no bounce.
    ASSERT_TRUE(hit);
    EXPECT_NEAR(peak / c.dropHeight, c.expectedRatio, 0.08f);
}

// AverageWithTheDefault combines 1 and 0 to 0.5, and 0.5 squared is 0.25. In AboveOneCountsAsOne
// the 5 is limited to 1 first; averaged as it stands it would give 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, BounceTest,
    testing::Values(BounceCase{"DefaultsDoNotBounce", nullptr, nullptr, 3, 0},
                    BounceCase{"BothOneBouncesBackUp", Material(0.6f, 0.6f, 1), Material(0.6f, 0.6f, 1), 3, 1},
                    BounceCase{"AverageWithTheDefault", Material(0.6f, 0.6f, 1), nullptr, 3, 0.25f},
                    BounceCase{"MaximumOnOneSide", Material(0.6f, 0.6f, 1, Mode::Average, Mode::Maximum), nullptr, 3,
                               1},
                    BounceCase{"AboveOneCountsAsOne", Material(0.6f, 0.6f, 5), Material(0.6f, 0.6f, 1), 3, 1},
                    // Lands at 1.4 m/s, under the 2 m/s that a bounce needs.
                    BounceCase{"SlowLandingsDoNotBounce", Material(0.6f, 0.6f, 1), Material(0.6f, 0.6f, 1), 0.1f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physicstest
