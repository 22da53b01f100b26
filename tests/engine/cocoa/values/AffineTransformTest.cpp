/*
 * Checks the affine transform helpers: inversion, the order of concatenation, rotation direction,
 * translation in the transform's own space, bounding boxes of transformed rectangles, a singular
 * inverse, and export to a 16-element GL matrix. The parameterised tests run over four sample
 * transforms chosen by index. One of them pairs each sample with the next, wrapping round.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/cocoa/CCAffineTransform.h"

using namespace engine;

namespace {

// This bound applies to the four linear terms. expectTransformNear allows 1e-4 for tx and ty,
// which reach 10 in the samples.
const float kTolerance = 1e-5f;

void expectTransformNear(const CCAffineTransform& actual, const CCAffineTransform& expected)
{
    EXPECT_NEAR(actual.a, expected.a, kTolerance);
    EXPECT_NEAR(actual.b, expected.b, kTolerance);
    EXPECT_NEAR(actual.c, expected.c, kTolerance);
    EXPECT_NEAR(actual.d, expected.d, kTolerance);
    EXPECT_NEAR(actual.tx, expected.tx, 1e-4f);
    EXPECT_NEAR(actual.ty, expected.ty, 1e-4f);
}

CCAffineTransform sampleTransforms(int index)
{
    // The samples are a scale of 2 and 3 with an offset, a translation followed by a 0.7 radian
    // rotation, a shear, and a mirror in x. Their determinants are 6, 1, 2.125 and -1, so each one
    // can be inverted.
    const CCAffineTransform samples[] = {
        __CCAffineTransformMake(2, 0, 0, 3, 10, -5),
        CCAffineTransformRotate(CCAffineTransformTranslate(CCAffineTransformIdentity, 7, 9), 0.7f),
        __CCAffineTransformMake(1, 0.5f, -0.25f, 2, 3, 4),
        __CCAffineTransformMake(-1, 0, 0, 1, 0, 0),
    };
    return samples[index];
}

class InvertibleTransform : public testing::TestWithParam<int> {};

TEST_P(InvertibleTransform, ConcatWithInverseIsIdentityBothWays)
{
    const CCAffineTransform t = sampleTransforms(GetParam());
    const CCAffineTransform inverse = CCAffineTransformInvert(t);
    expectTransformNear(CCAffineTransformConcat(t, inverse), CCAffineTransformIdentity);
    expectTransformNear(CCAffineTransformConcat(inverse, t), CCAffineTransformIdentity);
}

TEST_P(InvertibleTransform, ConcatAppliesFirstThenSecond)
{
    const CCAffineTransform first = sampleTransforms(GetParam());
    // The pairs are (0,1), (1,2), (2,3) and (3,0).
    const CCAffineTransform second = sampleTransforms((GetParam() + 1) % 4);
    const CCPoint p(1.5f, -2.5f);
    // Applying first and then second by hand must match one application of Concat(first, second),
    // which fixes the argument order of Concat.
    const CCPoint stepwise =
        __CCPointApplyAffineTransform(__CCPointApplyAffineTransform(p, first), second);
    const CCPoint combined =
        __CCPointApplyAffineTransform(p, CCAffineTransformConcat(first, second));
    EXPECT_NEAR(combined.x, stepwise.x, 1e-4f);
    EXPECT_NEAR(combined.y, stepwise.y, 1e-4f);
}

// Range(0, 4) yields the indexes 0 to 3, matching the four entries in sampleTransforms.
INSTANTIATE_TEST_SUITE_P(Samples, InvertibleTransform, testing::Range(0, 4));

TEST(AffineTransform, RotationTurnsXTowardY)
{
    const CCAffineTransform quarter =
        CCAffineTransformRotate(CCAffineTransformIdentity, static_cast<float>(M_PI / 2));
    // A positive quarter turn takes (1,0) to (0,1).
    const CCPoint p = __CCPointApplyAffineTransform(CCPoint(1, 0), quarter);
    EXPECT_NEAR(p.x, 0, kTolerance);
    EXPECT_NEAR(p.y, 1, kTolerance);
}

TEST(AffineTransform, TranslateActsInTheTransformsOwnSpace)
{
    const CCAffineTransform scaled = __CCAffineTransformMake(2, 0, 0, 3, 1, 1);
    // The offset (5,7) is first scaled by (2,3) to (10,21) and then added to (1,1), giving
    // (11,22).
    const CCAffineTransform moved = CCAffineTransformTranslate(scaled, 5, 7);
    const CCPoint p = __CCPointApplyAffineTransform(CCPoint(0, 0), moved);
    EXPECT_FLOAT_EQ(p.x, 11);
    EXPECT_FLOAT_EQ(p.y, 22);
}

TEST(AffineTransform, RotatedRectangleBoundingBox)
{
    const CCAffineTransform quarter =
        CCAffineTransformRotate(CCAffineTransformIdentity, static_cast<float>(M_PI / 2));
    // Rotating by a quarter turn sends (x,y) to (-y,x), so the corners become (0,0), (0,2), (-1,0)
    // and (-1,2). Their box has origin (-1,0) and size 1 by 2.
    const CCRect box = CCRectApplyAffineTransform(CCRect(0, 0, 2, 1), quarter);
    EXPECT_NEAR(box.origin.x, -1, kTolerance);
    EXPECT_NEAR(box.origin.y, 0, kTolerance);
    EXPECT_NEAR(box.extent.width, 1, kTolerance);
    EXPECT_NEAR(box.extent.height, 2, kTolerance);

    const CCAffineTransform eighth =
        CCAffineTransformRotate(CCAffineTransformIdentity, static_cast<float>(M_PI / 4));
    // The corners of the square from -1 to 1 land on the axes at distance √2 after an eighth turn,
    // so the box spans ±√2.
    const CCRect diamond = CCRectApplyAffineTransform(CCRect(-1, -1, 2, 2), eighth);
    const float half = std::sqrt(2.0f);
    EXPECT_NEAR(diamond.origin.x, -half, kTolerance);
    EXPECT_NEAR(diamond.origin.y, -half, kTolerance);
    EXPECT_NEAR(diamond.extent.width, 2 * half, kTolerance);
    EXPECT_NEAR(diamond.extent.height, 2 * half, kTolerance);
}

TEST(AffineTransform, SingularInverseIsNotFinite)
{
    // The determinant is 1·4 − 2·2 = 0. The test only requires the result to be non-finite.
    const CCAffineTransform inverse =
        CCAffineTransformInvert(__CCAffineTransformMake(1, 2, 2, 4, 0, 0));
    EXPECT_FALSE(std::isfinite(inverse.a));
}

TEST(AffineTransform, ToGLFillsColumnMajorMatrix)
{
    const CCAffineTransform t = __CCAffineTransformMake(1, 2, 3, 4, 5, 6);
    float m[16];
    // Filling with 99 first shows that CGAffineToGL writes every one of the 16 elements.
    for (float& value : m) {
        value = 99;
    }
    CGAffineToGL(&t, m);
    // Column-major order: the columns are (a,b,0,0), (c,d,0,0), (0,0,1,0) and (tx,ty,0,1).
    const float expected[16] = {1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 1, 0, 5, 6, 0, 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(m[i], expected[i]) << "element " << i;
    }
}

}  // namespace
