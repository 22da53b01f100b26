/*
 * Checks the 4x4 matrix and vector routines against values worked out by hand: inversion,
 * including singular input, multiplication into an aliased output, perspective, orthographic and
 * look-at projections, vector transforms and products, the degree conversion and the stop on
 * self-assignment. Matrices are written row by row through matrixFromRows and stored column-major,
 * so a translation sits in elements 12 to 14. Comparisons use a per-element tolerance, set to 0
 * where the result must be exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/kmMat4.h"

namespace {

// Element (row, column) goes to index row + 4 x column, so row 0, column 3 lands at index 12,
// where a translation's x sits.
kmMat4 matrixFromRows(const float rows[4][4])
{
    kmMat4 m;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            m.mat[row + 4 * column] = rows[row][column];
        }
    }
    return m;
}

void expectMatrixNear(const kmMat4& actual, const kmMat4& expected, float tolerance = 1e-5f)
{
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(actual.mat[i], expected.mat[i], tolerance) << "element " << i;
    }
}

// Elements 0, 5 and 10 are the x, y and z diagonal entries in this layout.
kmMat4 scale(float sx, float sy, float sz)
{
    kmMat4 m;
    kmMat4Identity(&m);
    m.mat[0] = sx;
    m.mat[5] = sy;
    m.mat[10] = sz;
    return m;
}

kmMat4 translation(float x, float y, float z)
{
    kmMat4 m;
    kmMat4Translation(&m, x, y, z);
    return m;
}

struct InverseCase {
    const char* name;
    kmMat4 input;
    kmMat4 expected;
};

// Inverses worked out by hand: diagonal scales, translations, and a matrix whose first pivot
// needs a row exchange (zero on the diagonal).
std::vector<InverseCase> inverseCases()
{
    // Here x' = y and y' = 2x, so the inverse has x = y' / 2 and y = x'; the zero in the first
    // pivot position forces a row exchange.
    const float swapRows[4][4] = {{0, 1, 0, 0}, {2, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    const float swapInverse[4][4] = {{0, 0.5f, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    // x' = x + 2y is undone by x = x' - 2y', and the z scale of 4 by 0.25.
    const float shear[4][4] = {{1, 2, 0, 0}, {0, 1, 0, 0}, {0, 0, 4, 0}, {0, 0, 0, 1}};
    const float shearInverse[4][4] = {{1, -2, 0, 0}, {0, 1, 0, 0}, {0, 0, 0.25f, 0}, {0, 0, 0, 1}};
    // x' = 2x + 4 is undone by x = 0.5x' - 2.
    const float mixed[4][4] = {{2, 0, 0, 4}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    const float mixedInverse[4][4] = {{0.5f, 0, 0, -2}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    return {
        {"scale", scale(2, 2, 2), scale(0.5f, 0.5f, 0.5f)},
        {"translation", translation(1, 2, 3), translation(-1, -2, -3)},
        {"rowExchange", matrixFromRows(swapRows), matrixFromRows(swapInverse)},
        {"shear", matrixFromRows(shear), matrixFromRows(shearInverse)},
        {"scaleThenTranslate", matrixFromRows(mixed), matrixFromRows(mixedInverse)},
    };
}

TEST(MatrixInverse, MatchesHandComputedInverses)
{
    for (const InverseCase& c : inverseCases()) {
        SCOPED_TRACE(c.name);
        kmMat4 out;
        // On success the routine returns its output pointer, and input times result must come back
        // as identity.
        ASSERT_EQ(kmMat4Inverse(&out, &c.input), &out);
        expectMatrixNear(out, c.expected);
        kmMat4 product;
        kmMat4Multiply(&product, &c.input, &out);
        kmMat4 identity;
        expectMatrixNear(product, *kmMat4Identity(&identity));
    }
}

TEST(MatrixInverse, GeneralMatrixTimesInverseIsIdentity)
{
    const float rows[4][4] = {{4, 7, 2, 3}, {0, 5, 1, -2}, {3, -1, 6, 1}, {2, 2, 0, 8}};
    const kmMat4 m = matrixFromRows(rows);
    kmMat4 inverse;
    ASSERT_NE(kmMat4Inverse(&inverse, &m), nullptr);
    kmMat4 product;
    kmMat4 identity;
    expectMatrixNear(*kmMat4Multiply(&product, &inverse, &m), *kmMat4Identity(&identity), 1e-5f);
}

TEST(MatrixInverse, SingularMatrixFailsAndLeavesOutputUntouched)
{
    // A zero row and a row that is twice another both make the determinant zero.
    const float zeroRow[4][4] = {{1, 2, 3, 4}, {0, 0, 0, 0}, {5, 6, 7, 8}, {1, 0, 0, 1}};
    const float dependent[4][4] = {{1, 2, 3, 4}, {2, 4, 6, 8}, {0, 1, 0, 0}, {0, 0, 0, 1}};
    for (const auto* rows : {zeroRow, dependent}) {
        const kmMat4 m = matrixFromRows(rows);
        kmMat4 out = translation(9, 9, 9);
        // Failure returns null and must not write into out, checked with zero tolerance against
        // the value placed there first.
        EXPECT_EQ(kmMat4Inverse(&out, &m), nullptr);
        expectMatrixNear(out, translation(9, 9, 9), 0);
    }
}

TEST(MatrixMultiply, OutputMayAliasAnOperand)
{
    kmMat4 m;
    kmMat4Identity(&m);
    const kmMat4 t = translation(1, 2, 3);
    // Output and first operand are the same matrix; identity times t must still give t exactly.
    kmMat4Multiply(&m, &m, &t);
    expectMatrixNear(m, t, 0);

    kmMat4 s = scale(2, 3, 4);
    // t x s applies s first, so the scale lands on the diagonal and t's offsets (1, 2, 3) stay in
    // the last column unchanged.
    kmMat4Multiply(&s, &t, &s);  // translate after scaling: translation column unchanged
    const float expectedRows[4][4] = {{2, 0, 0, 1}, {0, 3, 0, 2}, {0, 0, 4, 3}, {0, 0, 0, 1}};
    expectMatrixNear(s, matrixFromRows(expectedRows), 0);
}

TEST(Projection, PerspectiveMatchesHandComputedValues)
{
    // fovY 90: r = 45 x 0.017453 = 0.785385, which is pi/4 - 1.3163e-5, so
    // cot(r) = 1 + 2 x 1.3163e-5 = 1.0000263; aspect 2, near 1, far 3.
    kmMat4 out;
    ASSERT_EQ(kmMat4PerspectiveProjection(&out, 90, 2, 1, 3), &out);
    const float cot = 1.0000263f;
    kmMat4 expected;
    for (float& value : expected.mat) {
        value = 0;
    }
    // In column-major order element 10 is (far + near) / (near - far) = 4 / -2 = -2, element 14 is
    // 2 x far x near / (near - far) = 6 / -2 = -3, and element 11 is -1 so that w takes -z.
    expected.mat[0] = cot / 2;
    expected.mat[5] = cot;
    expected.mat[10] = -2;
    expected.mat[11] = -1;
    expected.mat[14] = -3;
    expectMatrixNear(out, expected, 1e-6f);
}

TEST(Projection, PerspectiveRefusesDegenerateArguments)
{
    struct Case {
        float fov, aspect, zNear, zFar;
    } cases[] = {{60, 1.5f, 10, 10}, {0, 1.5f, 1, 10}, {60, 0, 1, 10}};
    for (const Case& c : cases) {
        kmMat4 out = translation(4, 5, 6);
        EXPECT_EQ(kmMat4PerspectiveProjection(&out, c.fov, c.aspect, c.zNear, c.zFar), nullptr);
        expectMatrixNear(out, translation(4, 5, 6), 0);
    }
}

TEST(Projection, OrthographicMapsCornersToClipSpace)
{
    kmMat4 ortho;
    // Maps x 0..640 and y 0..960 onto -1..1, so the two opposite corners land on (-1, -1) and (1,
    // 1).
    kmMat4OrthographicProjection(&ortho, 0, 640, 0, 960, -1024, 1024);
    kmVec3 corner = {640, 960, 0};
    kmVec3 clip;
    kmVec3TransformCoord(&clip, &corner, &ortho);
    EXPECT_NEAR(clip.x, 1, 1e-6f);
    EXPECT_NEAR(clip.y, 1, 1e-6f);
    kmVec3 origin = {0, 0, 0};
    kmVec3TransformCoord(&clip, &origin, &ortho);
    EXPECT_NEAR(clip.x, -1, 1e-6f);
    EXPECT_NEAR(clip.y, -1, 1e-6f);
}

TEST(Projection, LookAtMovesEyeToOriginLookingDownMinusZ)
{
    const kmVec3 eye = {1, 2, 10};
    const kmVec3 center = {1, 2, 0};
    const kmVec3 up = {0, 1, 0};
    kmMat4 view;
    // The eye sits 10 units from the centre along +z, so the centre maps to (0, 0, -10), and a
    // point one unit to its right keeps x = 1.
    kmMat4LookAt(&view, &eye, &center, &up);
    kmVec3 seen;
    kmVec3TransformCoord(&seen, &center, &view);
    EXPECT_NEAR(seen.x, 0, 1e-6f);
    EXPECT_NEAR(seen.y, 0, 1e-6f);
    EXPECT_NEAR(seen.z, -10, 1e-5f);
    const kmVec3 right = {2, 2, 0};
    kmVec3TransformCoord(&seen, &right, &view);
    EXPECT_NEAR(seen.x, 1, 1e-6f);
}

TEST(VectorMath, TransformsAndProducts)
{
    kmVec4 v;
    kmVec4Fill(&v, 1, 1, 1, 1);
    const kmMat4 t = translation(1, 2, 3);
    kmVec4 moved;
    // With w = 1 the translation column is added: (1, 1, 1) moves to (2, 3, 4).
    kmVec4Transform(&moved, &v, &t);
    EXPECT_FLOAT_EQ(moved.x, 2);
    EXPECT_FLOAT_EQ(moved.y, 3);
    EXPECT_FLOAT_EQ(moved.z, 4);
    EXPECT_FLOAT_EQ(moved.w, 1);

    const kmVec3 x = {1, 0, 0};
    const kmVec3 y = {0, 1, 0};
    kmVec3 z;
    kmVec3Cross(&z, &x, &y);
    EXPECT_FLOAT_EQ(z.z, 1);
    const kmVec3 long3 = {0, 3, 4};
    EXPECT_FLOAT_EQ(kmVec3Length(&long3), 5);
    kmVec3 unit;
    // Normalising (0, 3, 4) divides by its length 5, giving y = 3 / 5 = 0.6.
    kmVec3Normalize(&unit, &long3);
    EXPECT_FLOAT_EQ(unit.y, 0.6f);
    kmVec3 difference;
    kmVec3Subtract(&difference, &long3, &y);
    EXPECT_FLOAT_EQ(difference.y, 2);
}

TEST(VectorMath, DegreesUseTheFixedConstant)
{
    // The conversion multiplies by 0.017453 rather than by pi / 180, so 180 degrees gives 3.14154,
    // about 5e-5 below pi, more than the 1e-5 the second check demands.
    EXPECT_FLOAT_EQ(kmDegreesToRadians(180), 180 * 0.017453f);
    EXPECT_GT(std::fabs(kmDegreesToRadians(180) - static_cast<float>(M_PI)), 1e-5f);
}

TEST(MatrixDeathTest, SelfAssignStops)
{
    kmMat4 m;
    kmMat4Identity(&m);
    // Assigning a matrix to itself stops the process with this message.
    EXPECT_DEATH(kmMat4Assign(&m, &m), "You have tried to self-assign!!");
}

}  // namespace
