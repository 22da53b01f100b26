/*
 * Checks the calls a node tree gets as it joins or leaves the running scene, and how that gates
 * its updates and timers. SetUp runs a recording scene "S", advances one frame and clears the log,
 * so each test sees only its own calls. nodeWithChild builds a two-level tree that the caller
 * owns. Tests add that tree to the scene, remove it with or without cleanup, and count log entries
 * and reference counts.
 */
#include <gtest/gtest.h>

#include "engine/CCScheduler.h"
#include "engine/base_nodes/CCNode.h"
#include "tests/engine/base_nodes/EngineTestSupport.h"

using engine::CCNode;
using engine_test::countOf;
using engine_test::DirectorTest;
using engine_test::Log;
using engine_test::make;
using engine_test::RecordingNode;
using engine_test::RecordingScene;

namespace {

class Lifecycle : public DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        scene = make<RecordingScene>("S", &log);
        director->runWithScene(scene);
        // The scene is used after this release, so the director holds its own reference to it.
        scene->release();
        frame();
        // Clears the scene's own entry calls, so tests see only what they cause.
        log.clear();
    }

    // A node owned by the caller, with one child "<name>1" owned by the node.
    RecordingNode* nodeWithChild(const std::string& name)
    {
        auto* node = make<RecordingNode>(name, &log);
        auto* child = make<RecordingNode>(name + "1", &log);
        node->addChild(child);
        child->release();
        return node;
    }

    RecordingScene* scene = nullptr;
};

TEST_F(Lifecycle, AddingToARunningParentEntersTheWholeSubtreeAtOnce)
{
    RecordingNode* node = nodeWithChild("N");
    EXPECT_TRUE(log.empty()) << "a parent outside the running scene tells nobody";

    scene->addChild(node);
    node->release();

    // Enter passes down the whole tree before the transition-done call does.
    EXPECT_EQ(log, (Log{"N.enter", "N1.enter", "N.enterDone", "N1.enterDone"}));
    EXPECT_TRUE(node->isRunning());
}

TEST_F(Lifecycle, RemovalFromARunningParentExitsAndOptionallyCleansUp)
{
    struct Case {
        bool cleanup;
        Log expected;
    };
    // Each stage passes through the whole tree before the next begins. Cleanup comes last, and
    // only when asked for.
    const Case cases[] = {
        {true, {"N.exitStart", "N1.exitStart", "N.exit", "N1.exit", "N.cleanup", "N1.cleanup"}},
        {false, {"N.exitStart", "N1.exitStart", "N.exit", "N1.exit"}},
    };
    for (const Case& c : cases) {
        RecordingNode* node = nodeWithChild("N");
        scene->addChild(node);
        node->release();
        log.clear();

        scene->removeChild(node, c.cleanup);

        EXPECT_EQ(log, c.expected) << "cleanup " << c.cleanup;
    }
}

TEST_F(Lifecycle, RemovalFromAParentOutsideTheSceneOnlyCleansUp)
{
    RecordingNode* parent = nodeWithChild("P");
    auto* child = make<RecordingNode>("C", &log);
    parent->addChild(child);
    child->release();
    log.clear();

    // P is outside the running scene, so its removed children only get cleanup, P1 first because
    // it was added first. P itself gets none.
    parent->removeAllChildrenWithCleanup(true);

    EXPECT_EQ(log, (Log{"P1.cleanup", "C.cleanup"}));
    parent->release();
}

TEST_F(Lifecycle, UpdatesScheduledOutsideTheRunningSceneWaitForEnter)
{
    auto* node = make<RecordingNode>("N", &log);
    // Scheduled while outside the scene, the update waits paused, and no frame runs it.
    node->scheduleUpdate();
    frame();
    frame();
    EXPECT_EQ(countOf(log, "N.update"), 0u);

    scene->addChild(node);
    node->release();
    frame();
    EXPECT_EQ(countOf(log, "N.update"), 1u);
}

TEST_F(Lifecycle, RemovingWithoutCleanupPausesAndReAddingResumes)
{
    auto* node = make<RecordingNode>("N", &log);
    scene->addChild(node);
    node->scheduleUpdate();
    frame();
    ASSERT_EQ(countOf(log, "N.update"), 1u);

    // Without cleanup, the scene's reference goes but the scheduler keeps its own.
    scene->removeChild(node, false);
    log.clear();
    frame();
    EXPECT_EQ(countOf(log, "N.update"), 0u);
    EXPECT_EQ(node->retainCount(), 2u) << "mine and the scheduler's: registered, only paused";

    scene->addChild(node);
    node->release();
    frame();
    EXPECT_EQ(countOf(log, "N.update"), 1u);
}

TEST_F(Lifecycle, CleanupDropsTheSchedulersReference)
{
    auto* node = make<RecordingNode>("N", &log);
    scene->addChild(node);
    node->scheduleUpdate();
    node->schedule(schedule_selector(RecordingNode::tick), 0.5f);
    // The timer from schedule holds a reference of its own besides the update's.
    EXPECT_EQ(node->retainCount(), 4u) << "mine, the scene's, the update's and the timer's";

    // Cleanup drops the update's and the timer's references along with the scene's, leaving only
    // the test's.
    scene->removeChild(node, true);
    EXPECT_EQ(node->retainCount(), 1u);
    frame();
    EXPECT_EQ(countOf(log, "N.update") + countOf(log, "N.tick"), 0u);
    node->release();
}

TEST_F(Lifecycle, ScheduleShortHandsRunWhileTheNodeRuns)
{
    auto* node = make<RecordingNode>("N", &log);
    scene->addChild(node);
    node->release();

    node->scheduleOnce(schedule_selector(RecordingNode::tick), 0.2f);
    frame(0.1);  // starts the timer
    frame(0.1);
    EXPECT_EQ(countOf(log, "N.tick"), 0u);
    // Traced: the first frame starts the 0.2 s timer without counting time, and the second adds
    // 0.1 s. This third frame brings it to 0.25 s, past 0.2, so it fires once.
    frame(0.15);
    EXPECT_EQ(countOf(log, "N.tick"), 1u);
    frame(1.0);
    EXPECT_EQ(countOf(log, "N.tick"), 1u) << "once only";

    log.clear();
    node->schedule(schedule_selector(RecordingNode::tick));
    frame();
    frame();
    frame();
    // With no interval the selector fires every frame, but not in the frame that starts it, so
    // three frames give two ticks.
    EXPECT_EQ(countOf(log, "N.tick"), 2u) << "every frame after the starting one";

    node->unschedule(schedule_selector(RecordingNode::tick));
    node->unschedule(nullptr);
    log.clear();
    frame();
    EXPECT_EQ(countOf(log, "N.tick"), 0u);
}

TEST_F(Lifecycle, ExitRecursesIntoTheSubtreeAndEnterBringsItBack)
{
    RecordingNode* node = nodeWithChild("N");
    scene->addChild(node);
    node->release();
    // The child was added without a tag, so a lookup by the invalid tag finds it.
    CCNode* child = node->getChildByTag(engine::kCCNodeTagInvalid);
    log.clear();

    // A direct onExit logs no exitStart; exit runs on the parent, then the child.
    node->onExit();
    EXPECT_EQ(log, (Log{"N.exit", "N1.exit"}));
    EXPECT_FALSE(child->isRunning());

    log.clear();
    node->onEnter();
    EXPECT_EQ(log, (Log{"N.enter", "N1.enter"}));
    EXPECT_TRUE(child->isRunning());
}

TEST_F(Lifecycle, ReplacingTheSchedulerMovesNothingAlong)
{
    auto* node = make<RecordingNode>("N", &log);
    scene->addChild(node);
    node->scheduleUpdate();
    const unsigned int scheduled = node->retainCount();

    auto* other = new engine::CCScheduler();
    node->setScheduler(other);
    // The count drops by one and does not rise again, so the new scheduler holds no reference to
    // the node for its update.
    EXPECT_EQ(node->retainCount(), scheduled - 1) << "the old scheduler dropped the node";
    EXPECT_EQ(node->getScheduler(), other);
    other->release();
    // The scene still owns the node after this release.
    node->release();
}

}  // namespace
