/*
 * Checks how a parent keeps its children: draw order by z-order and arrival, reordering, lookup by
 * tag, and what removal does to references and parent links. Each test gets a fresh recording
 * parent "P", released in TearDown before the director is purged. add leaves the parent as the
 * only owner of each child. drawOrder clears the log and visits the parent, so it returns just the
 * draw calls in visit order.
 */
#include <gtest/gtest.h>

#include "engine/base_nodes/CCNode.h"
#include "engine/cocoa/CCArray.h"
#include "tests/engine/base_nodes/EngineTestSupport.h"

using engine::CCNode;
using engine_test::DirectorTest;
using engine_test::Log;
using engine_test::make;
using engine_test::RecordingNode;

namespace {

class Children : public DirectorTest {
protected:
    void TearDown() override
    {
        parent->release();
        DirectorTest::TearDown();
    }

    // Adds a child owned by the parent.
    RecordingNode* add(const char* name, int zOrder)
    {
        auto* child = make<RecordingNode>(name, &log);
        parent->addChild(child, zOrder);
        child->release();
        return child;
    }

    Log drawOrder()
    {
        log.clear();
        parent->visit();
        return log;
    }

    RecordingNode* parent = make<RecordingNode>("P", &log);
};

TEST_F(Children, AreDrawnByZOrderThenArrivalAroundTheParent)
{
    add("A", 0);
    add("B", -1);
    add("C", 0);
    add("D", 1);

    // Negative z-orders draw before the parent itself and the rest after it. Equal z-orders keep
    // arrival order, so A comes before C.
    EXPECT_EQ(drawOrder(), (Log{"B.draw", "P.draw", "A.draw", "C.draw", "D.draw"}));
}

TEST_F(Children, ReorderedChildGoesAfterItsNewSiblingsOfTheSameZOrder)
{
    RecordingNode* a = add("A", 0);
    add("B", -1);
    add("C", 0);
    add("D", 1);
    // This visit sorts the children and resets their order of arrival.
    drawOrder();

    // The z-order stays 0, but A takes a fresh arrival later than C's, so it now draws after C.
    parent->reorderChild(a, 0);
    EXPECT_EQ(drawOrder(), (Log{"B.draw", "P.draw", "C.draw", "A.draw", "D.draw"}));

    a->setZOrder(-5);
    EXPECT_EQ(drawOrder(), (Log{"A.draw", "B.draw", "P.draw", "C.draw", "D.draw"}))
        << "setZOrder asks the parent to re-sort";
}

TEST_F(Children, SortingIsStableForManyEqualZOrders)
{
    const char* names[] = {"A", "B", "C", "D", "E", "F", "G", "H"};
    Log expected;
    for (const char* name : names) {
        // All eight children share z-order 2, so only their arrival can decide the order.
        add(name, 2);
        expected.push_back(std::string(name) + ".draw");
    }
    expected.insert(expected.begin(), "P.draw");
    EXPECT_EQ(drawOrder(), expected);
}

TEST_F(Children, InvisibleNodeHidesItsSubtreeAndKeepsItsArrival)
{
    RecordingNode* a = add("A", 0);
    auto* grandchild = make<RecordingNode>("G", &log);
    a->addChild(grandchild);
    grandchild->release();
    add("B", 0);
    const unsigned int arrival = a->getOrderOfArrival();
    ASSERT_NE(arrival, 0u);

    // The hidden node and its child G are both skipped, and the skip leaves A's order of arrival
    // untouched.
    a->setVisible(false);
    EXPECT_EQ(drawOrder(), (Log{"P.draw", "B.draw"}));
    EXPECT_EQ(a->getOrderOfArrival(), arrival);

    a->setVisible(true);
    EXPECT_EQ(drawOrder(), (Log{"P.draw", "A.draw", "G.draw", "B.draw"}));
    EXPECT_EQ(a->getOrderOfArrival(), 0u) << "a visit resets the order of arrival";
}

TEST_F(Children, TagsFindTheFirstMatchingChild)
{
    EXPECT_EQ(parent->getChildByTag(7), nullptr) << "no children yet";
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // With no child ever added, the parent has no children array at all.
    EXPECT_EQ(parent->getChildren(), nullptr);

    auto* first = CCNode::create();
    auto* second = CCNode::create();
    parent->addChild(first, 0, 7);
    parent->addChild(second, 0, 7);
    EXPECT_EQ(first->getTag(), 7);
    // Both children carry tag 7, and the lookup returns the one added first.
    EXPECT_EQ(parent->getChildByTag(7), first);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);

    // Only the first match is removed, and the unknown tag below changes nothing.
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), second);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    parent->removeChildByTag(99);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

TEST_F(Children, AddingTakesZOrderAndTagFromTheChildWhenNotGiven)
{
    auto* child = CCNode::create();
    // With no parent to re-sort, _setZOrder just stores the value, so addChild then picks up 3 and
    // tag 11.
    child->_setZOrder(3);
    child->setTag(11);
    parent->addChild(child);
    EXPECT_EQ(child->getZOrder(), 3);
    EXPECT_EQ(parent->getChildByTag(11), child);
    EXPECT_EQ(child->getParent(), parent);
}

TEST_F(Children, RemovalReleasesTheChildAndForgetsTheParent)
{
    auto* child = make<RecordingNode>("C", &log);
    parent->addChild(child);
    // One reference from make, one from the parent.
    EXPECT_EQ(child->retainCount(), 2u);

    parent->removeChild(child);
    EXPECT_EQ(child->retainCount(), 1u);
    EXPECT_EQ(child->getParent(), nullptr);

    // Removing a node that is no longer a child, or null, leaves the count as it was.
    parent->removeChild(child);  // not a child any more
    parent->removeChild(nullptr);
    EXPECT_EQ(child->retainCount(), 1u);
    child->release();
}

TEST_F(Children, RemoveFromParentAndRemoveAllDetachEveryone)
{
    auto* a = CCNode::create();
    auto* b = CCNode::create();
    parent->addChild(a);
    parent->addChild(b);

    a->removeFromParent();
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    a->removeFromParent();  // no parent: nothing happens

    // b comes from create, so only the pool and the parent own it. This reference keeps it alive
    // to check after removeAllChildren.
    b->retain();
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(b->getParent(), nullptr);
    EXPECT_NE(parent->getChildren(), nullptr) << "the emptied array stays";
    b->release();
}

TEST_F(Children, DeletedParentLeavesSurvivingChildrenWithoutAParent)
{
    auto* doomed = make<RecordingNode>("D", &log);
    auto* survivor = make<RecordingNode>("S", &log);
    doomed->addChild(survivor);

    // Releasing the last reference deletes the parent. The survivor loses its parent link and the
    // parent's reference.
    doomed->release();
    EXPECT_EQ(survivor->getParent(), nullptr);
    EXPECT_EQ(survivor->retainCount(), 1u);
    survivor->release();
}

}  // namespace
