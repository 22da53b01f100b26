// Deep copies of widgets and of their layout parameters.

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "tests/extensions/editor/GUI/WidgetTestSupport.h"

using namespace widget_test;
using engine::ui::LAYOUT_PARAMETER_LINEAR;
using engine::ui::LAYOUT_PARAMETER_NONE;
using engine::ui::LAYOUT_PARAMETER_RELATIVE;
using engine::ui::LayoutParameter;
using engine::ui::LinearLayoutParameter;
using engine::ui::Margin;
using engine::ui::RelativeLayoutParameter;

namespace {

// Compares the four sides one by one, so a failure names the side that differs.
void expectMargin(const Margin& actual, const Margin& expected)
{
    EXPECT_FLOAT_EQ(actual.left, expected.left);
    EXPECT_FLOAT_EQ(actual.top, expected.top);
    EXPECT_FLOAT_EQ(actual.right, expected.right);
    EXPECT_FLOAT_EQ(actual.bottom, expected.bottom);
}

// A subclass with a property of its own, to see the clone keep the class and that property.
class Tinted : public Widget {
public:
    // The new widget goes to autoreleasedIf together with the result of init.
    static Tinted* create()
    {
        auto* widget = new Tinted();
        return engine::autoreleasedIf(widget, widget->init());
    }
    // Only copySpecialProperties copies this field, so its value in a clone shows that the
    // override ran.
    int shade = 0;

protected:
    // clone builds its new object here, which is why the copy is a Tinted.
    Widget* createCloneInstance() override { return create(); }
    // The model may be of another class. The cast leaves shade untouched when the model is not a
    // Tinted.
    void copySpecialProperties(Widget* model) override
    {
        if (auto* tinted = dynamic_cast<Tinted*>(model)) {
            shade = tinted->shade;
        }
    }
};

// Every widget test here runs between two frames, so autoreleased objects stay alive.
class WidgetClone : public engine_test::DirectorTest {
protected:
    // A source with every copied property away from its default.
    Tinted* richSource()
    {
        // Every value here differs from the widget's defaults, so a property the clone misses
        // shows up as a default.
        Tinted* source = Tinted::create();
        source->shade = 7;
        source->setEnabled(false);
        source->setVisible(false);
        source->setBright(false);
        source->setTouchEnabled(true);
        source->setZOrder(3);
        source->setTag(11);
        source->setName("source");
        source->setActionTag(99);
        source->ignoreContentAdaptWithSize(false);
        source->setSize(CCSize(120, 80));
        source->setSizeType(engine::ui::SIZE_PERCENT);
        source->setSizePercent(CCPoint(0.3f, 0.4f));
        source->setPositionType(engine::ui::POSITION_PERCENT);
        source->setPositionPercent(CCPoint(0.6f, 0.7f));
        source->setPosition(CCPoint(15, 25));
        source->setAnchorPoint(CCPoint(0.2f, 0.8f));
        source->setScaleX(1.5f);
        source->setScaleY(0.5f);
        source->setRotationX(30);
        source->setRotationY(40);
        source->setFlipX(true);
        source->setFlipY(true);
        source->setColor(engine::ccc3(1, 2, 3));
        source->setOpacity(44);
        LinearLayoutParameter* linear = LinearLayoutParameter::create();
        linear->setMargin(Margin(1, 2, 3, 4));
        linear->setGravity(engine::ui::LINEAR_GRAVITY_RIGHT);
        // The widget keeps one parameter of each kind, so the linear and relative parameters set
        // here both stay.
        source->setLayoutParameter(linear);
        RelativeLayoutParameter* relative = RelativeLayoutParameter::create();
        relative->setAlign(engine::ui::RELATIVE_ALIGN_BELOW_RIGHT);
        relative->setRelativeName("me");
        relative->setRelativeToWidgetName("other");
        // The source is marked placed so the test can show that a clone starts unplaced.
        relative->setPlaced(true);
        source->setLayoutParameter(relative);
        return source;
    }
};

TEST_F(WidgetClone, CloneCopiesEveryListedProperty)
{
    Tinted* source = richSource();
    // The listener and the plain node exist only on the source. The checks at the end show that
    // neither reaches the copy.
    TouchRecorder listener;
    listener.listenTo(source);
    source->addNode(engine::CCNode::create());

    auto* copy = dynamic_cast<Tinted*>(source->clone());
    ASSERT_NE(copy, nullptr) << "the clone keeps the source's class";

    EXPECT_EQ(copy->shade, 7);
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_FALSE(copy->isVisible());
    EXPECT_FALSE(copy->isBright());
    EXPECT_TRUE(copy->isTouchEnabled());
    EXPECT_EQ(copy->getZOrder(), 3);
    EXPECT_EQ(copy->getTag(), 11);
    EXPECT_STREQ(copy->getName(), "source");
    EXPECT_EQ(copy->getActionTag(), 99);
    EXPECT_FALSE(copy->isIgnoreContentAdaptWithSize());
    EXPECT_TRUE(copy->getSize().equals(source->getSize()));
    EXPECT_TRUE(copy->getCustomSize().equals(CCSize(120, 80)));
    EXPECT_EQ(copy->getSizeType(), engine::ui::SIZE_PERCENT);
    EXPECT_TRUE(copy->getSizePercent().equals(CCPoint(0.3f, 0.4f)));
    EXPECT_EQ(copy->getPositionType(), engine::ui::POSITION_PERCENT);
    EXPECT_TRUE(copy->getPositionPercent().equals(CCPoint(0.6f, 0.7f)));
    EXPECT_TRUE(copy->getPosition().equals(CCPoint(15, 25)));
    EXPECT_TRUE(copy->getAnchorPoint().equals(CCPoint(0.2f, 0.8f)));
    EXPECT_FLOAT_EQ(copy->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(copy->getScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(copy->getRotationX(), 30);
    EXPECT_FLOAT_EQ(copy->getRotationY(), 40);
    EXPECT_TRUE(copy->isFlipX());
    EXPECT_TRUE(copy->isFlipY());
    EXPECT_EQ(copy->getColor().b, 3);
    EXPECT_EQ(copy->getOpacity(), 44);

    // The linear parameter must be a separate object holding the same margin and gravity, not the
    // source's own pointer.
    auto* linear =
        static_cast<LinearLayoutParameter*>(copy->getLayoutParameter(LAYOUT_PARAMETER_LINEAR));
    ASSERT_NE(linear, nullptr);
    EXPECT_NE(linear, source->getLayoutParameter(LAYOUT_PARAMETER_LINEAR));
    expectMargin(linear->getMargin(), Margin(1, 2, 3, 4));
    EXPECT_EQ(linear->getGravity(), engine::ui::LINEAR_GRAVITY_RIGHT);
    auto* relative =
        static_cast<RelativeLayoutParameter*>(copy->getLayoutParameter(LAYOUT_PARAMETER_RELATIVE));
    ASSERT_NE(relative, nullptr);
    EXPECT_STREQ(relative->getRelativeName(), "me");
    EXPECT_STREQ(relative->getRelativeToWidgetName(), "other");
    EXPECT_EQ(relative->getAlign(), engine::ui::RELATIVE_ALIGN_BELOW_RIGHT);
    EXPECT_FALSE(relative->isPlaced()) << "a clone starts unplaced";

    EXPECT_EQ(copy->getNodes()->count(), 0u) << "plain nodes are not copied";
    EXPECT_NE(copy->getWidgetActionManager(), source->getWidgetActionManager());
    // Touch is enabled on the copy and a cancel is sent to it with null touch and event. If the
    // listener had been copied, it would log that cancel.
    copy->setTouchEnabled(true);
    copy->setEnabled(true);
    copy->onTouchCancelled(nullptr, nullptr);
    EXPECT_TRUE(listener.log.empty()) << "the touch listener is not copied";
}

// The source, its child and its margin are all changed after cloning. The copy must keep the old
// values, and its child must be a new widget whose parent is the copy.
TEST_F(WidgetClone, CloneIsIndependentOfItsSource)
{
    Tinted* source = richSource();
    Widget* kid = Widget::create();
    kid->setName("kid");
    kid->setTag(5);
    source->addChild(kid);
    Widget* copy = source->clone();

    source->setName("changed");
    source->setSize(CCSize(1, 1));
    kid->setName("changed kid");
    static_cast<LinearLayoutParameter*>(source->getLayoutParameter(LAYOUT_PARAMETER_LINEAR))
        ->setMargin(Margin(9, 9, 9, 9));

    EXPECT_STREQ(copy->getName(), "source");
    EXPECT_TRUE(copy->getCustomSize().equals(CCSize(120, 80)));
    ASSERT_EQ(copy->getChildrenCount(), 1u);
    auto* copiedKid = static_cast<Widget*>(copy->getChildByTag(5));
    ASSERT_NE(copiedKid, nullptr);
    EXPECT_NE(copiedKid, kid);
    EXPECT_STREQ(copiedKid->getName(), "kid");
    EXPECT_EQ(copiedKid->getParent(), copy);
    expectMargin(copy->getLayoutParameter(LAYOUT_PARAMETER_LINEAR)->getMargin(),
                 Margin(1, 2, 3, 4));
}

TEST_F(WidgetClone, NestedChildrenAreClonedInOrder)
{
    // The root is a Layout with clipping, holding children a, b and c, each with one grandchild
    // named with a "1" suffix. The clone must keep the class, the clipping flag and the child
    // order.
    Layout* root = Layout::create();
    root->setClippingEnabled(true);
    for (const char* name : {"a", "b", "c"}) {
        Widget* child = Widget::create();
        child->setName(name);
        Widget* grandchild = Widget::create();
        grandchild->setName((std::string(name) + "1").c_str());
        child->addChild(grandchild);
        root->addChild(child);
    }

    auto* copy = dynamic_cast<Layout*>(root->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isClippingEnabled());
    ASSERT_EQ(copy->getChildrenCount(), 3u);
    const char* expected[] = {"a", "b", "c"};
    for (unsigned int i = 0; i < 3; ++i) {
        auto* child = static_cast<Widget*>(copy->getChildren()->objectAtIndex(i));
        EXPECT_STREQ(child->getName(), expected[i]);
        ASSERT_EQ(child->getChildrenCount(), 1u);
        EXPECT_STREQ(static_cast<Widget*>(child->getChildren()->objectAtIndex(0))->getName(),
                     (std::string(expected[i]) + "1").c_str());
    }
}

// A cloned parameter keeps its class and its layout type. A plain parameter reports
// LAYOUT_PARAMETER_NONE and still copies its margin.
TEST_F(WidgetClone, LayoutParameterCloneKeepsItsClass)
{
    LinearLayoutParameter* linear = LinearLayoutParameter::create();
    linear->setMargin(Margin(1, 2, 3, 4));
    linear->setGravity(engine::ui::LINEAR_GRAVITY_CENTER_VERTICAL);
    auto* linearCopy = dynamic_cast<LinearLayoutParameter*>(linear->clone());
    ASSERT_NE(linearCopy, nullptr);
    EXPECT_NE(linearCopy, linear);
    EXPECT_EQ(linearCopy->getLayoutType(), LAYOUT_PARAMETER_LINEAR);
    EXPECT_EQ(linearCopy->getGravity(), engine::ui::LINEAR_GRAVITY_CENTER_VERTICAL);
    expectMargin(linearCopy->getMargin(), Margin(1, 2, 3, 4));

    LayoutParameter* plain = LayoutParameter::create();
    plain->setMargin(Margin(5, 6, 7, 8));
    LayoutParameter* plainCopy = plain->clone();
    EXPECT_EQ(plainCopy->getLayoutType(), LAYOUT_PARAMETER_NONE);
    expectMargin(plainCopy->getMargin(), Margin(5, 6, 7, 8));
}

// copyProperties across kinds takes only the margin. The linear parameter keeps its BOTTOM
// gravity, and the relative one keeps its name "keep" and the default align NONE.
TEST_F(WidgetClone, CopyFromAnotherKindTakesOnlyTheMargin)
{
    RelativeLayoutParameter* relative = RelativeLayoutParameter::create();
    relative->setMargin(Margin(1, 2, 3, 4));
    relative->setAlign(engine::ui::RELATIVE_ALIGN_PARENT_CENTER);
    relative->setRelativeName("r");
    LinearLayoutParameter* linear = LinearLayoutParameter::create();
    linear->setGravity(engine::ui::LINEAR_GRAVITY_BOTTOM);

    linear->copyProperties(relative);
    expectMargin(linear->getMargin(), Margin(1, 2, 3, 4));
    EXPECT_EQ(linear->getGravity(), engine::ui::LINEAR_GRAVITY_BOTTOM);

    RelativeLayoutParameter* other = RelativeLayoutParameter::create();
    other->setRelativeName("keep");
    other->copyProperties(linear);
    expectMargin(other->getMargin(), Margin(1, 2, 3, 4));
    EXPECT_STREQ(other->getRelativeName(), "keep");
    EXPECT_EQ(other->getAlign(), engine::ui::RELATIVE_ALIGN_NONE);
}

TEST_F(WidgetClone, WidgetKeepsOneParameterOfEachKind)
{
    Widget* widget = Widget::create();
    LinearLayoutParameter* first = LinearLayoutParameter::create();
    // The extra retain keeps first alive after it is replaced, so its count can still be read.
    // held includes the widget's reference.
    first->retain();
    widget->setLayoutParameter(first);
    const unsigned int held = first->retainCount();

    // A second linear parameter replaces the first, and the first loses the widget's one
    // reference.
    widget->setLayoutParameter(LinearLayoutParameter::create());
    EXPECT_EQ(first->retainCount(), held - 1) << "the replaced parameter is released";
    EXPECT_NE(widget->getLayoutParameter(LAYOUT_PARAMETER_LINEAR), first);

    widget->setLayoutParameter(RelativeLayoutParameter::create());
    // A null parameter changes neither kind's slot, and the NONE slot stays empty. The final
    // release balances the retain above.
    widget->setLayoutParameter(nullptr);
    EXPECT_NE(widget->getLayoutParameter(LAYOUT_PARAMETER_LINEAR), nullptr);
    EXPECT_NE(widget->getLayoutParameter(LAYOUT_PARAMETER_RELATIVE), nullptr);
    EXPECT_EQ(widget->getLayoutParameter(LAYOUT_PARAMETER_NONE), nullptr);
    first->release();
}

}  // namespace
