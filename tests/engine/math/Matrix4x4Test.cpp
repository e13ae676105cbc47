/*
 * Checks 4x4 matrices from storage layout up to projection and look-at. Elements are stored by
 * column and vectors multiply from the right, so in a product the rightmost matrix acts first.
 * Composite results are compared with the same transform built another way, from vectors and
 * quaternions or from simpler matrices. Exact expectations are kept for copied or untouched
 * elements, and tolerances for computed ones.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/Exceptions.h"
#include "tests/engine/math/MathAsserts.h"

namespace {

using namespace Engine;
using MathTest::Near;
using MathTest::SameRotation;

::testing::AssertionResult MatrixNear(const Matrix4x4& a, const Matrix4x4& b, float tolerance) {
    // The index reported on failure is column * 4 + row, so element 7 is row 3, column 1. A
    // tolerance of 0 demands equal elements.
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(a[i] - b[i]) > tolerance) {
            return ::testing::AssertionFailure() << "element " << i << ": " << a[i] << " vs " << b[i] << "\n"
                                                 << a.ToString() << "vs\n" << b.ToString();
        }
    }
    return ::testing::AssertionSuccess();
}

// Values are listed column by column. The bottom row is 3, 0.5, -1, 1 and not 0, 0, 0, 1, so a
// shortcut that assumes an affine matrix would give wrong results.
Matrix4x4 Dense() {
    Matrix4x4 m;
    const float values[16] = {2, -1, 0, 3, 1, 4, -2, 0.5f, 0, 3, 5, -1, 1, 0, 2, 1};
    for (int i = 0; i < 16; ++i) m[i] = values[i];
    return m;
}

TEST(Matrix4x4Test, StorageIsColumnMajor) {
    // The offset sits in the last column, at 3 * 4 + row, hence indices 12 to 14. The two-argument
    // form takes the row first.
    Matrix4x4 t = Matrix4x4::Translate({5, 6, 7});
    EXPECT_EQ(t[12], 5.0f);
    EXPECT_EQ(t[13], 6.0f);
    EXPECT_EQ(t[14], 7.0f);
    EXPECT_EQ(t(0, 3), 5.0f);
    EXPECT_EQ(t.m03, 5.0f);
    EXPECT_TRUE(t.GetColumn(3).Equals({5, 6, 7, 1}));
    EXPECT_TRUE(t.GetRow(0).Equals({1, 0, 0, 5}));
    Matrix4x4 m;
    m.SetColumn(1, {1, 2, 3, 4});
    // Must follow SetColumn: the two cross at row 3, column 1, where 8 replaces the 4 written
    // before.
    m.SetRow(3, {9, 8, 7, 6});
    EXPECT_EQ(m.m01, 1.0f);
    EXPECT_EQ(m.m21, 3.0f);
    EXPECT_EQ(m.m31, 8.0f);
    EXPECT_EQ(m.m30, 9.0f);
    EXPECT_EQ(m[7], 8.0f);
    EXPECT_THROW((void)m[16], System::IndexOutOfRangeException);
    EXPECT_THROW((void)m.GetColumn(4), System::IndexOutOfRangeException);
    EXPECT_TRUE(Matrix4x4::identity.isIdentity());
    EXPECT_FALSE(t.isIdentity());
}

TEST(Matrix4x4Test, TrsScalesThenRotatesThenMoves) {
    const Vector3 position(1, 2, 3), scale(2, 3, 0.5f);
    const Quaternion rotation = Quaternion::Euler(30, 60, -20);
    Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {-1, 2, 4}};
    for (const Vector3& p : points) {
        // The expected point is worked out without any matrix: scale, then rotate, then move.
        // MultiplyVector must leave out the move, since directions have no position.
        Vector3 expected = position + rotation * Vector3::Scale(scale, p);
        EXPECT_TRUE(Near(trs.MultiplyPoint3x4(p), expected, 1e-5f));
        EXPECT_TRUE(Near(trs.MultiplyPoint(p), expected, 1e-5f));
        EXPECT_TRUE(Near(trs.MultiplyVector(p), rotation * Vector3::Scale(scale, p), 1e-5f));
    }
    Matrix4x4 composed = Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale);
    EXPECT_TRUE(MatrixNear(trs, composed, 1e-6f));
    EXPECT_TRUE(Near(trs.GetPosition(), position));
    EXPECT_TRUE(Near(trs.lossyScale(), scale, 1e-5f));
    EXPECT_TRUE(SameRotation(trs.rotation(), rotation));
    // A negative x scale mirrors the object. The matrix cannot show which axis was mirrored,
    // because flipping another axis plus a half turn looks the same; this expects the sign to be
    // put on x and the rotation to stay unchanged.
    Matrix4x4 mirrored = Matrix4x4::TRS(position, rotation, {-2, 3, 1});
    EXPECT_TRUE(Near(mirrored.lossyScale(), {-2, 3, 1}, 1e-5f));
    EXPECT_TRUE(SameRotation(mirrored.rotation(), rotation));
}

TEST(Matrix4x4Test, ProductComposesTransformsRightToLeft) {
    Matrix4x4 a = Matrix4x4::TRS({1, 0, 0}, Quaternion::Euler(0, 90, 0), Vector3::one);
    Matrix4x4 b = Matrix4x4::TRS({0, 0, 2}, Quaternion::Euler(45, 0, 0), {2, 2, 2});
    const Vector3 p(0.5f, -1, 3);
    EXPECT_TRUE(Near((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p)), 1e-5f));
    // Multiplying by (1, 0, 0, 0) picks out the first column.
    Vector4 column = Dense() * Vector4(1, 0, 0, 0);
    EXPECT_TRUE(column.Equals(Dense().GetColumn(0)));
    EXPECT_TRUE(MatrixNear(Dense() * Matrix4x4::identity, Dense(), 0));
}

TEST(Matrix4x4Test, InverseTimesMatrixIsIdentity) {
    // The set mixes plain affine matrices with a perspective one and Dense(), whose bottom rows
    // need the full 4x4 inverse. Both orders of the product are checked.
    const std::vector<Matrix4x4> matrices = {
        Matrix4x4::identity,
        Matrix4x4::TRS({1, -2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 3}),
        Matrix4x4::TRS({10, 0, -5}, Quaternion::Euler(-80, 170, 5), {0.1f, 0.5f, 4}),
        Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000),
        Matrix4x4::Ortho(-4, 4, -3, 3, 0.1f, 100),
        Dense(),
    };
    for (const Matrix4x4& m : matrices) {
        EXPECT_TRUE(MatrixNear(m.inverse() * m, Matrix4x4::identity, 1e-4f)) << m.ToString();
        EXPECT_TRUE(MatrixNear(m * m.inverse(), Matrix4x4::identity, 1e-4f)) << m.ToString();
    }
    Matrix4x4 trs = Matrix4x4::TRS({1, -2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 3});
    // Undoing a chain reverses it: move back first, then turn back, then divide by the scale.
    EXPECT_TRUE(MatrixNear(trs.inverse(), Matrix4x4::Scale({1, 0.5f, 1.0f / 3}) *
                                              Matrix4x4::Rotate(Quaternion::Inverse(Quaternion::Euler(10, 20, 30))) *
                                              Matrix4x4::Translate({-1, 2, -3}),
                           1e-5f));
    // A zero scale flattens y, so the determinant is 0 and no inverse exists; the zero matrix is
    // returned and nothing is thrown.
    Matrix4x4 singular = Matrix4x4::Scale({1, 0, 1});
    EXPECT_TRUE(MatrixNear(singular.inverse(), Matrix4x4::zero, 0));
}

TEST(Matrix4x4Test, DeterminantAndTranspose) {
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f);
    // Moving and rotating leave the determinant alone, so it is the product of the scales: 2 * 3 *
    // -1 = -6.
    EXPECT_NEAR(Matrix4x4::TRS({5, 5, 5}, Quaternion::Euler(1, 2, 3), {2, 3, -1}).determinant(), -6.0f, 1e-4f);
    EXPECT_NEAR(Dense().determinant(), Dense().transpose().determinant(), 1e-3f);
    // Cofactor expansion of Dense() by hand: -31/2.
    EXPECT_NEAR(Dense().determinant(), -15.5f, 1e-4f);
    Matrix4x4 t = Dense().transpose();
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) EXPECT_EQ(t(row, column), Dense()(column, row));
    }
}

TEST(Matrix4x4Test, PerspectiveMapsTheFrustumToClipSpace) {
    // The camera looks along -z. A 90 degree vertical angle gives half-height 1 at distance 1, and
    // aspect 2 gives half-width 2, so (2, 1, -1) lands on the corner (1, 1). The near plane maps
    // to z = -1 and the far plane to 1.
    Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 100);
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -1}), {0, 0, -1}, 1e-5f));
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -100}), {0, 0, 1}, 1e-4f));
    EXPECT_TRUE(Near(p.MultiplyPoint({2, 1, -1}), {1, 1, -1}, 1e-5f));
    // At distance 10 the frustum edges are at 20 and 10. Depth is not linear after the divide, so
    // the expected z is taken from the centre ray.
    EXPECT_TRUE(Near(p.MultiplyPoint({-20, -10, -10}), {-1, -1, p.MultiplyPoint({0, 0, -10}).z}, 1e-5f));
    Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -3, 3, 1, 11);
    EXPECT_TRUE(Near(o.MultiplyPoint({4, 3, -1}), {1, 1, -1}, 1e-5f));
    EXPECT_TRUE(Near(o.MultiplyPoint({-4, -3, -11}), {-1, -1, 1}, 1e-5f));
    // Orthographic depth is linear, so 6, midway between 1 and 11, maps to 0.
    EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, -6}), {0, 0, 0}, 1e-5f));
}

TEST(Matrix4x4Test, LookAtPlacesAnObjectFacingTheTarget) {
    Matrix4x4 m = Matrix4x4::LookAt({1, 2, 3}, {1, 2, 10}, Vector3::up);
    // The target lies straight along +z, so no turn is needed and only the offset remains. This is
    // the placement of an object, not the inverse used as a camera view.
    EXPECT_TRUE(MatrixNear(m, Matrix4x4::Translate({1, 2, 3}), 1e-6f));
    Matrix4x4 side = Matrix4x4::LookAt({0, 0, 0}, {5, 0, 0}, Vector3::up);
    EXPECT_TRUE(Near(side.MultiplyVector(Vector3::forward), Vector3::right, 1e-5f));
    EXPECT_TRUE(Near(side.MultiplyVector(Vector3::up), Vector3::up, 1e-5f));
    // Two units ahead in local space become two units along x, towards the target.
    EXPECT_TRUE(Near(side.MultiplyPoint({0, 0, 2}), {2, 0, 0}, 1e-5f));
}

TEST(Matrix4x4Test, EqualityIsApproximatePerColumn) {
    Matrix4x4 a = Dense();
    Matrix4x4 b = a;
    // A change of 5e-6 is within what == accepts. The next one brings the total to about 1e-3, and
    // one differing column is enough to make the matrices unequal.
    b.m23 += 5e-6f;
    EXPECT_TRUE(a == b);
    b.m23 += 1e-3f;
    EXPECT_FALSE(a == b);
}

}  // namespace
