/*
 * Tests how a node turns its position, anchor, size, scale, rotation and skew into an affine
 * transform. It covers the transform cache and the one-time additional transform, the separately
 * cached inverse, conversions between node and world space, the bounding box, and what transform()
 * and transformAncestors() push onto the kmGL model-view stack. Two helpers compare matrices and
 * points within a tolerance and name the field that differs. The Pose table drives the main test:
 * posed() builds a node from one row, and the result is checked against the matrix worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/base_nodes/CCNode.h"
#include "engine/math/kmGL.h"
#include "tests/engine/base_nodes/EngineTestSupport.h"

using engine::CCAffineTransform;
using engine::CCNode;
using engine::CCPoint;
using engine::CCRect;
using engine::CCSize;
using engine_test::DirectorTest;

namespace {

// Checks all six fields with a tolerance of 1e-4, because rotations go through sine and cosine and
// rarely come out exact; each message names the pose and the field.
void expectTransform(const CCAffineTransform& actual, const CCAffineTransform& expected,
                     const std::string& what)
{
    const float tolerance = 1e-4f;
    EXPECT_NEAR(actual.a, expected.a, tolerance) << what << ": a";
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what << ": b";
    EXPECT_NEAR(actual.c, expected.c, tolerance) << what << ": c";
    EXPECT_NEAR(actual.d, expected.d, tolerance) << what << ": d";
    EXPECT_NEAR(actual.tx, expected.tx, tolerance) << what << ": tx";
    EXPECT_NEAR(actual.ty, expected.ty, tolerance) << what << ": ty";
}

// Points use a looser 1e-3, since they come out of a matrix product and can carry more rounding.
void expectPoint(const CCPoint& actual, const CCPoint& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

// One row of inputs plus the matrix it should produce, laid out {a, b, c, d, tx, ty}. Rotation and
// skew are in degrees, as the 90 and 45 rows show.
struct Pose {
    const char* name;
    CCPoint position;
    CCPoint anchor;
    CCSize size;
    float scaleX, scaleY;
    float rotationX, rotationY;
    float skewX, skewY;
    bool ignoreAnchor;
    CCAffineTransform expected;
};

// Applies every field of the pose through the public setters. Rotation is set per axis, so the X
// and Y rotations can differ, as in the "rotation x only" row.
CCNode* posed(const Pose& pose)
{
    CCNode* node = CCNode::create();
    node->setContentSize(pose.size);
    node->setAnchorPoint(pose.anchor);
    node->setPosition(pose.position);
    node->setScale(pose.scaleX, pose.scaleY);
    node->setRotationX(pose.rotationX);
    node->setRotationY(pose.rotationY);
    node->setSkewX(pose.skewX);
    node->setSkewY(pose.skewY);
    node->ignoreAnchorPointForPosition(pose.ignoreAnchor);
    return node;
}

using Transform = DirectorTest;

// Expected values worked out by hand from the pose: the anchor (in points) lands on the
// position unless the anchor is ignored, in which case the position is the bottom-left corner.
TEST_F(Transform, NodeToParentFollowsPositionAnchorScaleRotationAndSkew)
{
    // Worked example for "centred anchor": the anchor in points is (20, 10), so the translation is
    // (10 − 20, 20 − 10) = (−10, 10). For "scale 2x3, rotation 90", the anchor (5, 10) maps to (3
    // × 10 + tx, −2 × 5 + ty), and solving for (100, 100) gives tx = 70 and ty = 110.
    const Pose poses[] = {
        {"position only", {10, 20}, {0, 0}, {0, 0}, 1, 1, 0, 0, 0, 0, false, {1, 0, 0, 1, 10, 20}},
        {"centred anchor",
         {10, 20},
         {0.5f, 0.5f},
         {40, 20},
         1,
         1,
         0,
         0,
         0,
         0,
         false,
         {1, 0, 0, 1, -10, 10}},
        {"anchor ignored",
         {10, 20},
         {0.5f, 0.5f},
         {40, 20},
         1,
         1,
         0,
         0,
         0,
         0,
         true,
         {1, 0, 0, 1, 10, 20}},
        {"scaled about the anchor",
         {0, 0},
         {0.5f, 0.5f},
         {10, 10},
         2,
         3,
         0,
         0,
         0,
         0,
         false,
         {2, 0, 0, 3, -10, -15}},
        {"scale 2x3, rotation 90",
         {100, 100},
         {0.5f, 0.5f},
         {10, 20},
         2,
         3,
         90,
         90,
         0,
         0,
         false,
         {0, -2, 3, 0, 70, 110}},
        {"rotation 180", {5, 5}, {0, 0}, {0, 0}, 1, 1, 180, 180, 0, 0, false, {-1, 0, 0, -1, 5, 5}},
        {"rotation x only", {0, 0}, {0, 0}, {0, 0}, 1, 1, 90, 0, 0, 0, false, {1, 0, 1, 0, 0, 0}},
        {"skew x 45", {5, 0}, {0, 0}, {10, 10}, 1, 1, 0, 0, 45, 0, false, {1, 0, 1, 1, 5, 0}},
        {"skew y 45 about the anchor",
         {0, 0},
         {0.5f, 0.5f},
         {10, 10},
         1,
         1,
         0,
         0,
         0,
         45,
         false,
         {1, 1, 0, 1, -5, -10}},
    };
    for (const Pose& pose : poses) {
        CCNode* node = posed(pose);
        expectTransform(node->nodeToParentTransform(), pose.expected, pose.name);
        // As a second check apart from the hand-worked matrices, the anchor point mapped through
        // the transform must land on the position. Poses that ignore the anchor skip this check.
        if (!pose.ignoreAnchor) {
            expectPoint(engine::CCPointApplyAffineTransform(node->getAnchorPointInPoints(),
                                                            node->nodeToParentTransform()),
                        pose.position, std::string(pose.name) + ": anchor lands on position");
        }
    }
}

TEST_F(Transform, AnchorInPointsFollowsAnchorAndContentSize)
{
    CCNode* node = CCNode::create();
    node->setAnchorPoint(CCPoint(0.25f, 0.5f));
    // The anchor in points is the anchor times the content size, so a zero size gives (0, 0) for
    // any anchor.
    EXPECT_TRUE(node->getAnchorPointInPoints().equals(CCPoint(0, 0)));
    node->setContentSize(CCSize(40, 10));
    // Changing the size afterwards updates it: (0.25 × 40, 0.5 × 10) = (10, 5).
    EXPECT_TRUE(node->getAnchorPointInPoints().equals(CCPoint(10, 5)));
}

TEST_F(Transform, AdditionalTransformEntersOnlyTheNextRecomputation)
{
    CCNode* node = CCNode::create();
    node->setPosition(CCPoint(10, 0));
    // This first read fills the cache, so the extra transform is set on a node whose transform is
    // not already due for recomputation.
    node->nodeToParentTransform();

    // The extra is a plain upward shift of 7; combined with the position, it gives a translation
    // of (10, 7).
    node->setAdditionalTransform(engine::CCAffineTransformMake(1, 0, 0, 1, 0, 7));
    expectTransform(node->nodeToParentTransform(), {1, 0, 0, 1, 10, 7}, "with the extra");
    // A second read without any setter returns the cached matrix, which still has the extra in it.
    expectTransform(node->nodeToParentTransform(), {1, 0, 0, 1, 10, 7}, "cached");

    // A setter forces a recomputation, and the extra is no longer applied: it counted only once.
    node->setPosition(CCPoint(20, 0));
    expectTransform(node->nodeToParentTransform(), {1, 0, 0, 1, 20, 0}, "after a setter");
}

// An unchanged anchor or size keeps the cache, which still holds the one-time extra transform.
TEST_F(Transform, UnchangedAnchorOrSizeKeepsTheCachedTransform)
{
    CCNode* node = CCNode::create();
    node->setContentSize(CCSize(10, 10));
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    node->setAdditionalTransform(engine::CCAffineTransformMake(1, 0, 0, 1, 0, 7));
    const float withExtra = node->nodeToParentTransform().ty;

    // These setters pass the values the node already has, so they leave the cached matrix, extra
    // included, in place.
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    node->setContentSize(CCSize(10, 10));
    node->ignoreAnchorPointForPosition(false);
    EXPECT_EQ(node->nodeToParentTransform().ty, withExtra);

    // A changed anchor forces a recomputation without the extra, so ty moves off the cached value.
    node->setAnchorPoint(CCPoint(0.5f, 0.6f));
    EXPECT_NE(node->nodeToParentTransform().ty, withExtra);
}

TEST_F(Transform, InverseIsCachedSeparately)
{
    CCNode* node = CCNode::create();
    node->setPosition(CCPoint(10, 20));
    expectTransform(node->parentToNodeTransform(), {1, 0, 0, 1, -10, -20}, "inverse");

    // Setting the extra dirties only the forward transform, so the inverse read next still comes
    // from its own cache.
    node->setAdditionalTransform(engine::CCAffineTransformMake(2, 0, 0, 2, 0, 0));
    expectTransform(node->parentToNodeTransform(), {1, 0, 0, 1, -10, -20},
                    "the extra transform leaves the inverse cache alone");

    // The pending extra transform enters the recomputation that the setter causes: the node
    // transform becomes scale 8 at (20, 40).
    node->setScale(4);
    // The inverse of scale 8 at (20, 40) is scale 1/8 = 0.125, with a translation of −20 / 8 =
    // −2.5 and −40 / 8 = −5.
    expectTransform(node->parentToNodeTransform(), {0.125f, 0, 0, 0.125f, -2.5f, -5},
                    "a setter refreshes both");
}

TEST_F(Transform, ConversionsBetweenNodeAndWorldSpaceAreInverse)
{
    CCNode* root = CCNode::create();
    root->setPosition(CCPoint(100, 50));
    root->setScale(2);
    CCNode* child = CCNode::create();
    child->setPosition(CCPoint(10, 10));
    child->setRotation(90);
    root->addChild(child);

    // (1, 0) turns clockwise to (0, -1), moves to (10, 9), doubles and moves to (120, 68).
    expectPoint(child->convertToWorldSpace(CCPoint(1, 0)), CCPoint(120, 68), "to world");
    // Node space is the inverse of world space, so the world point found above maps back to (1,
    // 0).
    expectPoint(child->convertToNodeSpace(CCPoint(120, 68)), CCPoint(1, 0), "to node");
    expectPoint(child->convertToNodeSpace(child->convertToWorldSpace(CCPoint(3.5f, -2))),
                CCPoint(3.5f, -2), "round trip");
}

TEST_F(Transform, BoundingBoxIsTheContentMappedIntoTheParent)
{
    CCNode* node = CCNode::create();
    node->setContentSize(CCSize(20, 10));
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    node->setPosition(CCPoint(50, 50));
    node->setRotation(90);

    const CCRect box = node->boundingBox();
    // A 20 × 10 box centred on (50, 50) and turned 90 degrees becomes 10 wide and 20 tall, so its
    // lower-left corner is at (50 − 5, 50 − 10) = (45, 40).
    EXPECT_NEAR(box.origin.x, 45, 1e-3);
    EXPECT_NEAR(box.origin.y, 40, 1e-3);
    EXPECT_NEAR(box.extent.width, 10, 1e-3);
    EXPECT_NEAR(box.extent.height, 20, 1e-3);
}

TEST_F(Transform, TransformMultipliesTheModelViewWithVertexZ)
{
    CCNode* node = CCNode::create();
    node->setPosition(CCPoint(3, 4));
    node->setScale(2);
    node->setVertexZ(-5);

    // The stack is pushed and loaded with identity so the matrix read back holds only this node's
    // transform; the pop puts the model-view stack back as it was.
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLPushMatrix();
    kmGLLoadIdentity();
    node->transform();
    kmMat4 top;
    kmGLGetMatrix(KM_GL_MODELVIEW, &top);
    kmGLPopMatrix();

    // Column-major layout: 2 on the diagonal for the scale, and the translation in elements 12 to
    // 14, where the vertex z of −5 appears.
    const float expected[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 3, 4, -5, 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(top.mat[i], expected[i]) << "element " << i;
    }
}

TEST_F(Transform, TransformAncestorsAppliesEveryAncestorButNotTheNode)
{
    CCNode* root = CCNode::create();
    root->setPosition(CCPoint(100, 0));
    CCNode* middle = CCNode::create();
    middle->setPosition(CCPoint(0, 10));
    CCNode* leaf = CCNode::create();
    leaf->setPosition(CCPoint(1000, 1000));
    root->addChild(middle);
    middle->addChild(leaf);

    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLPushMatrix();
    kmGLLoadIdentity();
    leaf->transformAncestors();
    kmMat4 top;
    kmGLGetMatrix(KM_GL_MODELVIEW, &top);
    kmGLPopMatrix();

    // Only the ancestors count: 100 comes from the root and 10 from the middle node; the leaf's
    // own (1000, 1000) is left out.
    EXPECT_FLOAT_EQ(top.mat[12], 100);
    EXPECT_FLOAT_EQ(top.mat[13], 10);
}

}  // namespace
