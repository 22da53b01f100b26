// How a layout places its child widgets: linear stacks with margins and gravity, relative
// placement against the layout's edges or a sibling, and when placement happens.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/LayoutParameter.h"
#include "tests/extensions/editor/GUI/WidgetTestSupport.h"

using namespace engine::ui;
using engine::CCPoint;
using engine::CCSize;

namespace {

Widget* sizedWidget(const char* name, float width, float height, const CCPoint& anchor)
{
    Widget* widget = Widget::create();
    widget->ignoreContentAdaptWithSize(false);
    widget->setSize(CCSize(width, height));
    widget->setAnchorPoint(anchor);
    widget->setName(name);
    return widget;
}

Layout* sizedLayout(float width, float height, LayoutType type)
{
    Layout* layout = Layout::create();
    layout->setSize(CCSize(width, height));
    layout->setLayoutType(type);
    return layout;
}

LinearLayoutParameter* linear(Widget* widget)
{
    return static_cast<LinearLayoutParameter*>(widget->getLayoutParameter(LAYOUT_PARAMETER_LINEAR));
}

RelativeLayoutParameter* relative(Widget* widget)
{
    return static_cast<RelativeLayoutParameter*>(
        widget->getLayoutParameter(LAYOUT_PARAMETER_RELATIVE));
}

void expectAt(Widget* widget, float x, float y)
{
    EXPECT_FLOAT_EQ(widget->getPosition().x, x) << widget->getName();
    EXPECT_FLOAT_EQ(widget->getPosition().y, y) << widget->getName();
}

const CCPoint kCentre(0.5f, 0.5f);
const CCPoint kCorner(0, 0);

}  // namespace

TEST(LayoutArrangeTest, VerticalLayoutStacksFromTheTopWithMarginsAndGravity)
{
    Layout* layout = sizedLayout(200, 300, LAYOUT_LINEAR_VERTICAL);
    Widget* a = sizedWidget("a", 50, 40, kCentre);
    Widget* b = sizedWidget("b", 60, 30, kCorner);
    Widget* c = sizedWidget("c", 40, 20, kCentre);
    for (Widget* child : {a, b, c}) {
        layout->addChild(child);
        ASSERT_NE(linear(child), nullptr) << "a child of a linear layout gets a parameter";
    }
    linear(a)->setGravity(LINEAR_GRAVITY_LEFT);
    linear(a)->setMargin(Margin(0, 10, 0, 5));
    linear(b)->setGravity(LINEAR_GRAVITY_RIGHT);
    linear(b)->setMargin(Margin(0, 10, 0, 0));
    linear(c)->setGravity(LINEAR_GRAVITY_CENTER_HORIZONTAL);
    linear(c)->setMargin(Margin(3, 10, 0, 0));

    layout->doLayout();

    // a: top edge 10 below the layout's top; its bottom (250) less its bottom margin is the
    // next cursor (245); b hangs 10 below that on the right edge; c 10 below b, centred.
    expectAt(a, 25, 270);
    expectAt(b, 140, 205);
    expectAt(c, 103, 185);
}

TEST(LayoutArrangeTest, HorizontalLayoutRunsFromTheLeftWithMarginsAndGravity)
{
    Layout* layout = sizedLayout(300, 100, LAYOUT_LINEAR_HORIZONTAL);
    Widget* a = sizedWidget("a", 50, 40, kCentre);
    Widget* b = sizedWidget("b", 30, 20, kCorner);
    Widget* c = sizedWidget("c", 20, 40, kCentre);
    for (Widget* child : {a, b, c}) {
        layout->addChild(child);
    }
    linear(a)->setMargin(Margin(10, 5, 2, 0));
    linear(b)->setGravity(LINEAR_GRAVITY_BOTTOM);
    linear(b)->setMargin(Margin(10, 0, 0, 0));
    linear(c)->setGravity(LINEAR_GRAVITY_CENTER_VERTICAL);
    linear(c)->setMargin(Margin(10, 0, 0, 0));

    layout->doLayout();

    expectAt(a, 35, 75);
    expectAt(b, 72, 0);
    expectAt(c, 122, 50);
}

TEST(LayoutArrangeTest, PlacementHappensOnceAfterSomethingMarkedTheLayout)
{
    Layout* layout = sizedLayout(100, 100, LAYOUT_LINEAR_VERTICAL);
    Widget* child = sizedWidget("child", 10, 10, kCorner);
    layout->addChild(child);
    EXPECT_TRUE(layout->isLayoutDirty());
    layout->doLayout();
    EXPECT_FALSE(layout->isLayoutDirty());
    expectAt(child, 0, 90);

    child->setPosition(CCPoint(40, 40));
    layout->doLayout();
    expectAt(child, 40, 40);

    layout->setSize(CCSize(100, 200));
    layout->doLayout();
    expectAt(child, 0, 190);
}

TEST(LayoutArrangeTest, ChangingTheTypeGivesEveryChildTheParameterItNeeds)
{
    Layout* layout = sizedLayout(100, 100, LAYOUT_ABSOLUTE);
    Widget* child = sizedWidget("child", 10, 10, kCorner);
    layout->addChild(child);
    EXPECT_EQ(linear(child), nullptr);
    layout->setLayoutType(LAYOUT_LINEAR_HORIZONTAL);
    LinearLayoutParameter* kept = linear(child);
    ASSERT_NE(kept, nullptr);
    layout->setLayoutType(LAYOUT_RELATIVE);
    EXPECT_NE(relative(child), nullptr);
    EXPECT_EQ(linear(child), kept) << "the earlier kind of parameter stays";
}

TEST(LayoutArrangeTest, RelativeAlignsPlaceAgainstTheLayoutOrTheTarget)
{
    struct Case {
        const char* name;
        RelativeAlign align;
        float x, y;
    };
    // Layout 200 x 100; child 20 x 10 anchored at its centre with margins (1, 2, 3, 4); the
    // target is 40 x 30 in the middle: left 80, right 120, bottom 35, top 65.
    const std::vector<Case> cases = {
        {"none", RELATIVE_ALIGN_NONE, 11, 93},
        {"parent top left", RELATIVE_ALIGN_PARENT_TOP_LEFT, 11, 93},
        {"parent top centre", RELATIVE_ALIGN_PARENT_TOP_CENTER, 100, 93},
        {"parent top right", RELATIVE_ALIGN_PARENT_TOP_RIGHT, 187, 93},
        {"parent left centre", RELATIVE_ALIGN_PARENT_LEFT_CENTER, 11, 50},
        {"parent centre", RELATIVE_ALIGN_PARENT_CENTER, 100, 50},
        {"parent right centre", RELATIVE_ALIGN_PARENT_RIGHT_CENTER, 187, 50},
        {"parent left bottom", RELATIVE_ALIGN_PARENT_LEFT_BOTTOM, 11, 9},
        {"parent bottom centre", RELATIVE_ALIGN_PARENT_BOTTOM_CENTER, 100, 9},
        {"parent right bottom", RELATIVE_ALIGN_PARENT_RIGHT_BOTTOM, 187, 9},
        {"above left", RELATIVE_ALIGN_ABOVE_LEFT, 91, 74},
        {"above centre", RELATIVE_ALIGN_ABOVE_CENTER, 100, 74},
        {"above right", RELATIVE_ALIGN_ABOVE_RIGHT, 107, 74},
        {"left of top", RELATIVE_ALIGN_LEFT_OF_TOP, 67, 58},
        {"left of centre", RELATIVE_ALIGN_LEFT_OF_CENTER, 67, 50},
        {"left of bottom", RELATIVE_ALIGN_LEFT_OF_BOTTOM, 67, 44},
        {"right of top", RELATIVE_ALIGN_RIGHT_OF_TOP, 131, 58},
        {"right of centre", RELATIVE_ALIGN_RIGHT_OF_CENTER, 131, 50},
        {"right of bottom", RELATIVE_ALIGN_RIGHT_OF_BOTTOM, 131, 44},
        {"below left", RELATIVE_ALIGN_BELOW_LEFT, 91, 28},
        {"below centre", RELATIVE_ALIGN_BELOW_CENTER, 100, 28},
        {"below right", RELATIVE_ALIGN_BELOW_RIGHT, 107, 28},
        {"unknown align", static_cast<RelativeAlign>(22), 0, 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Layout* layout = sizedLayout(200, 100, LAYOUT_RELATIVE);
        Widget* target = sizedWidget("target", 40, 30, kCentre);
        Widget* child = sizedWidget("child", 20, 10, kCentre);
        layout->addChild(target);
        layout->addChild(child);
        relative(target)->setAlign(RELATIVE_ALIGN_PARENT_CENTER);
        relative(target)->setRelativeName("t");
        relative(target)->setMargin(Margin(7, 7, 7, 7));
        relative(child)->setAlign(row.align);
        relative(child)->setRelativeToWidgetName("t");
        relative(child)->setMargin(Margin(1, 2, 3, 4));
        layout->doLayout();
        expectAt(child, row.x, row.y);
        EXPECT_TRUE(relative(child)->isPlaced());
    }
}

TEST(LayoutArrangeTest, AChildListedBeforeItsTargetWaitsForTheTargetsPlace)
{
    Layout* layout = sizedLayout(200, 100, LAYOUT_RELATIVE);
    Widget* child = sizedWidget("child", 20, 10, kCorner);
    Widget* target = sizedWidget("target", 40, 30, kCorner);
    layout->addChild(child);
    layout->addChild(target);
    // Where the target starts, far from where it goes: the child must not be placed against it.
    target->setPosition(CCPoint(500, 500));
    relative(target)->setAlign(RELATIVE_ALIGN_PARENT_TOP_LEFT);
    relative(target)->setRelativeName("t");
    relative(child)->setAlign(RELATIVE_ALIGN_BELOW_LEFT);
    relative(child)->setRelativeToWidgetName("t");

    layout->doLayout();

    expectAt(target, 0, 70);
    expectAt(child, 0, 60);
}

// Without its target the child starts from the layout's origin: its anchor adds nothing, only
// the sides of its margin that its align uses move it.
TEST(LayoutArrangeTest, ATargetNameThatMatchesNoSiblingPlacesAtTheOriginPlusMargin)
{
    struct Case {
        const char* name;
        RelativeAlign align;
        float x, y;
    };
    // Margins left 11, top 12, right 13, bottom 14.
    const std::vector<Case> cases = {
        {"right of bottom", RELATIVE_ALIGN_RIGHT_OF_BOTTOM, 11, 14},
        {"below left", RELATIVE_ALIGN_BELOW_LEFT, 11, -12},
        {"above right", RELATIVE_ALIGN_ABOVE_RIGHT, -13, 14},
        {"left of centre", RELATIVE_ALIGN_LEFT_OF_CENTER, -13, 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Layout* layout = sizedLayout(200, 100, LAYOUT_RELATIVE);
        Widget* child = sizedWidget("child", 20, 20, kCentre);
        layout->addChild(child);
        relative(child)->setAlign(row.align);
        relative(child)->setRelativeToWidgetName("nobody");
        relative(child)->setMargin(Margin(11, 12, 13, 14));
        layout->doLayout();
        expectAt(child, row.x, row.y);
    }
}

// Two children aligned against each other would keep every pass waiting. The pass that places
// nothing ends the wait: the first of them goes to its margins, the other then follows it, and
// the children outside the cycle are placed as usual.
TEST(LayoutArrangeTest, TargetsThatWaitOnEachOtherEndTheLayoutAtTheirMargins)
{
    Layout* layout = sizedLayout(200, 100, LAYOUT_RELATIVE);
    Widget* a = sizedWidget("a", 20, 10, kCorner);
    Widget* b = sizedWidget("b", 20, 10, kCorner);
    Widget* self = sizedWidget("self", 20, 10, kCorner);
    Widget* free = sizedWidget("free", 20, 10, kCorner);
    for (Widget* child : {a, b, self, free}) {
        layout->addChild(child);
    }
    relative(a)->setRelativeName("a");
    relative(a)->setRelativeToWidgetName("b");
    relative(a)->setAlign(RELATIVE_ALIGN_ABOVE_LEFT);
    relative(a)->setMargin(Margin(4, 0, 0, 3));
    relative(b)->setRelativeName("b");
    relative(b)->setRelativeToWidgetName("a");
    relative(b)->setAlign(RELATIVE_ALIGN_RIGHT_OF_BOTTOM);
    relative(self)->setRelativeName("self");
    relative(self)->setRelativeToWidgetName("self");
    relative(self)->setAlign(RELATIVE_ALIGN_BELOW_LEFT);
    relative(self)->setMargin(Margin(9, 0, 0, 0));
    relative(free)->setAlign(RELATIVE_ALIGN_PARENT_RIGHT_BOTTOM);

    layout->doLayout();

    expectAt(free, 180, 0);
    expectAt(a, 4, 3);
    expectAt(b, 24, 3);
    expectAt(self, 9, 0);
    for (Widget* child : {a, b, self, free}) {
        EXPECT_TRUE(relative(child)->isPlaced()) << child->getName();
    }
}

TEST(LayoutArrangeTest, ACloneKeepsTheLayoutTypeAndItsChildrensParameters)
{
    Layout* layout = sizedLayout(100, 100, LAYOUT_LINEAR_VERTICAL);
    Widget* child = sizedWidget("child", 10, 10, kCorner);
    layout->addChild(child);
    linear(child)->setMargin(Margin(0, 7, 0, 0));

    auto* copy = dynamic_cast<Layout*>(layout->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getLayoutType(), LAYOUT_LINEAR_VERTICAL);
    copy->doLayout();
    auto* copiedChild = copy->getChildByName("child");
    ASSERT_NE(copiedChild, nullptr);
    expectAt(copiedChild, 0, 83);
}
