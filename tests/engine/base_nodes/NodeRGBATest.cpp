/*
 * Tests how RGBA nodes work out the opacity and colour they display. They check the defaults and
 * how a node's own value is scaled by its parent's displayed value when cascading is on. They also
 * check how a plain CCNode parent counts, and that asRGBA finds the same interface as a
 * dynamic_cast for many kinds of node. The Colour fixture runs the DirectorTest setup first, then
 * builds a parent and one child that the tests change through setters.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base_nodes/CCNode.h"
#include "engine/label_nodes/CCLabelAtlas.h"
#include "engine/label_nodes/CCLabelBMFont.h"
#include "engine/label_nodes/CCLabelTTF.h"
#include "engine/layers_scenes_transitions_nodes/CCLayer.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "extensions/GUI/CCControlExtension/CCScale9Sprite.h"
#include "tests/engine/base_nodes/EngineTestSupport.h"

using engine::ccc3;
using engine::ccColor3B;
using engine::CCNodeRGBA;
using engine_test::DirectorTest;

namespace {

// Calls autorelease and returns the same pointer, so a node built with new can sit in the same
// initializer list as the nodes made by create().
template <typename Node>
Node* autoreleased(Node* node)
{
    node->autorelease();
    return node;
}

// Compares the three channels one by one, so two colours count as the same only when r, g and b
// all match.
bool sameColour(const ccColor3B& first, const ccColor3B& second)
{
    return first.r == second.r && first.g == second.g && first.b == second.b;
}

class Colour : public DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        parent = CCNodeRGBA::create();
        child = CCNodeRGBA::create();
        // The child is attached before any test runs, so every setter below already sees this
        // parent.
        parent->addChild(child);
    }

    CCNodeRGBA* parent = nullptr;
    CCNodeRGBA* child = nullptr;
};

TEST_F(Colour, StartsOpaqueWhiteWithoutCascading)
{
    EXPECT_EQ(child->getOpacity(), 255);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    EXPECT_TRUE(sameColour(child->getColor(), engine::ccWHITE));
    EXPECT_FALSE(child->isCascadeOpacityEnabled());
    EXPECT_FALSE(child->isCascadeColorEnabled());
    EXPECT_FALSE(child->isOpacityModifyRGB());
}

// displayed = real x parent's displayed / 255, truncated.
TEST_F(Colour, OpacityCascadesFromACascadingParent)
{
    struct Case {
        bool parentCascades;
        bool childCascades;
        unsigned char childOpacity;
        unsigned char expected;
    };
    // Worked case: 100 × 128 / 255 = 50.2, which gives 50. The last two rows show that a node's
    // own setter folds in the parent's value only when both nodes cascade; if either does not, the
    // child shows its own 100.
    const Case cases[] = {
        {true, true, 255, 128},  {true, true, 100, 50},
        {true, true, 0, 0},      {true, true, 3, 1},  // 1.506: cut, not rounded
        {false, true, 100, 100}, {true, false, 100, 100},
    };
    for (const Case& c : cases) {
        parent->setCascadeOpacityEnabled(c.parentCascades);
        child->setCascadeOpacityEnabled(c.childCascades);
        // Both nodes go back to full opacity before this case's values are set, so no case starts
        // from the opacities the previous one left.
        parent->setOpacity(255);
        child->setOpacity(255);
        // The parent is set before the child, so the child's own setter reads the parent's
        // displayed 128.
        parent->setOpacity(128);
        child->setOpacity(c.childOpacity);
        EXPECT_EQ(child->getDisplayedOpacity(), c.expected)
            << "parent cascades " << c.parentCascades << ", child cascades " << c.childCascades
            << ", child opacity " << int(c.childOpacity);
        // The real opacity stays as set; only the displayed value is scaled.
        EXPECT_EQ(child->getOpacity(), c.childOpacity);
    }
}

// Child: 128 × 128 / 255 = 64.25, which gives 64. The grandchild does not cascade itself, yet it
// shows 255 × 64 / 255 = 64. The cascading child passes its displayed value down when the parent's
// change reaches it.
TEST_F(Colour, ParentOpacityReachesGrandchildrenThroughCascadingNodes)
{
    CCNodeRGBA* grandchild = CCNodeRGBA::create();
    child->addChild(grandchild);
    parent->setCascadeOpacityEnabled(true);
    child->setCascadeOpacityEnabled(true);
    child->setOpacity(128);

    // The parent is set after the child here, so the value has to flow down from the parent's
    // setter rather than be read by the child.
    parent->setOpacity(128);

    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
}

TEST_F(Colour, ColourCascadesPerChannel)
{
    parent->setCascadeColorEnabled(true);
    child->setCascadeColorEnabled(true);
    child->setColor(ccc3(255, 100, 0));

    parent->setColor(ccc3(128, 255, 51));

    // Each channel is scaled on its own: 255 × 128 / 255 = 128, 100 × 255 / 255 = 100, 0 × 51 /
    // 255 = 0.
    EXPECT_TRUE(sameColour(child->getDisplayedColor(), ccc3(128, 100, 0)));
    EXPECT_TRUE(sameColour(child->getColor(), ccc3(255, 100, 0))) << "the real colour stays";

    // Once the parent stops cascading, the child's next setter uses its own colour unchanged.
    parent->setCascadeColorEnabled(false);
    child->setColor(ccc3(10, 20, 30));
    EXPECT_TRUE(sameColour(child->getDisplayedColor(), ccc3(10, 20, 30)))
        << "a parent that does not cascade counts as white";
}

TEST_F(Colour, PlainNodeParentCountsAsOpaqueWhite)
{
    // A CCNode has no opacity of its own, so the cascading child's 77 is scaled by a full 255 and
    // stays 77.
    engine::CCNode* plain = engine::CCNode::create();
    CCNodeRGBA* node = CCNodeRGBA::create();
    plain->addChild(node);
    node->setCascadeOpacityEnabled(true);
    node->setOpacity(77);
    EXPECT_EQ(node->getDisplayedOpacity(), 77);
}

// Widgets colour their pictures through asRGBA instead of a cast: it must find the interface
// exactly where a cast does, for every kind of node.
TEST_F(Colour, EveryKindOfNodeAnswersItsColourInterfaceAsACastFindsIt)
{
    // The view is attached before any node in the list is built; ASSERT ends the test if that
    // fails.
    ASSERT_TRUE(attachView(64, 64));
    const std::vector<std::pair<const char*, engine::CCNode*>> nodes = {
        {"node", engine::CCNode::create()},
        {"colour node", CCNodeRGBA::create()},
        {"scene", engine::CCScene::create()},
        {"layer", engine::CCLayer::create()},
        {"colour layer", engine::CCLayerColor::create()},
        {"sprite", engine::CCSprite::create()},
        {"colour layer base", engine::CCLayerRGBA::create()},
        {"gradient layer", engine::CCLayerGradient::create()},
        {"text label", engine::CCLabelTTF::create()},
        {"bitmap-font label", engine::CCLabelBMFont::create()},
        {"character-map label", autoreleased(new engine::CCLabelAtlas())},
        {"nine-slice sprite", engine::extension::CCScale9Sprite::create()},
    };
    for (const auto& named : nodes) {
        // Each failure below carries the node kind's name.
        SCOPED_TRACE(named.first);
        engine::CCNode* node = named.second;
        // A create call that returns null ends the test before asRGBA is called on it.
        ASSERT_NE(node, nullptr);
        // For kinds that have no colour interface, both sides are null, so they still compare
        // equal.
        EXPECT_EQ(node->asRGBA(), dynamic_cast<engine::CCRGBAProtocol*>(node));
    }
}

}  // namespace
