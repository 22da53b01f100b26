// Finding widgets in a tree by name, tag, action tag and relative name.

#include <gtest/gtest.h>

#include "extensions/editor/GUI/UIHelper.h"
#include "tests/extensions/editor/GUI/WidgetTestSupport.h"

using namespace widget_test;
using engine::ui::RelativeLayoutParameter;
using engine::ui::UIHelper;

namespace {

// Builds a bare widget with the given name, tag and action tag. The fixture reuses names and tags
// on purpose, so only the search order decides which widget is found.
Widget* named(const char* name, int tag, int actionTag)
{
    Widget* widget = Widget::create();
    widget->setName(name);
    widget->setTag(tag);
    widget->setActionTag(actionTag);
    return widget;
}

// root
// +- a (tag 1)
// |  +- a1 "twin" (tag 3, action 30)
// |     +- deep "needle" (tag 4, action 40)
// +- b "twin" (tag 3, action 30)
//    +- b1 (tag 4)
class UIHelperLookup : public engine_test::DirectorTest {
protected:
    // Child a is added before b, so a's whole subtree comes first in the tree. a1 and b share the
    // name "twin" and tag 3, and deep and b1 share tag 4.
    void SetUp() override
    {
        DirectorTest::SetUp();
        root = named("root", 0, 0);
        Widget* a = named("a", 1, 10);
        Widget* a1 = named("twin", 3, 30);
        deep = named("needle", 4, 40);
        b = named("twin", 3, 30);
        root->addChild(a);
        a->addChild(a1);
        a1->addChild(deep);
        root->addChild(b);
        b->addChild(named("b1", 4, 41));
        // a1 is the twin reached first by a depth-first walk.
        firstTwin = a1;
    }

    Widget* root = nullptr;
    Widget* deep = nullptr;
    Widget* b = nullptr;
    Widget* firstTwin = nullptr;
};

// Searches check the root itself, then each child in order, and finish a whole subtree before
// moving to the next sibling. For tag 4, deep at depth three under a beats b1 at depth two under
// b, which shows the walk is depth-first and not breadth-first.
TEST_F(UIHelperLookup, DepthFirstSearchesFindTheFirstMatch)
{
    EXPECT_EQ(UIHelper::seekWidgetByName(root, "root"), root) << "the root itself first";
    EXPECT_EQ(UIHelper::seekWidgetByName(root, "needle"), deep) << "through nested levels";
    EXPECT_EQ(UIHelper::seekWidgetByName(root, "twin"), firstTwin)
        << "earlier children before later ones";
    EXPECT_EQ(UIHelper::seekWidgetByName(root, "b1"), b->getChildByName("b1"));
    EXPECT_EQ(UIHelper::seekWidgetByName(root, "Needle"), nullptr) << "case matters";
    EXPECT_EQ(UIHelper::seekWidgetByName(root, "need"), nullptr) << "whole names only";

    EXPECT_EQ(UIHelper::seekWidgetByTag(root, 4), deep) << "a's subtree before b's";
    EXPECT_EQ(UIHelper::seekWidgetByTag(root, 3), firstTwin);
    EXPECT_EQ(UIHelper::seekWidgetByTag(root, 77), nullptr);
    EXPECT_EQ(UIHelper::seekActionWidgetByActionTag(root, 40), deep);
    EXPECT_EQ(UIHelper::seekActionWidgetByActionTag(root, 41), b->getChildByName("b1"));
    EXPECT_EQ(UIHelper::seekActionWidgetByActionTag(root, 5), nullptr);
}

TEST_F(UIHelperLookup, NullRootsAndNamesFindNothing)
{
    EXPECT_EQ(UIHelper::seekWidgetByName(nullptr, "a"), nullptr);
    EXPECT_EQ(UIHelper::seekWidgetByName(root, nullptr), nullptr);
    EXPECT_EQ(UIHelper::seekWidgetByTag(nullptr, 1), nullptr);
    EXPECT_EQ(UIHelper::seekActionWidgetByActionTag(nullptr, 1), nullptr);
    EXPECT_EQ(UIHelper::seekWidgetByRelativeName(nullptr, "a"), nullptr);
}

// a1 is not a direct child of root, so the only "twin" in root's own children is b.
TEST_F(UIHelperLookup, GetChildByNameLooksOnlyAtDirectChildren)
{
    EXPECT_EQ(root->getChildByName("needle"), nullptr);
    EXPECT_EQ(root->getChildByName("twin"), b);
}

// Only root's direct children are tested. deep's "hidden" sits two levels down, so it is not
// found. a has no relative parameter, so an empty name cannot match it.
TEST_F(UIHelperLookup, RelativeNameSearchLooksOnlyAtDirectChildren)
{
    auto relativeNamed = [](const char* name) {
        RelativeLayoutParameter* parameter = RelativeLayoutParameter::create();
        parameter->setRelativeName(name);
        return parameter;
    };
    b->setLayoutParameter(relativeNamed("right"));
    deep->setLayoutParameter(relativeNamed("hidden"));

    EXPECT_EQ(UIHelper::seekWidgetByRelativeName(root, "right"), b);
    EXPECT_EQ(UIHelper::seekWidgetByRelativeName(root, "hidden"), nullptr);
    EXPECT_EQ(UIHelper::seekWidgetByRelativeName(root, ""), nullptr)
        << "children without a relative parameter are skipped";
}

// The group searches from the roots it holds. After root is removed, even a name found a moment
// earlier returns null.
TEST_F(UIHelperLookup, TouchGroupSearchesFromItsRoot)
{
    engine::ui::TouchGroup* group = engine::ui::TouchGroup::create();
    group->addWidget(root);
    EXPECT_EQ(group->getWidgetByName("needle"), deep);
    EXPECT_EQ(group->getWidgetByTag(3), firstTwin);

    group->removeWidget(root);
    EXPECT_EQ(group->getWidgetByName("needle"), nullptr);
}

// Each widget, and each clone, gets its own action manager, never a shared one.
TEST_F(UIHelperLookup, EveryWidgetOwnsItsTimelineManager)
{
    EXPECT_NE(root->getWidgetActionManager(), nullptr);
    EXPECT_NE(root->getWidgetActionManager(), deep->getWidgetActionManager());
    EXPECT_NE(root->clone()->getWidgetActionManager(), root->getWidgetActionManager());
}

}  // namespace
