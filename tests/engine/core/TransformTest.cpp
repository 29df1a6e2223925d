/*
 * Checks the transform hierarchy with poses worked out by hand and then with thousands of random
 * edits compared against a plain recomputation. World position and rotation follow from the local
 * values of the whole parent chain, and a version number per transform tells whether its world
 * pose may have changed. The conventions pinned down here are that +Z is forward and that positive
 * yaw turns +Z towards +X. The last test covers the seeded random generator, on which the random
 * edits rely for repeatable runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Space;
using engine::Vector3;

namespace {

// The tolerance is absolute, which suits the small coordinates used here; the random test scales
// its own with the distance.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

class TransformTest : public testsupport::EngineTest {};

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    auto* parent = GameObject::Create("P");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->transform()->SetLocalScale({2, 2, 2});
    auto* child = GameObject::Create("C", parent->transform());
    child->transform()->SetLocalPosition({0, 0, 1});

    // The parent's scale makes (0, 0, 1) into (0, 0, 2), its yaw turns that into (2, 0, 0), and
    // its position adds 10. Scaling comes first, then rotation, then translation.
    ExpectNear(child->transform()->position(), {12, 0, 0}, "forward of a yawed parent is +X, scaled");
    ExpectNear(child->transform()->forward(), {1, 0, 0}, "child inherits the rotation");
    ExpectNear(parent->transform()->TransformPoint({0, 1, 0}), {10, 2, 0}, "TransformPoint");
    ExpectNear(parent->transform()->InverseTransformPoint({12, 0, 0}), {0, 0, 1}, "InverseTransformPoint");
    ExpectNear(parent->transform()->TransformDirection({0, 0, 1}), {1, 0, 0}, "directions ignore scale");
    ExpectNear(parent->transform()->InverseTransformDirection({1, 0, 0}), {0, 0, 1}, "inverse direction");

    child->transform()->SetPosition({10, 4, 0});
    // The offset from the parent is (0, 4, 0); yaw leaves it alone and the scale of 2 halves it.
    ExpectNear(child->transform()->localPosition(), {0, 2, 0}, "world writes become local");
    // Taken before the parent moves, because the child's version has to grow although only the
    // parent is written to.
    auto v = child->transform()->version();
    parent->transform()->Translate({0, 1, 0}, Space::World);
    EXPECT_GT(child->transform()->version(), v) << "a parent's move changes the child";
    ExpectNear(child->transform()->position(), {10, 5, 0}, "moves with the parent");
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseUnlessAskedNotTo) {
    auto* parent = GameObject::Create("P");
    parent->transform()->SetPositionAndRotation({5, 0, 0}, Quaternion::Euler(0, 180, 0));
    auto* a = GameObject::Create("A");
    a->transform()->SetPosition({1, 2, 3});
    a->transform()->SetParent(parent->transform());
    ExpectNear(a->transform()->position(), {1, 2, 3}, "world pose kept");
    EXPECT_EQ(parent->transform()->childCount(), 1);

    auto* b = GameObject::Create("B");
    b->transform()->SetPosition({1, 0, 0});
    // With false the local values stay as they are: (1, 0, 0) turned by 180 degrees is (-1, 0, 0),
    // and the parent's x of 5 makes it 4.
    b->transform()->SetParent(parent->transform(), false);
    ExpectNear(b->transform()->position(), {4, 0, 0}, "local pose kept");
    EXPECT_EQ(parent->transform()->GetChild(1), b->transform());
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(parent->transform()->GetChild(0), b->transform());

    // a is already a child of parent, so this would close a loop and walks up the parent chain
    // would not end. The call leaves parent where it was, at the top.
    parent->transform()->SetParent(a->transform());
    EXPECT_EQ(parent->transform()->parent(), nullptr) << "a cycle is refused";
    a->transform()->SetParent(nullptr);
    ExpectNear(a->transform()->position(), {1, 2, 3}, "unparenting keeps the world pose");
}

TEST_F(TransformTest, RotationsAndLookAt) {
    auto* go = GameObject::Create("A");
    auto* t = go->transform();
    t->Rotate({0, 90, 0});
    ExpectNear(t->forward(), {1, 0, 0}, "positive yaw turns +Z towards +X");
    t->Rotate(Vector3::right(), 90, Space::Self);
    // This tells the two spaces apart: pitching about the world's X axis would leave a forward of
    // +X unchanged, while the object's own right axis turns it down.
    ExpectNear(t->forward(), {0, -1, 0}, "self-space pitch after yaw");
    t->SetRotation(Quaternion::identity());
    t->SetPosition({1, 0, 0});
    t->RotateAround(Vector3::zero(), Vector3::up(), 90);
    // The same yaw that takes +Z to +X takes +X to -Z, so (1, 0, 0) lands on (0, 0, -1).
    ExpectNear(t->position(), {0, 0, -1}, "RotateAround moves the point");
    ExpectNear(t->forward(), {1, 0, 0}, "and turns it");
    t->LookAt(Vector3{0, 0, 5});
    ExpectNear(t->forward(), {0, 0, 1}, "LookAt faces the target");
    t->SetEulerAngles({0, -90, 0});
    EXPECT_NEAR(t->eulerAngles().y, 270.f, 1e-3f) << "angles read back in [0, 360)";
}

TEST_F(TransformTest, FindByPath) {
    auto* root = GameObject::Create("Car");
    auto* body = GameObject::Create("Body", root->transform());
    auto* seat = GameObject::Create("Seat", body->transform());
    EXPECT_EQ(root->transform()->Find("Body/Seat"), seat->transform());
    EXPECT_EQ(root->transform()->Find("Seat"), nullptr) << "only direct children by plain name";
    EXPECT_EQ(root->transform()->Find("Body/Nope"), nullptr);
    EXPECT_EQ(seat->transform()->root(), root->transform());
    EXPECT_TRUE(seat->transform()->IsChildOf(root->transform()));
}

// World poses are cached and versions read up the parent chain, so a change marks only
// what was read since. Random edits and reads over a small tree, each read checked against
// the pose composed afresh from the local values, and each edit against the versions.
TEST_F(TransformTest, CachedPosesAndVersionsFollowAnyOrderOfEditsAndReads) {
    // The fixed seed makes each run perform the same operations, so the op number in a failure
    // message is enough to find the step again.
    engine::Random random(11);
    std::vector<engine::Transform*> nodes;
    for (int i = 0; i < 12; ++i) {
        // The upper bound is exclusive, so a node's parent is one created earlier and the first
        // node is the root.
        engine::Transform* parent = i == 0 ? nullptr : nodes[random.Range(0, i)];
        nodes.push_back(GameObject::Create("N" + std::to_string(i), parent)->transform());
        nodes.back()->SetLocalPosition({random.Range(-2.f, 2.f), random.Range(-2.f, 2.f), 1});
    }
    // Walks up to the root, then composes downwards without using any cached world value.
    auto fresh = [](const engine::Transform* t) {
        std::vector<const engine::Transform*> chain;
        for (; t; t = t->parent()) chain.push_back(t);
        Vector3 p{}, s{1, 1, 1};
        Quaternion r = Quaternion::identity();
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            // Position has to come first: it needs the rotation and scale of the parents alone,
            // before this node's own are multiplied in.
            p = p + r * Vector3::Scale(s, (*it)->localPosition());
            r = r * (*it)->localRotation();
            s = Vector3::Scale(s, (*it)->localScale());
        }
        return std::pair{p, r};
    };
    auto randomVector = [&] { return Vector3{random.Range(-3.f, 3.f), random.Range(-3.f, 3.f), random.Range(-3.f, 3.f)}; };
    auto randomRotation = [&] { return Quaternion::Euler(randomVector() * 60); };

    for (int op = 0; op < 3000; ++op) {
        engine::Transform* t = nodes[random.Range(0, 12)];
        std::vector<std::uint64_t> before;
        // Read for every node, since the check after the edit covers the nodes that must not
        // change as well.
        for (auto* n : nodes) before.push_back(n->version());
        bool edited = true;
        switch (random.Range(0, 6)) {
            case 0: t->SetLocalPosition(randomVector()); break;
            case 1: t->SetLocalRotation(randomRotation()); break;
            case 2: t->SetPosition(randomVector()); break;
            case 3: t->SetRotation(randomRotation()); break;
            // The factors stay well away from zero because world position writes have to divide by
            // the parents' scale.
            case 4: t->SetLocalScale({random.Range(0.8f, 1.25f), 1, random.Range(0.8f, 1.25f)}); break;
            default: {
                engine::Transform* p = nodes[random.Range(0, 12)];
                // Moving t under itself or one of its descendants would make a cycle, and its
                // present parent would be no change. Such a draw makes no call, and then no
                // version may move.
                edited = !p->IsChildOf(t) && p != t->parent();
                if (edited) t->SetParent(p, random.Range(0, 2) == 0);
            }
        }
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            // Asked after the edit, which is fine even for a new parent, as t takes its whole
            // subtree along. t counts as its own child here: its own version has to grow too.
            if (edited && nodes[i]->IsChildOf(t))
                ASSERT_GT(nodes[i]->version(), before[i]) << "op " << op << ": an edit changes its subtree";
            else
                ASSERT_EQ(nodes[i]->version(), before[i]) << "op " << op << ": and nothing else";
        }
        // Read one or two, so that parts of the tree stay clean and others dirty.
        for (int reads = random.Range(0, 3); reads > 0; --reads) {
            // The loop makes 0, 1 or 2 reads, so edits sometimes pile up with no pose read in
            // between.
            engine::Transform* r = nodes[random.Range(0, 12)];
            const auto [p, q] = fresh(r);
            // The allowed error grows with the distance from the origin: 0.0001 near it, 0.001 at
            // a distance of 9.
            ASSERT_LT((r->position() - p).magnitude(), 1e-4f * (1 + p.magnitude())) << "op " << op;
            ASSERT_LT(Quaternion::Angle(r->rotation(), q), 0.05f) << "op " << op;
        }
    }
}

TEST(RandomTest, SeededRangesRepeatAndStayInBounds) {
    engine::Random a(7), b(7);
    int seenLow = 0, seenHigh = 0;
    for (int i = 0; i < 10000; ++i) {
        int v = a.Range(-3, 4);
        // Both generators must make the same calls in the same order, or their sequences drift
        // apart.
        EXPECT_EQ(v, b.Range(-3, 4));
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seenLow += v == -3;
        seenHigh += v == 3;
        float f = a.Range(2.f, 5.f);
        EXPECT_EQ(f, b.Range(2.f, 5.f));
        ASSERT_GE(f, 2.f);
        // The float range may return its upper bound, unlike the int range above.
        ASSERT_LE(f, 5.f);
    }
    // Seven values share 10000 draws, about 1430 each, so 1000 leaves room for chance but catches
    // an end that is rarely drawn.
    EXPECT_GT(seenLow, 1000);
    EXPECT_GT(seenHigh, 1000);
    EXPECT_EQ(a.Range(5, 5), 5) << "an empty range gives its minimum";
    engine::Random c(8);
    EXPECT_NE(engine::Random(7).NextU64(), c.NextU64());
}

}  // namespace
