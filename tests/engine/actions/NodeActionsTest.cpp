/*
 * Tests how nodes in a running scene run actions as the director's frames step them. The fixture
 * starts a scene and runs one frame before each test. Its node helper either adds a new node to
 * that scene or leaves it owned only by the frame's autorelease pool. Tests move the manual clock
 * with frame, then read the shared log or a probe's progress to check when actions are stepped,
 * paused, released without stop, and moved between action managers.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/CCScheduler.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionManager.h"
#include "engine/layers_scenes_transitions_nodes/CCScene.h"
#include "tests/engine/actions/ActionTestSupport.h"

using action_test::Callee;
using action_test::countOf;
using action_test::Log;
using action_test::MortalNode;
using action_test::Probe;
using engine::CCActionManager;
using engine::CCCallFunc;
using engine::CCCallFuncN;
using engine::CCDelayTime;
using engine::CCMoveBy;
using engine::CCNode;
using engine::CCPoint;
using engine::CCScene;
using engine::CCSequence;

namespace {

// A node that logs its per-frame update.
class UpdatingNode : public MortalNode {
public:
    UpdatingNode(const std::string& name, Log* log) : MortalNode(name, log), m_log(log) {}
    // Logs a bare "update" with no node name, so the expected log reads as the callback's entry
    // followed by this one.
    void update(float /*delta*/) override { m_log->push_back("update"); }

private:
    Log* m_log;
};

// Nodes in a running scene, driven by the director's frames.
class NodeActions : public engine_test::DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        scene = CCScene::create();
        director->runWithScene(scene);
        // This first frame makes the scene the running one, so nodes a test adds to it enter at
        // once.
        frame();
        callee = new Callee(&log);
    }

    void TearDown() override
    {
        callee->release();
        DirectorTest::TearDown();
    }

    // A node the scene owns when it is to run; otherwise only the current frame's pool.
    MortalNode* node(const std::string& name, bool running)
    {
        auto* made = new MortalNode(name, &log);
        made->init();
        // The node's own reference goes to the current pool. Added to the scene, it survives the
        // pool's drain; otherwise it lasts only until the frame ends, unless the test retains it.
        made->autorelease();
        if (running) {
            scene->addChild(made);
        }
        return made;
    }

    CCScene* scene = nullptr;
    Callee* callee = nullptr;
};

TEST_F(NodeActions, TheDirectorStepsActionsBeforeEveryOtherUpdate)
{
    auto* n = new UpdatingNode("N", &log);
    n->init();
    scene->addChild(n);
    n->release();
    // Even with the node's update at priority INT_MIN + 1, the callback below is still logged
    // ahead of it.
    n->scheduleUpdateWithPriority(INT_MIN + 1);
    n->runAction(CCCallFunc::create(callee, callfunc_selector(Callee::first)));
    EXPECT_TRUE(log.empty()) << "a callback runs in the next frame, not inside runAction";
    frame();
    EXPECT_EQ(log, (Log{"first", "update"}));
}

TEST_F(NodeActions, FramesStepActionsWithTheFrameTime)
{
    MortalNode* n = node("N", true);
    n->runAction(CCMoveBy::create(1, CCPoint(100, 0)));
    // The first frame only starts the move at zero progress. The second steps 0.25 s of a 1 s
    // move, so x = 100 × 0.25 = 25.
    frame(0.25);
    frame(0.25);
    EXPECT_NEAR(n->getPositionX(), 25, 1e-3);
    director->pause();
    frame(0.25);
    EXPECT_NEAR(n->getPositionX(), 25, 1e-3) << "a paused director steps no action";
}

TEST_F(NodeActions, ANodeOutsideTheSceneStartsItsActionsPausedUntilItEnters)
{
    MortalNode* n = node("N", false);
    Probe* probe = Probe::create("a", 1, &log);
    // The scene does not own the node yet, so without this reference it would die with this
    // frame's pool.
    n->retain();
    n->runAction(probe);
    EXPECT_EQ(log, (Log{"a.start"})) << "started at once";
    frame();
    frame();
    EXPECT_TRUE(probe->progress.empty());

    scene->addChild(n);
    n->release();
    frame();
    EXPECT_EQ(probe->progress.size(), 1u);

    // Removed without cleanup the actions stay, paused; back in the scene they go on.
    n->retain();
    scene->removeChild(n, false);
    frame();
    EXPECT_EQ(probe->progress.size(), 1u);
    scene->addChild(n);
    n->release();
    frame();
    EXPECT_EQ(probe->progress.size(), 2u);
}

TEST_F(NodeActions, StoppingAndCleanupReleaseActionsWithoutStop)
{
    MortalNode* n = node("N", true);
    Probe* a = Probe::create("a", 1, &log);
    Probe* b = Probe::create("b", 1, &log);
    n->runAction(a);
    n->runAction(b);
    frame();
    EXPECT_EQ(log, (Log{"a.start", "b.start", "a.update(0)", "b.update(0)"}));
    log.clear();
    // Stopping releases the action at once, and no stop call is logged for it.
    n->stopAction(a);
    EXPECT_EQ(log, (Log{"a.dead"}));
    frame();
    // Two entries: the zero step of the first frame and this frame's step.
    EXPECT_EQ(b->progress.size(), 2u);

    log.clear();
    n->stopAllActions();
    EXPECT_EQ(log, (Log{"b.dead"}));
    log.clear();
    n->runAction(Probe::create("c", 1, &log));
    scene->removeChild(n, true);
    frame();
    // Cleanup let go of both: the node dies with its removal, the action with the frame's pool.
    EXPECT_EQ(log, (Log{"c.start", "N.dead", "c.dead"}));
}

TEST_F(NodeActions, ACallbackThatRemovesItsOwnNodeFinishesBeforeTheNodeDies)
{
    MortalNode* n = node("N", true);
    callee->hook = [this](CCNode* target) {
        target->removeFromParentAndCleanup(true);
        log.push_back("removed");
    };
    Probe* after = Probe::create("after", 1, &log);
    n->runAction(CCSequence::create(
        CCDelayTime::create(0.01f),
        CCCallFuncN::create(callee, callfuncN_selector(Callee::withNode)), nullptr));
    n->runAction(after);
    // The first frame starts both actions at zero progress. The next steps 1/60 s, which is past
    // the 0.01 s delay, so the callback fires in it.
    frame();
    log.clear();
    frame();
    // The other action goes at once; the node stays until its turn ends, after the callback.
    EXPECT_EQ(log, (Log{"node", "after.dead", "removed", "N.dead"}));
}

TEST_F(NodeActions, MovingToAnotherManagerDropsTheActionsOnTheOldOne)
{
    MortalNode* n = node("N", true);
    n->runAction(Probe::create("a", 1, &log));
    frame();
    CCActionManager* own = new CCActionManager();
    // Switching managers releases the running action on the old manager without calling its stop.
    n->setActionManager(own);
    // The test keeps using the manager after this release, so from here the node's reference is
    // what keeps it alive.
    own->release();
    EXPECT_EQ(n->getActionManager(), own);
    EXPECT_EQ(countOf(log, "a.dead"), 1u);
    EXPECT_EQ(countOf(log, "a.stop"), 0u);

    n->runAction(Probe::create("b", 1, &log));
    // The test steps the new manager itself, with zero time.
    own->update(0);
    EXPECT_EQ(countOf(log, "b.update(0)"), 1u);
    // Leaves no action running on the test's own manager when the test ends.
    n->stopAllActions();
}

TEST_F(NodeActions, TheDirectorsManagerCanBeReplaced)
{
    CCActionManager* original = director->getActionManager();
    ASSERT_NE(original, nullptr);
    CCActionManager* other = new CCActionManager();
    director->setActionManager(other);
    other->release();
    EXPECT_EQ(director->getActionManager(), other);
    EXPECT_EQ(node("N", false)->getActionManager(), other) << "new nodes take the current one";
}

}  // namespace
