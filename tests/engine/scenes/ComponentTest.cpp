/*
 * Tests CCComponent objects attached to a node, logging their enter, exit and update calls into
 * the same Log that RecordingNode and RecordingScene write to. The Components fixture runs a scene
 * holding one node, advances one frame and clears the log, so each test starts with both entered
 * and nothing recorded. Tests then add or remove components, step frames with frame() and compare
 * the log, using calls() to drop the per-frame draw entries. The expected order is the node's
 * update before its components' updates, with components in the order they were added.
 */
#include <gtest/gtest.h>

#include "engine/base_nodes/CCNode.h"
#include "engine/support/component/CCComponent.h"
#include "engine/support/component/CCComponentContainer.h"
#include "tests/engine/base_nodes/EngineTestSupport.h"

using engine::CCComponent;
using engine::CCNode;
using engine_test::countOf;
using engine_test::DirectorTest;
using engine_test::Log;
using engine_test::make;
using engine_test::RecordingNode;
using engine_test::RecordingScene;

namespace {

// Writes "<name>.<call>" for its enter, exit and update calls.
class RecordingComponent : public CCComponent {
public:
    // The constructor is private, so create is the only way in; the result is autoreleased, so it
    // lives past the current pool only if a node or the test retains it.
    static RecordingComponent* create(const char* name, Log* log)
    {
        auto* component = new RecordingComponent(log);
        component->setName(name);
        component->autorelease();
        return component;
    }

    void onEnter() override { record("enter"); }
    void onExit() override { record("exit"); }
    void update(float) override { record("update"); }

private:
    explicit RecordingComponent(Log* log) : m_log(log) {}
    // Entries look like "alpha.enter", using the name given through setName.
    void record(const char* call) { m_log->push_back(std::string(getName()) + "." + call); }

    Log* m_log;
};

class Components : public DirectorTest {
protected:
    // The log without the drawing, which every frame adds.
    Log calls() const
    {
        Log kept;
        for (const auto& entry : log) {
            // Any entry containing ".draw", such as "N.draw", is dropped; everything else keeps
            // its order.
            if (entry.find(".draw") == std::string::npos) {
                kept.push_back(entry);
            }
        }
        return kept;
    }

    void SetUp() override
    {
        DirectorTest::SetUp();
        scene = make<RecordingScene>("S", &log);
        director->runWithScene(scene);
        scene->release();
        node = make<RecordingNode>("N", &log);
        scene->addChild(node);
        node->release();
        // One frame with the scene running, then a cleared log, so later expectations see only
        // what the test itself triggers.
        frame();
        log.clear();
    }

    RecordingScene* scene = nullptr;
    RecordingNode* node = nullptr;
};

TEST_F(Components, AddedComponentsEnterAndAreSteppedWithTheirNodeInOrder)
{
    RecordingComponent* a = RecordingComponent::create("alpha", &log);
    ASSERT_TRUE(node->addComponent(a));
    ASSERT_TRUE(node->addComponent(RecordingComponent::create("beta", &log)));
    // The node is already in the running scene, so each component enters as soon as it is added,
    // in the order added.
    EXPECT_EQ(log, (Log{"alpha.enter", "beta.enter"}));
    EXPECT_EQ(a->getOwner(), node);
    EXPECT_EQ(node->getComponent("alpha"), a);
    log.clear();

    frame();
    // The node's update comes first, then its components' updates in the order they were added.
    EXPECT_EQ(calls(), (Log{"N.update", "alpha.update", "beta.update"}));
}

TEST_F(Components, SecondComponentWithTheSameNameIsRefused)
{
    node->addComponent(RecordingComponent::create("same", &log));
    RecordingComponent* second = RecordingComponent::create("same", &log);

    // A duplicate name is refused: the second component gets no owner, never enters, and lookup by
    // the name still returns the first.
    EXPECT_FALSE(node->addComponent(second));
    EXPECT_EQ(second->getOwner(), nullptr);
    EXPECT_NE(node->getComponent("same"), second);
    EXPECT_EQ(countOf(log, "same.enter"), 1u);
}

TEST_F(Components, RemovalByNameExitsAndForgetsTheOwner)
{
    RecordingComponent* six = RecordingComponent::create("sixsix", &log);
    RecordingComponent* five = RecordingComponent::create("fivef", &log);
    node->addComponent(six);
    node->addComponent(five);
    // The extra retain keeps six alive after the container releases it, so its owner and retain
    // count can be read after removal.
    six->retain();
    const unsigned int held = six->retainCount();
    log.clear();

    EXPECT_TRUE(node->removeComponent("sixsix"));
    EXPECT_TRUE(node->removeComponent("fivef"));
    EXPECT_FALSE(node->removeComponent("fivef")) << "already gone";
    // "six" is a prefix of "sixsix", but removal by name needs the whole name.
    EXPECT_FALSE(node->removeComponent("six")) << "names match whole";
    EXPECT_EQ(log, (Log{"sixsix.exit", "fivef.exit"}));
    EXPECT_EQ(six->getOwner(), nullptr);
    EXPECT_EQ(six->retainCount(), held - 1) << "the container let go";
    six->release();
}

TEST_F(Components, RemovalByObjectAlwaysSucceedsOnceThereAreComponents)
{
    RecordingComponent* stranger = RecordingComponent::create("stranger", &log);
    // With no components yet, removal by object returns false.
    EXPECT_FALSE(node->removeComponent(stranger)) << "no components yet";

    RecordingComponent* member = RecordingComponent::create("member", &log);
    node->addComponent(member);
    log.clear();
    // Once the node has a component, the test expects removal of one that was never added to
    // return true, and nothing exits.
    EXPECT_TRUE(node->removeComponent(stranger));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(node->removeComponent(member));
    EXPECT_EQ(log, (Log{"member.exit"}));
}

TEST_F(Components, RemoveAllExitsEachInOrderAndStopsTheNodesUpdate)
{
    for (const char* name : {"A", "B", "C"}) {
        node->addComponent(RecordingComponent::create(name, &log));
    }
    log.clear();

    // removeAllComponents exits each in insertion order and also unregisters the node's per-frame
    // update, unlike removing them one at a time in the next test.
    node->removeAllComponents();
    EXPECT_EQ(log, (Log{"A.exit", "B.exit", "C.exit"}));

    log.clear();
    frame();
    EXPECT_EQ(countOf(log, "N.update"), 0u) << "the node's per-frame update was unregistered";
}

TEST_F(Components, RemovingOneByOneKeepsTheUpdateButStepsNothing)
{
    node->addComponent(RecordingComponent::create("only", &log));
    node->removeComponent("only");
    log.clear();

    frame();
    // After the last component is removed by name, the node keeps its update: N.update still runs,
    // and no component is stepped.
    EXPECT_EQ(calls(), (Log{"N.update"}));
}

TEST_F(Components, ComponentsOfANodeOutsideTheSceneWait)
{
    auto* outside = make<RecordingNode>("O", &log);
    outside->addComponent(RecordingComponent::create("waiting", &log));
    log.clear();
    frame();
    // A node outside the scene gets no frame updates, so its component waits; one frame after the
    // node joins the scene gives exactly one update.
    EXPECT_EQ(countOf(log, "waiting.update"), 0u);

    scene->addChild(outside);
    outside->release();
    frame();
    EXPECT_EQ(countOf(log, "waiting.update"), 1u);
}

// The components' update keeps the node registered until its cleanup; removing it with
// cleanup then deletes it, and its components exit last.
TEST_F(Components, DeletedNodeExitsItsComponents)
{
    auto* doomed = make<RecordingNode>("D", &log);
    scene->addChild(doomed);
    doomed->release();
    RecordingComponent* component = RecordingComponent::create("kept", &log);
    // Retained so the component can still be inspected after its node is deleted.
    component->retain();
    doomed->addComponent(component);
    log.clear();

    scene->removeChild(doomed, true);
    // The node runs its exit steps and cleanup first; its component exits last, when the node goes
    // away.
    EXPECT_EQ(calls(), (Log{"D.exitStart", "D.exit", "D.cleanup", "kept.exit"}));
    EXPECT_EQ(component->getOwner(), nullptr);
    component->release();
}

TEST_F(Components, BaseComponentDoesNothingAndIsEnabled)
{
    // The base component is enabled by default, has an empty name, and serialize(nullptr) returns
    // true.
    CCComponent* component = CCComponent::create();
    EXPECT_TRUE(component->isEnabled());
    component->setEnabled(false);
    EXPECT_FALSE(component->isEnabled());
    EXPECT_STREQ(component->getName(), "");
    EXPECT_TRUE(component->serialize(nullptr));
}

}  // namespace
