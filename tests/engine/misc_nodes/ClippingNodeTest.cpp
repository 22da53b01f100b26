/*
 * Draws clipping nodes in a running scene on the off-screen surface and checks the pixels:
 * children show only where the stencil shape was drawn, or everywhere else when inverted, with the
 * stencil following the node's transform, alpha threshold and visibility. Probe nodes placed among
 * the clipped children read the live GL stencil function, showing that each nesting level tests
 * one more stencil bit, that siblings reuse the same bit, and that an 8-bit stencil allows eight
 * levels before the innermost node stops clipping. Further tests check that the stencil state is
 * put back after the visit and how the stencil node is owned and run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/layers_scenes_transitions_nodes/CCLayer.h"
#include "engine/misc_nodes/CCClippingNode.h"
#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "tests/engine/layers/SceneDrawTestSupport.h"

using engine::ccc4;
using engine::CCClippingNode;
using engine::CCLayerColor;
using engine::CCNode;
using engine::CCPoint;
using engine_draw_test::SceneDrawTest;
using testing_support::Pixel;

namespace {

const Pixel kGreen = {0, 255, 0, 255};

// A square of the given side whose lower-left corner is at (x, y): the shape of a stencil.
CCLayerColor* square(float x, float y, float side)
{
    // Side 24 at (16, 16) covers pixels 16 to 39 on each axis, since one design point is one
    // pixel.
    CCLayerColor* shape = CCLayerColor::create(ccc4(255, 255, 255, 255), side, side);
    shape->setPosition(CCPoint(x, y));
    return shape;
}

// Opaque green over the whole window: the clipped content.
CCLayerColor* greenContent()
{
    return CCLayerColor::create(ccc4(0, 255, 0, 255));
}

// Notes the stencil function in force when it draws.
class StencilProbe : public CCNode {
public:
    // Reads the stencil state at the moment this node is drawn, which is inside whatever clipping
    // node holds it; the fields stay -1 if it never draws.
    void draw() override
    {
        glGetIntegerv(GL_STENCIL_REF, &ref);
        glGetIntegerv(GL_STENCIL_VALUE_MASK, &valueMask);
        glGetIntegerv(GL_STENCIL_FUNC, &func);
    }

    GLint ref = -1;
    GLint valueMask = -1;
    GLint func = -1;
};

StencilProbe* probe()
{
    // Initialised and autoreleased by hand, as StencilProbe has no create function of its own.
    auto* made = new StencilProbe();
    made->init();
    made->autorelease();
    return made;
}

class ClippingNode : public SceneDrawTest {
protected:
    // Whether every pixel of [x0, x1] x [y0, y1] is green (or, with expected false, black).
    void expectRegion(int x0, int y0, int x1, int y1, bool green)
    {
        // The whole frame is read once and indexed y x width + x; a pixel is wrong when any
        // channel is more than 2 away from the expected colour.
        const std::vector<Pixel> frame = gl->readFrame();
        int wrong = 0;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const Pixel& actual = frame[static_cast<size_t>(y) * gl->width() + x];
                wrong += engine_draw_test::near(actual, green ? kGreen : kBlack) ? 0 : 1;
            }
        }
        EXPECT_EQ(wrong, 0) << "region (" << x0 << ", " << y0 << ")-(" << x1 << ", " << y1
                            << ") should be " << (green ? "green" : "black");
    }
};

TEST_F(ClippingNode, ShowsItsChildrenOnlyInsideTheStencil)
{
    CCClippingNode* clipper = CCClippingNode::create(square(16, 16, 24));
    clipper->addChild(greenContent());
    scene->addChild(clipper);

    drawAndSave("clipping_inside");

    // Green inside 16..39; the four bands around it, which together cover the rest of the window,
    // must be black.
    expectRegion(16, 16, 39, 39, true);
    expectRegion(0, 0, 63, 15, false);
    expectRegion(0, 40, 63, 63, false);
    expectRegion(0, 16, 15, 39, false);
    expectRegion(40, 16, 63, 39, false);
}

TEST_F(ClippingNode, InvertedShowsItsChildrenEverywhereButTheStencil)
{
    CCClippingNode* clipper = CCClippingNode::create(square(16, 16, 24));
    clipper->setInverted(true);
    clipper->addChild(greenContent());
    scene->addChild(clipper);

    drawAndSave("clipping_inverted");

    expectRegion(16, 16, 39, 39, false);
    expectRegion(0, 0, 63, 15, true);
    expectRegion(0, 40, 63, 63, true);
    expectRegion(0, 16, 15, 39, true);
    expectRegion(40, 16, 63, 39, true);
}

TEST_F(ClippingNode, TheStencilTakesTheClippingNodesTransform)
{
    CCClippingNode* clipper = CCClippingNode::create(square(0, 0, 16));
    clipper->setPosition(CCPoint(32, 8));
    clipper->addChild(greenContent());
    scene->addChild(clipper);

    frame();

    // The stencil square at (0, 0) with side 16 is drawn under the node's position (32, 8), so it
    // covers 32..47 by 8..23: (47, 23) is the last pixel in and (48, 24) the first out.
    EXPECT_PIXEL_AT(32, 8, kGreen);
    EXPECT_PIXEL_AT(47, 23, kGreen);
    EXPECT_PIXEL_AT(8, 8, kBlack);
    EXPECT_PIXEL_AT(48, 24, kBlack);
}

TEST_F(ClippingNode, NestedNodesShowTheInnerChildrenInTheIntersectionOnly)
{
    CCClippingNode* outer = CCClippingNode::create(square(8, 8, 32));
    CCClippingNode* inner = CCClippingNode::create(square(24, 24, 32));
    StencilProbe* outerProbe = probe();
    StencilProbe* innerProbe = probe();
    inner->addChild(greenContent());
    inner->addChild(innerProbe);
    outer->addChild(outerProbe);
    outer->addChild(inner);
    scene->addChild(outer);

    drawAndSave("clipping_nested");

    // The outer square 8..39 and the inner square 24..55 overlap in 24..39 on both axes, and only
    // there is green.
    expectRegion(24, 24, 39, 39, true);
    expectRegion(8, 8, 23, 39, false);
    expectRegion(40, 24, 63, 63, false);
    expectRegion(24, 40, 39, 63, false);
    // Children of the outer node test its bit alone, equal to 1 under mask 1; the inner node's
    // children need the first two bits both set, ref and mask 3.
    EXPECT_EQ(outerProbe->func, GL_EQUAL);
    EXPECT_EQ(outerProbe->ref, 1) << "the outer node owns the first bit";
    EXPECT_EQ(outerProbe->valueMask, 1);
    EXPECT_EQ(innerProbe->ref, 3) << "the inner content must pass both bits";
    EXPECT_EQ(innerProbe->valueMask, 3);
}

TEST_F(ClippingNode, SiblingsReuseTheSameBit)
{
    CCClippingNode* left = CCClippingNode::create(square(0, 0, 16));
    CCClippingNode* right = CCClippingNode::create(square(40, 0, 16));
    StencilProbe* rightProbe = probe();
    left->addChild(greenContent());
    right->addChild(greenContent());
    right->addChild(rightProbe);
    scene->addChild(left);
    scene->addChild(right);

    frame();

    expectRegion(0, 0, 15, 15, true);
    expectRegion(40, 0, 55, 15, true);
    // Each clear starts the shared bit afresh.
    expectRegion(16, 0, 39, 15, false);
    // The right sibling tests the same first bit as the left one rather than a second bit.
    EXPECT_EQ(rightProbe->ref, 1);
}

TEST_F(ClippingNode, AlphaThresholdLeavesFaintStencilTexelsOut)
{
    // Left half opaque, right half at alpha 0.25; sixteen texels wide, drawn 32 wide.
    std::vector<Pixel> texels;
    // Texels with x below 8 have alpha 255, the rest alpha 64.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            texels.push_back(x < 8 ? Pixel{255, 255, 255, 255} : Pixel{255, 255, 255, 64});
        }
    }
    engine::CCSprite* stencil =
        engine::CCSprite::createWithTexture(engine_draw_test::makeTexture(texels, 16, 16));
    // Scale 2 makes the 16-texel sprite 32 points wide, and placed at (32, 32) it is expected to
    // cover 16..47, so the opaque half is 16..31 and the faint half 32..47.
    stencil->setScale(2);
    stencil->setPosition(CCPoint(32, 32));
    CCClippingNode* clipper = CCClippingNode::create(stencil);
    // Alpha 64 / 255 is about 0.25, below 0.5, so the faint texels leave no stencil mark.
    clipper->setAlphaThreshold(0.5f);
    clipper->addChild(greenContent());
    scene->addChild(clipper);

    drawAndSave("clipping_alpha_threshold");

    expectRegion(16, 16, 31, 47, true);
    expectRegion(32, 16, 47, 47, false);
    expectRegion(0, 0, 15, 63, false);
    EXPECT_EQ(stencil->getShaderProgram(),
              engine::CCShaderCache::sharedShaderCache()->programForKey(
                  engine::kCCShader_PositionTextureColorAlphaTest))
        << "the stencil keeps the alpha-test program";

    // At threshold 1 the opaque half, alpha 255 / 255 = 1, must still mark the stencil.
    clipper->setAlphaThreshold(1);
    frame();
    expectRegion(16, 16, 31, 47, true);
}

TEST_F(ClippingNode, WithoutAStencilOnlyTheInvertedNodeDraws)
{
    // With no stencil a normal node shows none of its children, while an inverted one shows all of
    // them.
    CCClippingNode* clipper = CCClippingNode::create();
    clipper->addChild(greenContent());
    scene->addChild(clipper);
    frame();
    expectRegion(0, 0, 63, 63, false);

    clipper->setInverted(true);
    frame();
    expectRegion(0, 0, 63, 63, true);

    clipper->setInverted(false);
    clipper->setStencil(square(0, 0, 8));
    clipper->getStencil()->setVisible(false);
    frame();
    // An invisible stencil counts as none.
    expectRegion(0, 0, 63, 63, false);
}

TEST_F(ClippingNode, StencilStateIsAsBeforeAfterTheVisit)
{
    CCClippingNode* outer = CCClippingNode::create(square(8, 8, 32));
    CCClippingNode* inner = CCClippingNode::create(square(24, 24, 32));
    inner->setInverted(true);
    inner->addChild(greenContent());
    outer->addChild(inner);
    scene->addChild(outer);

    // Runs with the stencil test first off and then on, so the restore is checked from both
    // starting states.
    for (const bool testOn : {false, true}) {
        // A state no clipping node would leave behind; with the test on it still passes all.
        glStencilFunc(GL_ALWAYS, 0x25, 0xF0);
        glStencilOp(GL_INCR, GL_DECR, GL_INVERT);
        glStencilMask(0x3C);
        if (testOn) {
            glEnable(GL_STENCIL_TEST);
        } else {
            glDisable(GL_STENCIL_TEST);
        }

        frame();

        GLint value = 0;
        // After the frame every value set above must read back unchanged, and depth writes must be
        // on.
        EXPECT_EQ(static_cast<bool>(glIsEnabled(GL_STENCIL_TEST)), testOn);
        glGetIntegerv(GL_STENCIL_FUNC, &value);
        EXPECT_EQ(value, GL_ALWAYS);
        glGetIntegerv(GL_STENCIL_REF, &value);
        EXPECT_EQ(value, 0x25);
        glGetIntegerv(GL_STENCIL_VALUE_MASK, &value);
        EXPECT_EQ(value, 0xF0);
        glGetIntegerv(GL_STENCIL_FAIL, &value);
        EXPECT_EQ(value, GL_INCR);
        glGetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &value);
        EXPECT_EQ(value, GL_DECR);
        glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &value);
        EXPECT_EQ(value, GL_INVERT);
        glGetIntegerv(GL_STENCIL_WRITEMASK, &value);
        EXPECT_EQ(value, 0x3C);
        GLboolean depthWrites = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
        EXPECT_TRUE(depthWrites);
    }
    // Puts the GL defaults back so later tests do not start from the unusual state set above.
    glDisable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glStencilMask(0xFF);
}

TEST_F(ClippingNode, NestingBeyondTheStencilDepthDrawsTheInnermostUnclipped)
{
    GLint bits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &bits);
    // Each nesting level takes one stencil bit, so eight bits allow eight clipping levels.
    ASSERT_EQ(bits, 8) << "the off-screen context asks for an 8-bit stencil";

    // Levels 1 to 8 clip to the whole window; whether the small square stencil of the last
    // node clips depends on whether a bit is left for it.
    auto nest = [this](int levels) {
        CCNode* parent = scene;
        CCClippingNode* innermost = nullptr;
        for (int level = 1; level <= levels; ++level) {
            const bool last = level == levels;
            innermost = CCClippingNode::create(last ? square(24, 24, 16) : square(0, 0, 64));
            parent->addChild(innermost);
            parent = innermost;
        }
        innermost->addChild(greenContent());
    };

    // Eight levels use all eight bits, and the innermost square still clips to 24..39.
    nest(8);
    frame();
    expectRegion(24, 24, 39, 39, true);
    expectRegion(0, 0, 63, 23, false);

    scene->removeAllChildren();
    // A ninth level finds no bit left, so its content draws unclipped; the eight outer stencils
    // cover the whole window, so every pixel is green.
    nest(9);
    drawAndSave("clipping_too_deep");
    expectRegion(0, 0, 63, 63, true);
}

TEST_F(ClippingNode, TheStencilFollowsTheNodesLifeCycleWithoutBecomingAChild)
{
    CCLayerColor* shape = square(0, 0, 8);
    CCClippingNode* clipper = CCClippingNode::create(shape);
    // The stencil is not added as a child: it has no parent and the node's child count stays 0.
    EXPECT_EQ(shape->getParent(), nullptr);
    EXPECT_EQ(clipper->getChildrenCount(), 0u);

    scene->addChild(clipper);
    frame();
    EXPECT_TRUE(shape->isRunning());
    // Running the node also runs its stencil, and the clipping node is its only owner.
    EXPECT_EQ(shape->retainCount(), 1u) << "held by the clipping node alone";

    // Extra references keep both objects alive through the removal and setStencil(nullptr), so
    // their state can still be read.
    shape->retain();
    clipper->retain();
    clipper->removeFromParent();
    EXPECT_FALSE(shape->isRunning());
    // Clearing the stencil drops the node's reference, leaving only the test's own retain.
    clipper->setStencil(nullptr);
    EXPECT_EQ(shape->retainCount(), 1u);
    shape->release();
    clipper->release();
}

TEST_F(ClippingNode, SetProgramReachesEveryDescendant)
{
    CCNode* root = CCNode::create();
    CCNode* child = CCNode::create();
    CCNode* grandchild = CCNode::create();
    root->addChild(child);
    child->addChild(grandchild);
    engine::CCGLProgram* program =
        engine::CCShaderCache::sharedShaderCache()->programForKey(engine::kCCShader_PositionColor);

    // setProgram walks the whole subtree, not only the node it is given.
    engine::setProgram(root, program);

    EXPECT_EQ(root->getShaderProgram(), program);
    EXPECT_EQ(child->getShaderProgram(), program);
    EXPECT_EQ(grandchild->getShaderProgram(), program);
}

}  // namespace
