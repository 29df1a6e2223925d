/*
 * Checks 4x4 transforms built from position, rotation and scale: point and vector multiplication,
 * decomposition, inversion and product order, then a perspective projection. The fixture supplies
 * one transform with a non-uniform scale and some sample points, and expected results are
 * recomputed from vector and quaternion operations instead of stored numbers.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/math/Matrix4x4.h"

namespace {

using namespace engine;
using mathtest::Near;
using mathtest::SameRotation;

class Matrix4x4Test : public testing::Test {
protected:
    const Vector3 position{3, -2, 7};
    const Quaternion rotation = Quaternion::Euler(30, -120, 15);
    const Vector3 scale{2, 0.5f, 3};
    // Members are initialised in declaration order, so this has to stay below the three values it
    // reads.
    const Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);
    const Vector3 points[4] = {{0, 0, 0}, {1, 0, 0}, {-2, 5, 1.5f}, {0.25f, -1, -4}};
};

TEST_F(Matrix4x4Test, TrsAppliesScaleThenRotationThenTranslation) {
    for (const Vector3& p : points) {
        SCOPED_TRACE(testing::PrintToString(p));
        const Vector3 expected = position + rotation * Vector3::Scale(scale, p);
        EXPECT_TRUE(Near(trs.MultiplyPoint3x4(p), expected, 1e-4f));
        // MultiplyPoint also divides by w; for an affine matrix w is 1, so both forms agree.
        EXPECT_TRUE(Near(trs.MultiplyPoint(p), expected, 1e-4f));
        // MultiplyVector treats its input as a direction and leaves the translation out.
        EXPECT_TRUE(Near(trs.MultiplyVector(p), rotation * Vector3::Scale(scale, p), 1e-4f));
    }
    EXPECT_EQ(trs.GetPosition(), position);
    EXPECT_TRUE(Near(trs.lossyScale(), scale, 1e-5f));
    EXPECT_TRUE(SameRotation(trs.rotation(), rotation));
    // A rotation has determinant 1, so only the scale contributes: 2 * 0.5 * 3 = 3.
    EXPECT_NEAR(trs.determinant(), scale.x * scale.y * scale.z, 1e-4f);
}

TEST_F(Matrix4x4Test, InverseUndoesTransform) {
    const Matrix4x4 inv = trs.inverse();
    for (const Vector3& p : points)
        EXPECT_TRUE(Near(inv.MultiplyPoint3x4(trs.MultiplyPoint3x4(p)), p, 1e-4f));
    const Matrix4x4 product = trs * inv;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(product(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
    // Flattening y makes the matrix singular; the inverse is then reported as the zero matrix,
    // which callers can test for.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero());
    EXPECT_EQ(Matrix4x4::identity().inverse(), Matrix4x4::identity());
}

TEST_F(Matrix4x4Test, ProductAppliesRightHandSideFirst) {
    const Matrix4x4 other = Matrix4x4::TRS({-1, 4, 0}, Quaternion::Euler(0, 90, 0), {1, 2, 1});
    for (const Vector3& p : points)
        EXPECT_TRUE(Near((trs * other).MultiplyPoint3x4(p),
                         trs.MultiplyPoint3x4(other.MultiplyPoint3x4(p)), 1e-4f));
    // With w = 1 the translation column takes part, which makes the product comparable to
    // transforming a point.
    const Vector4 v{1, 2, 3, 1};
    EXPECT_TRUE(Near(Vector3(trs * v), trs.MultiplyPoint3x4({1, 2, 3}), 1e-4f));
    EXPECT_EQ(Matrix4x4::Translate(position).GetColumn(3), Vector4(3, -2, 7, 1));
    EXPECT_EQ(trs.transpose().GetRow(3), trs.GetColumn(3));
}

TEST(Matrix4x4ProjectionTest, PerspectiveMapsFrustumToClipCube) {
    const float fov = 60, aspect = 2, zNear = 0.5f, zFar = 100;
    const Matrix4x4 proj = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    // The half-height of the view at the near plane: 0.5 * tan(30 degrees) is about 0.289, and the
    // aspect of 2 doubles it for the half-width.
    const float halfHeight = zNear * Mathf::Tan(fov * 0.5f * Mathf::Deg2Rad);
    // The camera looks along -Z, and depth runs from -1 at the near plane to +1 at the far plane
    // after the divide by w.
    EXPECT_TRUE(Near(proj.MultiplyPoint({0, 0, -zNear}), {0, 0, -1}));
    EXPECT_TRUE(Near(proj.MultiplyPoint({0, 0, -zFar}), {0, 0, 1}, 1e-4f));
    EXPECT_TRUE(Near(proj.MultiplyPoint({halfHeight * aspect, halfHeight, -zNear}), {1, 1, -1}));
    // The frustum widens with distance, so the far corner needs its own half-height of about 57.7.
    // The opposite corner is used here to cover both signs.
    const float farHalf = zFar * Mathf::Tan(fov * 0.5f * Mathf::Deg2Rad);
    EXPECT_TRUE(Near(proj.MultiplyPoint({-farHalf * aspect, -farHalf, -zFar}), {-1, -1, 1}, 1e-4f));
}

}  // namespace
