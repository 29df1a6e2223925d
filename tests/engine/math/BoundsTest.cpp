/*
 * Checks an axis-aligned box stored as centre and half-size: its derived corners, its
 * closed-interval containment and overlap tests, and the operations that grow it in place.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/math/Bounds.h"

namespace {

using namespace engine;

TEST(BoundsTest, CenterSizeAndCorners) {
    // The second argument is the full size, so extents come out as half of it.
    Bounds b({1, 2, 3}, {2, 4, 6});
    EXPECT_EQ(b.extents, Vector3(1, 2, 3));
    EXPECT_EQ(b.min(), Vector3(0, 0, 0));
    EXPECT_EQ(b.max(), Vector3(2, 4, 6));
    EXPECT_EQ(b.size(), Vector3(2, 4, 6));
    b.SetMinMax({-1, -1, -1}, {3, 1, 5});
    EXPECT_EQ(b.center, Vector3(1, 0, 2));
    EXPECT_EQ(b.extents, Vector3(2, 1, 3));
}

TEST(BoundsTest, ContainsAndIntersectsIncludeFaces) {
    const Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(b.Contains({0.5f, -0.5f, 0.9f}));
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
    EXPECT_TRUE(b.Intersects(Bounds({1.5f, 0, 0}, {2, 2, 2})));
    // This box spans x from 1 to 3 and shares only the face x = 1, which still counts as overlap.
    EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));
    // Touching in x is not enough: y spans 2 to 4 against -1 to 1, and one separated axis rules
    // out overlap.
    EXPECT_FALSE(b.Intersects(Bounds({2, 3, 0}, {2, 2, 2})));
    EXPECT_TRUE(b.Intersects(Bounds({0, 0, 0}, {0.1f, 0.1f, 0.1f})));
    EXPECT_EQ(b.ClosestPoint({5, 0.5f, -3}), Vector3(1, 0.5f, -1));
    EXPECT_FLOAT_EQ(b.SqrDistance({3, 0, 0}), 4);
    EXPECT_EQ(b.SqrDistance({0.2f, 0.2f, 0.2f}), 0);
}

TEST(BoundsTest, EncapsulateAndExpandGrow) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    b.Encapsulate(Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(b, Bounds({0, 0, 0}, {2, 2, 2}));
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    b.Encapsulate(Bounds({0, -5, 0}, {1, 1, 1}));
    EXPECT_EQ(b.min(), Vector3(-1, -5.5f, -1));
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    // The amount is added to the total size, half on each side: (4, 6.5, 2) becomes (6, 8.5, 4).
    b.Expand(2);
    EXPECT_EQ(b.size(), Vector3(6, 8.5f, 4));
    b.Expand({0, 0, 1});
    EXPECT_EQ(b.size(), Vector3(6, 8.5f, 5));
}

}  // namespace
