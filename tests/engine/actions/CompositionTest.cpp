/*
 * Tests how composite actions drive the actions inside them: timed intervals, sequences, spawns,
 * endless repeats, time reversal and instant callbacks. Each test builds actions for nodes owned
 * by the fixture. It either hands them to the fixture's action manager and steps it with chosen
 * frame lengths, or calls startWithTarget and update directly. It then compares the Probe progress
 * values and the shared log of start, update, stop and callback entries with the expected lists.
 * The fixture holds one reference to each node, so the tests read a node retain count of one as
 * the manager having let go of it.
 */
#include <gtest/gtest.h>

#include <cfloat>

#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/cocoa/CCArray.h"
#include "tests/engine/actions/ActionTestSupport.h"

using action_test::ActionTest;
using action_test::Callee;
using action_test::countOf;
using action_test::expectProgress;
using action_test::Log;
using action_test::Probe;
using engine::CCActionInterval;
using engine::CCArray;
using engine::CCCallFunc;
using engine::CCCallFuncN;
using engine::CCDelayTime;
using engine::CCFiniteTimeAction;
using engine::CCMoveBy;
using engine::CCNode;
using engine::CCPoint;
using engine::CCRepeatForever;
using engine::CCReverseTime;
using engine::CCSequence;
using engine::CCSpawn;
using engine::ExtraAction;

namespace {

class Composition : public ActionTest {
protected:
    // Instant callbacks that log "first" or "second" through the shared callee;
    // CallbackActionsCopyAndReverseWithTheirOwnReference shows that each one holds a reference to
    // the callee.
    CCCallFunc* first() { return CCCallFunc::create(callee, callfunc_selector(Callee::first)); }
    CCCallFunc* second() { return CCCallFunc::create(callee, callfunc_selector(Callee::second)); }

    // Steps until the manager let go of the node's last action, at most limit steps.
    int stepsUntilDone(CCNode* n, float dt, int limit = 1000)
    {
        int steps = 0;
        // A count above one means something besides the fixture still holds the node. The limit
        // ends the loop when an action, such as an endless repeat, never lets go.
        while (n->retainCount() > 1 && steps < limit) {
            step(dt);
            ++steps;
        }
        return steps;
    }
};

TEST_F(Composition, AnIntervalIgnoresItsFirstFrameAndClampsItsProgress)
{
    struct Case {
        const char* what;
        float duration;
        std::vector<float> frames;
        std::vector<float> progress;
    };
    // Frames are step lengths in seconds. In the first case, the 5-second frame right after the
    // action is added only yields 0, then 0.25 and 0.5 add up to 0.25 and 0.75 of one second. A
    // zero duration is kept as FLT_EPSILON, as the last check shows, so the second 0.1 frame
    // already overshoots and clamps to 1.
    const Case cases[] = {
        {"first frame counts nothing", 1, {5, 0.25f, 0.5f}, {0, 0.25f, 0.75f}},
        {"overshoot clamps to 1", 1, {0, 3}, {0, 1}},
        {"zero duration takes two steps", 0, {0.1f, 0.1f}, {0, 1}},
        {"a zero frame after the start stays at 0", 2, {1, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A null log keeps this probe silent, and each case gets a new node so earlier probes
        // cannot interfere.
        Probe* probe = Probe::create("p", c.duration, nullptr);
        run(probe, node());
        for (float frame : c.frames) {
            step(frame);
        }
        EXPECT_EQ(probe->progress, c.progress);
    }
    EXPECT_FLOAT_EQ(CCDelayTime::create(0)->getDuration(), FLT_EPSILON);
}

TEST_F(Composition, ASequenceNeverSkipsAHalf)
{
    struct Case {
        const char* what;
        std::function<CCFiniteTimeAction*()> make;
        std::vector<float> frames;
        Log expected;
    };
    const Case cases[] = {
        {"one long frame finishes both halves and both callbacks, in order",
         [this] {
             // The four actions nest as pairs, so one 10-second frame must finish a, fire first,
             // run b from start to end and fire second, all within a single update.
             return CCSequence::create(Probe::create("a", 1, &log), first(),
                                       Probe::create("b", 1, &log), second(), nullptr);
         },
         {0, 10},
         {"a.start", "a.update(0)", "a.update(1)", "a.stop", "first", "b.start", "b.update(1)",
          "b.stop", "second"}},
        {"two callbacks both run in the first update",
         [this] { return CCSequence::create(first(), second(), nullptr); },
         {0, 0.1f, 0.1f},
         {"first", "second"}},
        {"a move then a callback in the frame the move ends",
         [this] {
             // With 0.25-second frames the 0.5-second probe sees 0, 0.5 and 1, and the callback
             // fires in that third frame. The fourth frame finds nothing left to run.
             return CCSequence::createWithTwoActions(Probe::create("a", 0.5f, &log), first());
         },
         {0.25f, 0.25f, 0.25f, 0.25f},
         {"a.start", "a.update(0)", "a.update(0.5)", "a.update(1)", "a.stop", "first"}},
        {"a delay holds the callback back",
         [this] { return CCSequence::create(CCDelayTime::create(0.5f), first(), nullptr); },
         {0.25f, 0.25f, 0.25f},
         {"first"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is shared by every case, so it is emptied before each one.
        log.clear();
        CCNode* n = node();
        run(c.make(), n);
        for (float frame : c.frames) {
            step(frame);
        }
        EXPECT_EQ(log, c.expected);
        // Once the manager has dropped the finished sequence, only the fixture's own reference is
        // left.
        EXPECT_EQ(n->retainCount(), 1u) << "the sequence finished";
    }
}

TEST_F(Composition, ASequenceOfOneActionIsPairedWithAFiller)
{
    Probe* a = Probe::create("a", 2, &log);
    CCArray* one = CCArray::create();
    one->addObject(a);
    // Both forms of a one-action sequence are built from the same probe and keep its 2-second
    // duration, so whatever fills the second half adds no time.
    CCSequence* made[] = {CCSequence::create(a, nullptr), CCSequence::create(one)};
    for (CCSequence* sequence : made) {
        ASSERT_NE(sequence, nullptr);
        EXPECT_FLOAT_EQ(sequence->getDuration(), 2);
    }
    // A null first action, or an empty array, yields no action at all.
    EXPECT_EQ(CCSequence::create(static_cast<CCFiniteTimeAction*>(nullptr), nullptr), nullptr);
    EXPECT_EQ(CCSequence::create(CCArray::create()), nullptr);
    EXPECT_EQ(CCSpawn::create(CCArray::create()), nullptr);

    CCSequence* sequence = CCSequence::create(a, nullptr);
    run(sequence, node());
    // Steps of 0, 1 and 1 give elapsed times of 0, 1 and 2 out of 2 seconds, so the probe sees 0,
    // 0.5 and 1.
    step(0);
    step(1);
    step(1);
    EXPECT_EQ(a->progress, (std::vector<float>{0, 0.5f, 1}));
}

TEST_F(Composition, ASequenceGoingBackAcrossItsSplitRewindsTheSecondHalf)
{
    Probe* a = Probe::create("a", 1, &log);
    Probe* b = Probe::create("b", 1, &log);
    CCSequence* sequence = CCSequence::createWithTwoActions(a, b);
    // The sequence is driven by hand, without the manager, so update receives overall progress
    // directly. The split between the two 1-second halves lies at 0.5.
    sequence->startWithTarget(node());
    sequence->update(0.75f);
    // At 0.75, a has finished and b is at 0.5; the log keeps only what the backward jump records.
    log.clear();
    sequence->update(0.25f);
    // Going back to 0.25, b is set to 0 and stopped, then a is restarted and receives 0.25 / 0.5 =
    // 0.5.
    EXPECT_EQ(log, (Log{"b.update(0)", "b.stop", "a.start", "a.update(0.5)"}));
}

TEST_F(Composition, ALongerChainNestsToTheLeft)
{
    CCArray* actions = CCArray::create();
    for (const char* name : {"a", "b", "c"}) {
        actions->addObject(Probe::create(name, 1, &log));
    }
    // Three 1-second probes nest as ((a, b), c), so the outer split sits at 2 of 3 seconds.
    CCSequence* sequence = CCSequence::create(actions);
    EXPECT_FLOAT_EQ(sequence->getDuration(), 3);
    run(sequence, node());
    step(0);
    // At 1.5 seconds the overall progress is 0.5, which is 0.75 of the inner pair: a completes and
    // b reaches 0.5. The next 1.5 seconds complete b and run c from its start to its end in one
    // update.
    step(1.5f);
    step(1.5f);
    EXPECT_EQ(log,
              (Log{"a.start", "a.update(0)", "a.update(1)", "a.stop", "b.start", "b.update(0.5)",
                   "b.update(1)", "b.stop", "c.start", "c.update(1)", "c.stop"}));
}

TEST_F(Composition, ASpawnPadsItsShorterActionWithADelay)
{
    Probe* shortOne = Probe::create("short", 1, &log);
    Probe* longOne = Probe::create("long", 3, &log);
    CCSpawn* spawns[] = {CCSpawn::createWithTwoActions(shortOne, longOne),
                         CCSpawn::createWithTwoActions(longOne, shortOne)};
    for (CCSpawn* spawn : spawns) {
        EXPECT_FLOAT_EQ(spawn->getDuration(), 3);
    }
    run(spawns[0], node());
    // Elapsed times of 0, 0.75, 1.5 and 2.25 seconds are spawn progress 0, 0.25, 0.5 and 0.75,
    // which the long probe receives unchanged. The short probe reaches 1 at 1.5 seconds, is
    // stopped, and gets no later updates.
    for (int i = 0; i < 4; ++i) {
        step(0.75f);
    }
    expectProgress(longOne->progress, {0, 0.25f, 0.5f, 0.75f});
    // The short action ends at a third of the spawn, then its delay runs on.
    expectProgress(shortOne->progress, {0, 0.75f, 1});
    EXPECT_EQ(countOf(log, "short.stop"), 1u);
}

TEST_F(Composition, RepeatForeverCarriesTheExcessIntoTheNextRun)
{
    Probe* inner = Probe::create("a", 1, &log);
    CCNode* n = node();
    run(CCRepeatForever::create(inner), n);
    // Clearing the log drops the first start, so only the restart remains.
    log.clear();
    for (int i = 0; i < 4; ++i) {
        step(0.4f);
    }
    // Elapsed times are 0, 0.4, 0.8 and 1.2. The 1.2 frame ends the first run with 1, restarts the
    // probe with 0, and feeds it the 0.2 left over.
    expectProgress(inner->progress, {0, 0.4f, 0.8f, 1, 0, 0.2f});
    EXPECT_EQ(countOf(log, "a.start"), 1u) << "restarted once";
    EXPECT_EQ(countOf(log, "a.stop"), 0u) << "a repetition never stops its inner action";
    for (int i = 0; i < 100; ++i) {
        step(0.4f);
    }
    // After 100 more frames the manager still holds the node alongside the fixture.
    EXPECT_EQ(n->retainCount(), 2u) << "never done";
}

TEST_F(Composition, ReverseTimePlaysTheOtherActionBackwards)
{
    Probe* a = Probe::create("a", 1, &log);
    run(CCReverseTime::create(a), node());
    step(0);
    step(0.5f);
    step(0.5f);
    // The inner probe receives 1 minus the outer progress, so it starts at 1, ends at 0, and is
    // stopped once.
    EXPECT_EQ(a->progress, (std::vector<float>{1, 0.5f, 0}));
    EXPECT_EQ(countOf(log, "a.stop"), 1u);
}

TEST_F(Composition, ReversesPlayTheHalvesInTheOppositeOrder)
{
    CCNode* n = node();
    CCSequence* forwards = CCSequence::createWithTwoActions(CCMoveBy::create(1, CCPoint(10, 0)),
                                                            CCMoveBy::create(1, CCPoint(0, 20)));
    // Forwards moves 10 right and then 20 up. The reverse undoes the second move first, so after
    // one second only y has changed, to -20.
    run(forwards->reverse(), n);
    step(0);
    step(1);
    EXPECT_FLOAT_EQ(n->getPositionX(), 0);
    EXPECT_FLOAT_EQ(n->getPositionY(), -20);
    step(1);
    EXPECT_FLOAT_EQ(n->getPositionX(), -10);
    EXPECT_FLOAT_EQ(n->getPositionY(), -20);

    CCSpawn* spawn = CCSpawn::createWithTwoActions(CCDelayTime::create(1), CCDelayTime::create(2));
    // Reversing a spawn of a 1-second and a 2-second delay keeps the longer duration.
    EXPECT_FLOAT_EQ(static_cast<CCActionInterval*>(spawn->reverse())->getDuration(), 2);
    EXPECT_NE(dynamic_cast<ExtraAction*>(ExtraAction::create()->reverse()), nullptr);
}

TEST_F(Composition, CopiesAreDeepAndUnstarted)
{
    Probe* a = Probe::create("a", 1, &log);
    Probe* b = Probe::create("b", 1, &log);
    CCSequence* original = CCSequence::createWithTwoActions(a, b);
    original->setTag(7);
    run(original, node("N"));
    step(0);
    // Before copying, the original has finished a and left b at 0.5.
    step(1.5f);

    auto* copy = static_cast<CCSequence*>(original->copy()->autorelease());
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_FLOAT_EQ(copy->getDuration(), 2);
    // The copy keeps the tag and the duration but has no target until it is run.
    EXPECT_EQ(copy->getTarget(), nullptr);
    log.clear();
    CCNode* other = node("O");
    run(copy, other);
    step(0);
    // A zero step replays the original b at its current progress, while the copy starts its own
    // copy of a, which Probe::copyWithZone names a'.
    EXPECT_EQ(log, (Log{"b.update(0.5)", "a'.start", "a'.update(0)"}))
        << "the copy drives copies of the halves; the original goes on alone";

    CCRepeatForever* repeat = CCRepeatForever::create(Probe::create("r", 1, &log));
    auto* repeatCopy = static_cast<CCRepeatForever*>(repeat->copy()->autorelease());
    // The repeat's copy wraps its own copy of the inner probe.
    EXPECT_NE(repeatCopy->getInnerAction(), repeat->getInnerAction());
    auto* reverseCopy =
        static_cast<CCReverseTime*>(CCReverseTime::create(a)->copy()->autorelease());
    EXPECT_FLOAT_EQ(reverseCopy->getDuration(), 1);
}

TEST_F(Composition, ACallbackInsideASequenceGetsTheSequencesNode)
{
    CCNode* n = node();
    run(CCSequence::create(CCDelayTime::create(0.1f),
                           CCCallFuncN::create(callee, callfuncN_selector(Callee::withNode)),
                           nullptr),
        n);
    step(0);
    step(0.1f);
    // After the 0.1-second delay, the callback receives the node the whole sequence was run on.
    EXPECT_EQ(callee->nodes, (std::vector<CCNode*>{n}));
}

TEST_F(Composition, CallbackActionsCopyAndReverseWithTheirOwnReference)
{
    // Counts are compared with this starting value, because the fixture already holds the callee.
    unsigned int before = callee->retainCount();
    CCCallFunc* call = first();
    EXPECT_EQ(callee->retainCount(), before + 1);
    // This copy is not autoreleased, so its reference is released by hand and the callee count
    // drops back.
    auto* copy = static_cast<CCCallFunc*>(call->copy());
    EXPECT_EQ(callee->retainCount(), before + 2);
    copy->release();
    EXPECT_EQ(callee->retainCount(), before + 1);

    CCNode* n = node();
    run(call, n);
    run(call->reverse(), n);
    step();
    // One step fires both the callback and its reverse, and each logs first.
    EXPECT_EQ(log, (Log{"first", "first"})) << "the reverse is an independent copy";

    CCCallFuncN* withNode = CCCallFuncN::create(callee, callfuncN_selector(Callee::withNode));
    CCCallFuncN* nodeCopy = static_cast<CCCallFuncN*>(withNode->copy()->autorelease());
    log.clear();
    run(nodeCopy, n);
    step();
    EXPECT_EQ(log, (Log{"node"}));
    // The copy has the same class as the original.
    EXPECT_EQ(withNode->getClassTypeInfo(), nodeCopy->getClassTypeInfo());
}

TEST_F(Composition, ANullSelectorOrTargetCallsNothingAndStillFinishes)
{
    CCNode* n = node();
    // These three cases are a null selector, a null target with a selector, and a null target for
    // the node variant.
    run(CCCallFunc::create(callee, nullptr), n);
    run(CCCallFunc::create(nullptr, callfunc_selector(Callee::first)), n);
    run(CCCallFuncN::create(nullptr, callfuncN_selector(Callee::withNode)), n);
    step();
    EXPECT_TRUE(log.empty());
    // All three finished in one step, so the manager holds nothing on the node.
    EXPECT_EQ(n->retainCount(), 1u);
}

}  // namespace
