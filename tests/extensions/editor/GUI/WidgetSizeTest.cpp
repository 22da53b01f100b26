// Sizes and positions by percent of the parent, the widget's tree of child widgets and plain
// nodes, its look states and its drawing.

#include <gtest/gtest.h>

#include "engine/cocoa/CCDictionary.h"
#include "tests/extensions/editor/GUI/WidgetTestSupport.h"

using namespace widget_test;
using engine::ui::POSITION_PERCENT;
using engine::ui::SIZE_PERCENT;

namespace {

::testing::AssertionResult sameSize(const CCSize& actual, const CCSize& expected)
{
    // Returns a failure that prints both sizes, so EXPECT_TRUE shows the values that differ.
    if (actual.equals(expected)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.width << ", " << actual.height << ") instead of (" << expected.width
           << ", " << expected.height << ")";
}

::testing::AssertionResult samePoint(const CCPoint& actual, const CCPoint& expected)
{
    if (actual.equals(expected)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") instead of ("
                                         << expected.x << ", " << expected.y << ")";
}

// panel puts a 200 x 100 layout into the running scene through group. child turns off content
// adaptation so that setSize takes effect at once.
class WidgetSize : public WidgetSceneTest {
protected:
    // A 200 x 100 panel in the running scene.
    Layout* panel()
    {
        Layout* made = layoutAt("panel", CCRect(0, 0, 200, 100));
        group->addWidget(made);
        return made;
    }

    // A child sized by code.
    Widget* child()
    {
        Widget* made = Widget::create();
        made->ignoreContentAdaptWithSize(false);
        return made;
    }
};

// The percents come from the parent's 200 x 100 size. Size 50/200 = 0.25 and 20/100 = 0.2, and
// position 100/200 = 0.5 and 50/100 = 0.5. After the change, 100/200, 50/100, 50/200 and 25/100
// give 0.5, 0.5, 0.25 and 0.25.
TEST_F(WidgetSize, AbsoluteWidgetDerivesItsPercentsFromTheParent)
{
    Layout* parent = panel();
    Widget* widget = child();
    widget->setSize(CCSize(50, 20));
    widget->setPosition(CCPoint(100, 50));
    parent->addChild(widget);

    EXPECT_TRUE(sameSize(widget->getSize(), CCSize(50, 20)));
    EXPECT_TRUE(samePoint(widget->getSizePercent(), CCPoint(0.25f, 0.2f)));
    EXPECT_TRUE(samePoint(widget->getPositionPercent(), CCPoint(0.5f, 0.5f)));

    widget->setSize(CCSize(100, 50));
    widget->setPosition(CCPoint(50, 25));
    EXPECT_TRUE(samePoint(widget->getSizePercent(), CCPoint(0.5f, 0.5f))) << "while running";
    EXPECT_TRUE(samePoint(widget->getPositionPercent(), CCPoint(0.25f, 0.25f)));
}

// In a 200 x 100 parent, 0.5 x 200 = 100 and 0.25 x 100 = 25 for the size, and 0.1 x 200 = 20 and
// 0.2 x 100 = 20 for the position. Resizing the parent to 400 x 200 doubles both, to (200, 50) and
// (40, 40).
TEST_F(WidgetSize, PercentWidgetFollowsItsParentsSize)
{
    Layout* parent = panel();
    Widget* widget = child();
    widget->setSizeType(SIZE_PERCENT);
    widget->setSizePercent(CCPoint(0.5f, 0.25f));
    widget->setPositionType(POSITION_PERCENT);
    widget->setPositionPercent(CCPoint(0.1f, 0.2f));
    parent->addChild(widget);

    EXPECT_TRUE(sameSize(widget->getSize(), CCSize(100, 25)));
    EXPECT_TRUE(sameSize(widget->getCustomSize(), CCSize(100, 25)));
    EXPECT_TRUE(samePoint(widget->getPosition(), CCPoint(20, 20)));

    parent->setSize(CCSize(400, 200));
    EXPECT_TRUE(sameSize(widget->getSize(), CCSize(200, 50))) << "the parent's resize reaches it";
    EXPECT_TRUE(samePoint(widget->getPosition(), CCPoint(40, 40)));

    widget->setSizePercent(CCPoint(1, 1));
    EXPECT_TRUE(sameSize(widget->getSize(), CCSize(400, 200))) << "applied at once while running";
    widget->setPositionPercent(CCPoint(0.5f, 0.5f));
    EXPECT_TRUE(samePoint(widget->getPosition(), CCPoint(200, 100)));
}

// With a zero-sized parent, the absolute child's percents come out as zero and its own 30 x 30 is
// kept. The percent child resolves to zero size at the origin.
TEST_F(WidgetSize, ParentOfSizeZeroGivesZeroPercentsAndZeroPercentSizes)
{
    Layout* parent = panel();
    parent->setSize(CCSizeZero);
    Widget* absolute = child();
    absolute->setSize(CCSize(30, 30));
    absolute->setPosition(CCPoint(10, 10));
    Widget* percent = child();
    percent->setSizeType(SIZE_PERCENT);
    percent->setSizePercent(CCPoint(0.5f, 0.5f));
    percent->setPositionType(POSITION_PERCENT);
    percent->setPositionPercent(CCPoint(0.5f, 0.5f));
    parent->addChild(absolute);
    parent->addChild(percent);

    EXPECT_TRUE(samePoint(absolute->getSizePercent(), CCPointZero));
    EXPECT_TRUE(samePoint(absolute->getPositionPercent(), CCPointZero));
    EXPECT_TRUE(sameSize(absolute->getSize(), CCSize(30, 30)));
    EXPECT_TRUE(sameSize(percent->getSize(), CCSizeZero));
    EXPECT_TRUE(samePoint(percent->getPosition(), CCPointZero));
}

// The parent is not yet in the scene, so the 0.5 percent stays unresolved. After addWidget it
// becomes 0.5 x 200 by 0.5 x 100.
TEST_F(WidgetSize, PercentSizeWaitsForTheSceneBeforeItResolves)
{
    Widget* parent = child();
    parent->setSize(CCSize(200, 100));
    Widget* widget = child();
    widget->setSizeType(SIZE_PERCENT);
    widget->setSizePercent(CCPoint(0.5f, 0.5f));
    parent->addChild(widget);
    EXPECT_TRUE(sameSize(widget->getSize(), CCSizeZero)) << "nothing resolves outside the scene";

    group->addWidget(parent);
    EXPECT_TRUE(sameSize(widget->getSize(), CCSize(100, 50))) << "entering resolves it";
}

// A plain widget has no renderer content, so while adaptation is ignored its size is zero. The
// custom size is still stored and takes over once adaptation is off.
TEST_F(WidgetSize, ContentAdaptationKeepsThePlainWidgetsSize)
{
    Widget* widget = Widget::create();
    EXPECT_TRUE(widget->isIgnoreContentAdaptWithSize());
    widget->setSize(CCSize(40, 40));
    EXPECT_TRUE(sameSize(widget->getSize(), CCSizeZero)) << "follows the renderer's size";
    EXPECT_TRUE(sameSize(widget->getCustomSize(), CCSize(40, 40)));
    widget->ignoreContentAdaptWithSize(false);
    EXPECT_TRUE(sameSize(widget->getSize(), CCSize(40, 40))) << "the custom size takes over";
}

// left = 50 - 0.25 x 100 = 25 and right = 25 + 100 = 125. bottom = 60 - 0.5 x 40 = 40 and top = 40
// + 40 = 80.
TEST_F(WidgetSize, EdgesInParentComeFromPositionAnchorAndSize)
{
    Widget* widget = child();
    widget->setSize(CCSize(100, 40));
    widget->setAnchorPoint(CCPoint(0.25f, 0.5f));
    widget->setPosition(CCPoint(50, 60));
    EXPECT_FLOAT_EQ(widget->getLeftInParent(), 25);
    EXPECT_FLOAT_EQ(widget->getRightInParent(), 125);
    EXPECT_FLOAT_EQ(widget->getBottomInParent(), 40);
    EXPECT_FLOAT_EQ(widget->getTopInParent(), 80);
}

TEST_F(WidgetSize, NewWidgetHasTheDocumentedDefaults)
{
    Widget* widget = Widget::create();
    EXPECT_TRUE(widget->isEnabled());
    EXPECT_TRUE(widget->isBright());
    EXPECT_FALSE(widget->isTouchEnabled());
    EXPECT_FALSE(widget->isFocused());
    EXPECT_EQ(widget->getBrightStyle(), engine::ui::BRIGHT_NORMAL);
    EXPECT_STREQ(widget->getName(), "default");
    EXPECT_STREQ(widget->getDescription(), "Widget");
    EXPECT_EQ(widget->getWidgetType(), engine::ui::WIDGET_TYPE_WIDGET);
    EXPECT_EQ(widget->getActionTag(), 0);
    EXPECT_TRUE(samePoint(widget->getAnchorPoint(), CCPoint(0.5f, 0.5f)));
    EXPECT_NE(widget->getWidgetActionManager(), nullptr);

    // A Layout differs from a plain widget: it is a container, it uses its custom size, and it is
    // anchored at its corner.
    Layout* layout = Layout::create();
    EXPECT_EQ(layout->getWidgetType(), engine::ui::WIDGET_TYPE_CONTAINER);
    EXPECT_FALSE(layout->isIgnoreContentAdaptWithSize());
    EXPECT_TRUE(samePoint(layout->getAnchorPoint(), CCPointZero));
    EXPECT_STREQ(layout->getDescription(), "Layout");
}

// Records the look changes a subclass would draw.
class LookWidget : public Widget {
public:
    static LookWidget* create()
    {
        auto* widget = new LookWidget();
        return engine::autoreleasedIf(widget, widget->init());
    }
    Log looks;

protected:
    void onPressStateChangedToNormal() override { looks.push_back("normal"); }
    void onPressStateChangedToPressed() override { looks.push_back("pressed"); }
    void onPressStateChangedToDisabled() override { looks.push_back("disabled"); }
};

// Six calls log five looks. The bright widget shows normal, focusing gives pressed, the repeated
// focus adds nothing, and unfocusing gives normal. Once the widget is not bright, both the change
// and the later focus report disabled.
TEST_F(WidgetSize, LookFollowsBrightAndFocus)
{
    LookWidget* widget = LookWidget::create();
    widget->looks.clear();

    widget->setBright(true);
    widget->setFocused(true);
    widget->setFocused(true);
    widget->setFocused(false);
    widget->setBright(false);
    widget->setFocused(true);
    EXPECT_EQ(widget->looks, (Log{"normal", "pressed", "normal", "disabled", "disabled"}));
    EXPECT_EQ(widget->getBrightStyle(), engine::ui::BRIGHT_NORMAL)
        << "a widget that is not bright keeps its style";
}

TEST_F(WidgetSize, ChildWidgetsAndPlainNodesAreKeptApart)
{
    Widget* parent = child();
    Widget* first = child();
    first->setName("first");
    Widget* second = child();
    second->setName("second");
    // Tag 7 is given both to a widget and to a plain node. They live in separate lists, so each
    // lookup finds its own.
    parent->addChild(first, 0, 7);
    parent->addChild(second, 0, 8);
    engine::CCNode* plain = engine::CCNode::create();
    parent->addNode(plain, 0, 7);
    engine::CCNode* stray = engine::CCNode::create();
    // A plain node passed to addChild goes to the node list, not to the child widgets.
    parent->addChild(stray, 0, 9);

    EXPECT_EQ(parent->getChildrenCount(), 2u);
    EXPECT_EQ(parent->getChildByTag(7), first) << "plain nodes are not child widgets";
    EXPECT_EQ(parent->getChildByTag(9), nullptr) << "a plain node given to addChild stays plain";
    EXPECT_EQ(parent->getNodeByTag(9), stray);
    EXPECT_EQ(parent->getChildByName("second"), second);
    EXPECT_EQ(parent->getNodeByTag(7), plain);
    EXPECT_EQ(parent->getNodes()->count(), 2u);

    // Removing a tag that is not present changes nothing. removeAllChildren then drops the widgets
    // only.
    parent->removeChildByTag(42, true);
    parent->removeNodeByTag(42);
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(plain->getParent(), parent) << "plain nodes stay";

    // removeChild also detaches the plain node that came in through addChild.
    parent->removeNode(plain);
    parent->removeChild(stray);
    EXPECT_EQ(parent->getNodes()->count(), 0u);
    EXPECT_EQ(stray->getParent(), nullptr);
}

TEST_F(WidgetSize, ChildrenSortIntoDrawingOrder)
{
    Widget* parent = child();
    Widget* a = child();
    Widget* b = child();
    Widget* c = child();
    // Children sort by z-order, lowest first, and ties keep the order in which they were added. So
    // b (1) and c (1) come before a (2).
    parent->addChild(a, 2);
    parent->addChild(b, 1);
    parent->addChild(c, 1);
    parent->sortAllChildren();

    engine::CCArray* children = parent->getChildren();
    EXPECT_EQ(children->objectAtIndex(0), b);
    EXPECT_EQ(children->objectAtIndex(1), c) << "same z-order: order of arrival";
    EXPECT_EQ(children->objectAtIndex(2), a);
}

TEST_F(WidgetSize, DisabledWidgetDrawsNothingAndPlainNodesDraw)
{
    Widget* widget = child();
    // The recording node logs each draw, so the count in log shows whether the widget drew its
    // plain nodes in a frame.
    auto* renderer = engine_test::make<engine_test::RecordingNode>("renderer", &log);
    widget->addNode(renderer);
    renderer->release();
    group->addWidget(widget);

    frame();
    EXPECT_EQ(engine_test::countOf(log, "renderer.draw"), 1u)
        << "a widget whose only children are plain nodes still draws them";

    // After the widget is disabled, the second frame adds no draw, and the count stays at 1.
    widget->setEnabled(false);
    frame();
    EXPECT_EQ(engine_test::countOf(log, "renderer.draw"), 1u);
}

TEST_F(WidgetSize, ColourAndOpacityStayWithTheWidget)
{
    Layout* parent = panel();
    // Even with cascading opacity on, the parent's opacity and colour change only the parent. The
    // child's own and displayed opacity stay 255.
    parent->setCascadeOpacityEnabled(true);
    Widget* widget = child();
    parent->addChild(widget);

    parent->setOpacity(100);
    parent->setColor(engine::ccc3(10, 20, 30));

    EXPECT_EQ(parent->getOpacity(), 100);
    EXPECT_EQ(parent->getColor().g, 20);
    EXPECT_EQ(widget->getOpacity(), 255) << "nothing fades the children";
    EXPECT_EQ(widget->getDisplayedOpacity(), 255);
}

}  // namespace
