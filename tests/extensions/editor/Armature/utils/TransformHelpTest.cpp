/*
 * Tests for CCTransformHelp's conversions between CCBaseData transforms (position, two skews, two
 * scales) and affine matrices. The node helper builds a CCBaseData from those six values, and
 * apply maps a point through the matrix that nodeToMatrix builds. The tests check where unit
 * vectors land, that matrixToNode undoes nodeToMatrix, that transformFromParent places a node
 * inside its parent's space, and that nodeConcat and nodeSub only add and subtract the six
 * transform fields.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/cocoa/CCAffineTransform.h"
#include "extensions/editor/Armature/datas/CCDatas.h"
#include "extensions/editor/Armature/utils/CCTransformHelp.h"

using namespace engine;
using namespace engine::extension;

namespace {

// A float pi, matching CCBaseData's float fields.
const float kPi = 3.14159265f;

// Sets only the six transform fields; every other field keeps CCBaseData's default.
CCBaseData node(float x, float y, float skewX, float skewY, float scaleX, float scaleY)
{
    CCBaseData made;
    made.x = x;
    made.y = y;
    made.skewX = skewX;
    made.skewY = skewY;
    made.scaleX = scaleX;
    made.scaleY = scaleY;
    return made;
}

// Positions get a looser tolerance (1e-4) than angles and scales, since they are larger numbers
// passed through a matrix.
void expectSameTransform(const CCBaseData& actual, const CCBaseData& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.skewX, expected.skewX, 1e-5);
    EXPECT_NEAR(actual.skewY, expected.skewY, 1e-5);
    EXPECT_NEAR(actual.scaleX, expected.scaleX, 1e-5);
    EXPECT_NEAR(actual.scaleY, expected.scaleY, 1e-5);
}

CCPoint apply(const CCBaseData& data, CCPoint point)
{
    CCAffineTransform matrix;
    CCTransformHelp::nodeToMatrix(data, matrix);
    return CCPointApplyAffineTransform(point, matrix);
}

// The rows show (1, 0) going to scaleX × (cos skewY, sin skewY) and (0, 1) going to scaleY × (sin
// skewX, cos skewX). For example, skewY pi/4 with scaleX 2 gives (√2, √2).
TEST(TransformHelp, NodeToMatrixPlacesTheUnitVectors)
{
    struct Row {
        const char* name;
        CCBaseData data;
        CCPoint right;  // where (1, 0) goes, before the translation
        CCPoint up;     // where (0, 1) goes
    };
    const Row rows[] = {
        {"identity", node(0, 0, 0, 0, 1, 1), CCPoint(1, 0), CCPoint(0, 1)},
        {"scales", node(0, 0, 0, 0, 2, 3), CCPoint(2, 0), CCPoint(0, 3)},
        {"quarter turn", node(0, 0, kPi / 2, -kPi / 2, 1, 1), CCPoint(0, -1), CCPoint(1, 0)},
        {"skew x only", node(0, 0, kPi / 4, 0, 1, 1), CCPoint(1, 0),
         CCPoint(std::sqrt(0.5f), std::sqrt(0.5f))},
        {"skew y only", node(0, 0, 0, kPi / 4, 2, 1), CCPoint(std::sqrt(2.0f), std::sqrt(2.0f)),
         CCPoint(0, 1)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CCPoint right = apply(row.data, CCPoint(1, 0));
        const CCPoint up = apply(row.data, CCPoint(0, 1));
        EXPECT_NEAR(right.x, row.right.x, 1e-6);
        EXPECT_NEAR(right.y, row.right.y, 1e-6);
        EXPECT_NEAR(up.x, row.up.x, 1e-6);
        EXPECT_NEAR(up.y, row.up.y, 1e-6);
    }
    // The translation is the node's x and y, added after the linear part, so the origin lands on
    // (5, -7).
    const CCPoint moved = apply(node(5, -7, 0, 0, 1, 1), CCPoint(0, 0));
    EXPECT_FLOAT_EQ(moved.x, 5);
    EXPECT_FLOAT_EQ(moved.y, -7);
}

// All scales are positive. The skews may differ (a shear), and 3.0/-3.0 lie close to ±pi, yet they
// still come back within 1e-5. zOrder is not a transform field, and matrixToNode leaves it alone.
TEST(TransformHelp, MatrixToNodeUndoesNodeToMatrixWithoutReflection)
{
    const CCBaseData nodes[] = {
        node(0, 0, 0, 0, 1, 1),          node(10, -4, 0.3f, -0.3f, 2, 0.5f),
        node(1, 2, 1.2f, 0.4f, 1.5f, 3), node(-3, 8, -1.5f, 2.9f, 0.25f, 1),
        node(0, 0, 3.0f, -3.0f, 1, 1),
    };
    for (const CCBaseData& original : nodes) {
        CCAffineTransform matrix;
        CCTransformHelp::nodeToMatrix(original, matrix);
        CCBaseData back;
        back.zOrder = 4;
        CCTransformHelp::matrixToNode(matrix, back);
        expectSameTransform(back, original);
        EXPECT_EQ(back.zOrder, 4);
    }
}

// child starts in world coordinates. After the call, applying child and then parent to a point
// must give the same result as applying the original world node.
TEST(TransformHelp, TransformFromParentGivesTheNodeInItsParentsSpace)
{
    const CCBaseData parent = node(100, 50, 0.5f, -0.5f, 2, 2);
    CCBaseData child = node(130, 20, -0.2f, 0.7f, 1.5f, 0.75f);
    const CCBaseData world = child;
    CCTransformHelp::transformFromParent(child, parent);
    // Placing the relative node inside its parent gives the world placement back.
    for (CCPoint point : {CCPoint(0, 0), CCPoint(1, 0), CCPoint(0, 1), CCPoint(3, -2)}) {
        const CCPoint throughParent = apply(parent, apply(child, point));
        const CCPoint direct = apply(world, point);
        EXPECT_NEAR(throughParent.x, direct.x, 1e-3);
        EXPECT_NEAR(throughParent.y, direct.y, 1e-3);
    }

    CCBaseData shifted = node(10, 20, 0, 0, 1, 1);
    // With no turn or scale in the parent, this reduces to subtraction: (10 - 4, 20 - 5) = (6,
    // 15).
    CCTransformHelp::transformFromParent(shifted, node(4, 5, 0, 0, 1, 1));
    expectSameTransform(shifted, node(6, 15, 0, 0, 1, 1));
}

// A parent with scaleX 0 has no inverse matrix, and the child is left exactly as it was, with
// finite values.
TEST(TransformHelp, AParentWithoutAnInverseLeavesTheNode)
{
    CCBaseData child = node(3, 4, 0.1f, 0.2f, 1, 1);
    const CCBaseData before = child;
    CCTransformHelp::transformFromParent(child, node(1, 1, 0, 0, 0, 1));
    expectSameTransform(child, before);
    EXPECT_TRUE(std::isfinite(child.x));
}

TEST(TransformHelp, ConcatAndSubAddAndTakeTheTransformOnly)
{
    CCBaseData target = node(1, 2, 0.1f, 0.2f, 1, 1);
    target.zOrder = 3;
    target.tweenRotate = 1;
    target.isUseColorInfo = true;
    target.a = 10;
    CCBaseData source = node(4, 5, 0.3f, 0.4f, 0.5f, 2);
    source.zOrder = 9;
    source.tweenRotate = 7;
    source.a = 99;

    CCTransformHelp::nodeConcat(target, source);
    expectSameTransform(target, node(5, 7, 0.4f, 0.6f, 1.5f, 3));
    CCTransformHelp::nodeSub(target, source);
    expectSameTransform(target, node(1, 2, 0.1f, 0.2f, 1, 1));
    EXPECT_EQ(target.zOrder, 3);
    EXPECT_EQ(target.tweenRotate, 1);
    EXPECT_TRUE(target.isUseColorInfo);
    EXPECT_EQ(target.a, 10);
}

}  // namespace
