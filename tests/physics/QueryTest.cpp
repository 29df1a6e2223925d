/*
 * Checks which colliders rays, sphere casts and overlap tests report, in what order and at what
 * distance. RayTest lays four objects in a row along x, and FirstHit() turns a cast into a short
 * string that the tests compare. RayCaseTest adds a table of masks, lengths and trigger settings
 * to that scene. Other tests edit the scene and query again without a step between, so a query has
 * to see the current transforms, layers, sizes and enabled flags.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

// Along +x from the origin: a trigger at x = 2, a box on layer 8 at x = 4, a box on
// "Ignore Raycast" at x = 6 and a sphere with a body at x = 8.
class RayTest : public PhysicsTest {
protected:
    void SetUp() override {
        LayerMask::SetLayerName(8, "Props");
        // With unit boxes and a 0.5 radius, a ray along x meets the near surfaces at 1.5, 3.5, 5.5
        // and 7.5. The distances expected below follow from these numbers.
        Box(Object("trigger", {2, 0, 0}), {1, 1, 1}, true);
        GameObject* prop = Object("prop", {4, 0, 0});
        prop->SetLayer(8);
        Box(prop, {1, 1, 1});
        GameObject* hidden = Object("hidden", {6, 0, 0});
        // Layer 2 is "Ignore Raycast", which DefaultRaycastLayers leaves out.
        hidden->SetLayer(2);
        Box(hidden, {1, 1, 1});
        GameObject* ball = Object("ball", {8, 0, 0});
        Sphere(ball, 0.5f);
        // No gravity, so the ball stays on the line of the ray.
        Body(ball, 1, false);
    }
    std::string FirstHit(const Vector3& origin, float maxDistance, int mask, QueryTriggerInteraction q) {
        RaycastHit hit;
        if (!Physics::Raycast(origin, {1, 0, 0}, hit, maxDistance, mask, q)) return "none";
        // Adding 0.5 before the cast rounds to the nearest centimetre, so 3.4999 and 3.5 both read
        // "prop@350" and tiny float errors don't matter.
        return hit.collider->gameObject()->name() + "@" + std::to_string(static_cast<int>(hit.distance * 100 + 0.5f));
    }
};

// One ray along +x from startX. The global switch matters only when triggers is UseGlobal; Ignore
// and Collide override it.
struct RayCase {
    const char* name;
    float startX;
    float maxDistance;
    int mask;
    QueryTriggerInteraction triggers;
    bool globalHitsTriggers;
    const char* expected;  // object @ distance in cm
};

class RayCaseTest : public RayTest, public testing::WithParamInterface<RayCase> {};

TEST_P(RayCaseTest, ReportsTheClosestAcceptedCollider) {
    const RayCase& c = GetParam();
    // This is a static setting that would leak into later tests; the PhysicsTest destructor sets
    // it back to true.
    Physics::queriesHitTriggers = c.globalHitsTriggers;
    EXPECT_EQ(FirstHit({c.startX, 0, 0}, c.maxDistance, c.mask, c.triggers), c.expected);
}

constexpr auto kUseGlobal = QueryTriggerInteraction::UseGlobal;
constexpr auto kIgnore = QueryTriggerInteraction::Ignore;
constexpr auto kCollide = QueryTriggerInteraction::Collide;
constexpr float kInf = Physics::Infinity;
// Masks hold one bit per layer, so layer 8 is the value 256.
const int kProps = 1 << 8;

INSTANTIATE_TEST_SUITE_P(
    Cases, RayCaseTest,
    testing::Values(RayCase{"TriggersHitByDefault", 0, kInf, Physics::DefaultRaycastLayers, kUseGlobal, true, "trigger@150"},
                    RayCase{"IgnoreSkipsTriggers", 0, kInf, Physics::DefaultRaycastLayers, kIgnore, true, "prop@350"},
                    RayCase{"GlobalSwitchSkipsTriggers", 0, kInf, Physics::DefaultRaycastLayers, kUseGlobal, false, "prop@350"},
                    RayCase{"CollideOverridesTheGlobalSwitch", 0, kInf, Physics::DefaultRaycastLayers, kCollide, false, "trigger@150"},
                    RayCase{"MaskWithoutProps", 0, kInf, Physics::DefaultRaycastLayers & ~kProps, kIgnore, true, "ball@750"},
                    RayCase{"OnlyProps", 0, kInf, kProps, kCollide, true, "prop@350"},
                    RayCase{"IgnoreRaycastLayerOnlyWhenAsked", 4.6f, kInf, Physics::AllLayers, kIgnore, true, "hidden@90"},
                    RayCase{"TooShort", 0, 1.4f, Physics::AllLayers, kCollide, true, "none"},
                    RayCase{"JustLongEnough", 0, 1.6f, Physics::AllLayers, kCollide, true, "trigger@150"},
                    // Starting inside a shape: that shape is not reported, the next one is.
                    RayCase{"StartsInsideTrigger", 2, kInf, Physics::DefaultRaycastLayers, kCollide, true, "prop@150"},
                    RayCase{"StartsInsideBox", 4.2f, kInf, Physics::DefaultRaycastLayers, kCollide, true, "ball@330"},
                    RayCase{"StartsInsideSphere", 8, kInf, Physics::AllLayers, kCollide, true, "none"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RayTest, HitCarriesPointNormalAndBody) {
    RaycastHit hit;
    // Straight down onto the ball, whose top is at y = 0.5: 5 - 0.5 gives a distance of 4.5 and a
    // normal pointing up.
    ASSERT_TRUE(Physics::Raycast({8, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    EXPECT_EQ(hit.rigidbody(), GameObject::Find("ball")->GetComponent<Rigidbody>());
    EXPECT_EQ(hit.transform(), GameObject::Find("ball")->transform());
}

TEST_F(RayTest, RaycastAllIsSortedByDistance) {
    const auto hits = Physics::RaycastAll({-1, 0, 0}, {1, 0, 0}, kInf, Physics::AllLayers, kCollide);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.collider->gameObject()->name());
    // ElementsAre checks the order as well as the content. The ray starts at -1, in front of all
    // four objects.
    EXPECT_THAT(names, testing::ElementsAre("trigger", "prop", "hidden", "ball"));
    RaycastHit two[2];
    // Three colliders qualify once the trigger is ignored, but the buffer holds two. The nearest
    // ones are kept: the prop, then hidden at 5.5 + 1 = 6.5.
    EXPECT_EQ(Physics::RaycastNonAlloc({-1, 0, 0}, {1, 0, 0}, two, kInf, Physics::AllLayers, kIgnore), 2);
    EXPECT_EQ(two[0].collider->gameObject()->name(), "prop");
    EXPECT_NEAR(two[1].distance, 6.5f, 1e-3f);
}

TEST_F(RayTest, SeesTransformWritesBeforeTheNextStep) {
    // No step follows this write. With the prop lifted off the line and hidden masked out, the
    // ball is next.
    GameObject::Find("prop")->transform()->SetPosition({4, 10, 0});
    EXPECT_EQ(FirstHit({0, 0, 0}, kInf, Physics::DefaultRaycastLayers, kIgnore), "ball@750");
    GameObject::Find("ball")->transform()->SetPosition({1, 0, 0});
    EXPECT_EQ(FirstHit({0, 0, 0}, kInf, Physics::DefaultRaycastLayers, kIgnore), "ball@50");
}

TEST_F(RayTest, LayerChangesApplyToTheNextQuery) {
    // The layer is changed after the collider was created, so the filter can't rely on the layer
    // it had then.
    GameObject::Find("prop")->SetLayer(2);
    EXPECT_EQ(FirstHit({0, 0, 0}, kInf, Physics::DefaultRaycastLayers, kIgnore), "ball@750");
    GameObject::Find("hidden")->SetLayer(0);
    EXPECT_EQ(FirstHit({0, 0, 0}, kInf, Physics::DefaultRaycastLayers, kIgnore), "hidden@550");
}

TEST_F(RayTest, SizeChangesAndDisabledCollidersApplyToTheNextQuery) {
    // A width of 3 moves the near face to 4 - 1.5 = 2.5.
    GameObject::Find("prop")->GetComponent<BoxCollider>()->SetSize({3, 1, 1});
    EXPECT_EQ(FirstHit({0, 0, 0}, kInf, Physics::DefaultRaycastLayers, kIgnore), "prop@250");
    GameObject::Find("prop")->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(FirstHit({0, 0, 0}, kInf, Physics::DefaultRaycastLayers, kIgnore), "ball@750");
}

// A ray against a capsule at the origin. The normal is not looked at in rows that expect a miss.
struct CapsuleRay {
    const char* name;
    // Index of the long axis: 0 is x and 1 is y.
    int direction;
    Vector3 origin, dir;
    float distance;  // negative: a miss
    Vector3 normal;
};

class CapsuleRayTest : public PhysicsTest, public testing::WithParamInterface<CapsuleRay> {};

// A capsule of radius 0.5 and height 2 at the origin.
TEST_P(CapsuleRayTest, HitsWhereTheSurfaceIs) {
    const CapsuleRay& c = GetParam();
    // Radius and height are left at the component's defaults, so the expected distances depend on
    // those too.
    auto* capsule = Object("capsule", {0, 0, 0})->AddComponent<CapsuleCollider>();
    capsule->SetDirection(c.direction);
    RaycastHit hit;
    const bool found = Physics::Raycast(c.origin, c.dir, hit);
    if (c.distance < 0) {
        EXPECT_FALSE(found);
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_NEAR((hit.normal - c.normal).magnitude(), 0, 1e-4f);
}

// The cap centres lie 0.5 from the middle. At 0.3 off the axis the cap rises sqrt(0.25 - 0.09) =
// 0.4 above its centre, so the surface is at 0.9, the distance is 4.1 and the normal is (0.3, 0.4)
// / 0.5. Lying along x, the same offset puts the surface at 0.4 and the distance at 4.6. The
// capsule ends at x = 1, so 1.1 misses.
INSTANTIATE_TEST_SUITE_P(Cases, CapsuleRayTest,
                         testing::Values(CapsuleRay{"TopCap", 1, {0, 5, 0}, {0, -1, 0}, 4, {0, 1, 0}},
                                         CapsuleRay{"OffCentreCap", 1, {0.3f, 5, 0}, {0, -1, 0}, 4.1f, {0.6f, 0.8f, 0}},
                                         CapsuleRay{"Side", 1, {0, 0.2f, -3}, {0, 0, 1}, 2.5f, {0, 0, -1}},
                                         CapsuleRay{"LyingAlongX", 0, {0.8f, 5, 0}, {0, -1, 0}, 4.6f, {0.6f, 0.8f, 0}},
                                         CapsuleRay{"PastTheEnd", 0, {1.1f, 5, 0}, {0, -1, 0}, -1, {}},
                                         CapsuleRay{"FromInside", 1, {0, 0.9f, 0}, {0, 1, 0}, -1, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, CompoundChildrenKeepTheirOwnLayers) {
    GameObject* car = Object("car", {0, 0, 0});
    Body(car, 1, false);
    GameObject* body = Object("body", {0, 0, 0}, car->transform());
    Box(body, {1, 1, 1});
    GameObject* sensor = Object("sensor", {0, 2, 0}, car->transform());
    // The sensor lies between the ray's start and the body, so the first cast reaches the body
    // only if the mask is tested against the child's own layer and not the car's.
    sensor->SetLayer(2);
    Box(sensor, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject(), body);
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, kInf, Physics::AllLayers));
    EXPECT_EQ(hit.collider->gameObject(), sensor);
    // The hit names the child's collider but the parent's rigidbody.
    EXPECT_EQ(hit.rigidbody(), car->GetComponent<Rigidbody>());
}

TEST_F(PhysicsTest, SphereCastAndOverlapSphere) {
    Ground();
    GameObject* a = Object("a", {3, 0.5f, 0});
    Sphere(a, 0.5f);
    GameObject* b = Object("b", {0, 0.5f, 3});
    Box(b, {1, 1, 1}, true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0.5f, 0}, 0.25f, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject(), a);
    // The distance is how far the centre of the moving sphere travels: 3 - 0.5 - 0.25 = 2.25. The
    // contact point lies on the surface of a at 2.5.
    EXPECT_NEAR(hit.distance, 2.25f, 1e-2f);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-2f);
    // The ground under the start point is not reported (the sphere starts touching it).
    EXPECT_FALSE(Physics::SphereCast({0, 0.5f, 0}, 0.25f, {-1, 0, 0}, hit, 10));

    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->gameObject()->name());
        return out;
    };
    // The result comes in creation order and not by distance: b is about 1.41 away and a about
    // 1.62, yet a is listed first.
    EXPECT_THAT(names(Physics::OverlapSphere({1.5f, 0.5f, 1.5f}, 2)), testing::ElementsAre("ground", "a", "b"));
    EXPECT_THAT(names(Physics::OverlapSphere({1.5f, 0.5f, 1.5f}, 2, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
                testing::ElementsAre("ground", "a"));
    // The sphere's lowest point is at y = 2, clear of the floor. In the next check it reaches down
    // to -0.5 and overlaps.
    EXPECT_FALSE(Physics::CheckSphere({10, 3, 10}, 1));
    EXPECT_TRUE(Physics::CheckSphere({10, 0.5f, 10}, 1));
}

// Uses no fixture, so it resets the static names itself, both before and after.
TEST(LayerMaskTest, NamesAndMasks) {
    LayerMask::ResetNames();
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
    EXPECT_EQ(LayerMask::LayerToName(5), "UI");
    EXPECT_EQ(LayerMask::NameToLayer("Player"), -1);
    LayerMask::SetLayerName(9, "Player");
    // A name that isn't known adds no bit, so only layers 0 and 9 remain: 1 + 512 = 513.
    EXPECT_EQ(LayerMask::GetMask("Default", "Player", "Nope"), 1 | (1 << 9));
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    LayerMask::ResetNames();
    EXPECT_EQ(LayerMask::NameToLayer("Player"), -1);
}

}  // namespace
}  // namespace physicstest
