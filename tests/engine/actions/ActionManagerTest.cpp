/*
 * Tests CCActionManager through the ActionTest fixture, whose node, run, step and drainPool calls
 * make nodes, run actions on them, advance the manager and empty the pool. Probe actions write
 * start, update with progress, stop and dead into the shared log and can run a hook inside their
 * update, so tests can add and remove actions in the middle of a step. The tests cover when
 * actions start and step, that removed actions die without stop, pausing per target, how the walk
 * copes with changes made during a step, and release of nodes and actions.
 */
#include <gtest/gtest.h>

#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionManager.h"
#include "tests/engine/actions/ActionTestSupport.h"

using action_test::ActionTest;
using action_test::Callee;
using action_test::countOf;
using action_test::Log;
using action_test::Probe;
using engine::CCAction;
using engine::CCCallFunc;
using engine::CCCallFuncN;
using engine::CCNode;
using engine::CCSequence;

namespace {

class ActionManager : public ActionTest {
protected:
    // A callback action on the fixture's callee that runs hook when it fires.
    CCCallFunc* callback(std::function<void()> hook)
    {
        // The hook lives on the one shared callee, so a second callback in the same test replaces
        // the first one's hook.
        callee->hook = [hook](CCNode*) { hook(); };
        return CCCallFunc::create(callee, callfunc_selector(Callee::first));
    }
};

TEST_F(ActionManager, StartsAtOnceStepsFromTheNextUpdateAndStopsAFinishedActionOnce)
{
    CCNode* n = node();
    Probe* probe = Probe::create("a", 0.05f, &log);
    run(probe, n);
    // Running starts the action at once; no time is counted until the first step.
    EXPECT_EQ(log, (Log{"a.start"}));
    EXPECT_EQ(probe->getTarget(), n);

    for (int i = 0; i < 6; ++i) {
        step(0.02f);
    }
    // Draining lets the finished action die, so a.dead is logged; the last two steps log nothing
    // since the entry is gone.
    drainPool();
    // The first step counts no time; then 0.02, 0.04, 0.06 >= 0.05 finishes it.
    EXPECT_EQ(log, (Log{"a.start", "a.update(0)", "a.update(0.4)", "a.update(0.8)", "a.update(1)",
                        "a.stop", "a.dead"}));
    EXPECT_EQ(n->retainCount(), 1u) << "the finished entry let go of the node";
}

TEST_F(ActionManager, RemovedActionsAreReleasedWithoutStop)
{
    struct Case {
        const char* how;
        std::function<void(engine::CCActionManager*, CCAction*, CCNode*)> remove;
    };
    const Case cases[] = {
        {"removeAction", [](auto* m, CCAction* a, CCNode*) { m->removeAction(a); }},
        {"removeAllActionsFromTarget",
         [](auto* m, CCAction*, CCNode* n) { m->removeAllActionsFromTarget(n); }},
        {"removeAllActions", [](auto* m, CCAction*, CCNode*) { m->removeAllActions(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        log.clear();
        CCNode* n = node();
        Probe* probe = Probe::create("a", 1, &log);
        run(probe, n);
        step();
        // Each route releases the action without calling stop; once the pool drains it dies and
        // the node is back to the test's one reference.
        c.remove(manager, probe, n);
        drainPool();
        EXPECT_EQ(log, (Log{"a.start", "a.update(0)", "a.dead"}));
        EXPECT_EQ(n->retainCount(), 1u);
    }
}

TEST_F(ActionManager, RemovalsOfUnknownThingsDoNothing)
{
    CCNode* n = node();
    CCNode* other = node("O");
    Probe* running = Probe::create("a", 1, &log);
    run(running, n);
    Probe* stranger = Probe::create("s", 1, &log);
    // stranger is started by hand and never added, so the manager does not know it.
    stranger->startWithTarget(n);

    manager->removeAction(nullptr);
    manager->removeAction(stranger);
    manager->removeAllActionsFromTarget(nullptr);
    manager->removeAllActionsFromTarget(other);
    manager->pauseTarget(other);
    manager->resumeTarget(other);
    step();

    // running was stepped once with progress 0, so none of the removals touched it.
    EXPECT_EQ(running->progress, (std::vector<float>{0}));
    EXPECT_EQ(other->retainCount(), 1u) << "pausing a target without actions makes no entry";
}

TEST_F(ActionManager, PausedTargetsKeepTheirActionsStartedButUnstepped)
{
    CCNode* paused = node("P");
    CCNode* active = node("A");
    Probe* p = Probe::create("p", 1, &log);
    Probe* a = Probe::create("a", 1, &log);
    // The third argument pauses the node's new entry; p is started but not stepped.
    run(p, paused, true);
    run(a, active);
    step(0.1f);
    step(0.1f);
    EXPECT_TRUE(p->progress.empty());
    EXPECT_EQ(a->progress.size(), 2u);

    // An existing entry keeps its paused state whatever the argument says.
    Probe* late = Probe::create("late", 1, &log);
    run(late, paused, false);
    step(0.1f);
    EXPECT_TRUE(late->progress.empty());

    manager->resumeTarget(paused);
    step(0.1f);
    // A resumed action's first step still reports progress 0.
    EXPECT_EQ(p->progress, (std::vector<float>{0}));
    EXPECT_EQ(late->progress, (std::vector<float>{0}));

    manager->pauseTarget(active);
    step(0.1f);
    // a's two later steps counted before the pause; the step after pausing adds none.
    EXPECT_EQ(a->progress.size(), 4u);
}

TEST_F(ActionManager, ANewEntryDecidesItsPausedStateAfresh)
{
    CCNode* n = node();
    run(Probe::create("a", 0, &log), n, true);
    // Removing the last action deletes the entry, so the next run makes a new one that takes its
    // own paused argument.
    manager->removeAllActionsFromTarget(n);
    Probe* b = Probe::create("b", 1, &log);
    run(b, n, false);
    step();
    EXPECT_EQ(b->progress, (std::vector<float>{0}));
}

TEST_F(ActionManager, RemovingAnEarlierActionDuringAStepSkipsNoLaterAction)
{
    CCNode* n = node();
    Probe* first = Probe::create("a0", 1, &log);
    Probe* second = Probe::create("a1", 1, &log);
    Probe* third = Probe::create("a2", 1, &log);
    run(first, n);
    run(second, n);
    run(third, n);
    // Removing first while second runs shifts third into an earlier slot, yet third is still
    // stepped once.
    second->onUpdate = [&] { manager->removeAction(first); };
    step();
    EXPECT_EQ(first->progress.size(), 1u);
    EXPECT_EQ(second->progress.size(), 1u);
    EXPECT_EQ(third->progress.size(), 1u) << "the action that moved down was stepped";
    second->onUpdate = nullptr;
    step();
    EXPECT_EQ(second->progress.size(), 2u);
    EXPECT_EQ(third->progress.size(), 2u);
}

TEST_F(ActionManager, RemovingTheFirstActionFromItselfWrapsTheIndexBackToTheNext)
{
    CCNode* n = node();
    Probe* first = Probe::create("a0", 1, &log);
    Probe* second = Probe::create("a1", 1, &log);
    run(first, n);
    run(second, n);
    first->onUpdate = [&] { manager->removeAction(first); };
    // Only the manager holds the actions now: the removed one must outlive its own step.
    drainPool();
    step();
    EXPECT_EQ(second->progress.size(), 1u);
    // The removed action gets no stop; it dies once, after its step.
    EXPECT_EQ(countOf(log, "a0.stop"), 0u);
    EXPECT_EQ(countOf(log, "a0.dead"), 1u);
}

TEST_F(ActionManager, ActionsAddedDuringAnUpdateLaterInTheOrderRunInThatUpdate)
{
    CCNode* a = node("A");
    CCNode* b = node("B");
    Probe* onA = Probe::create("a", 1, &log);
    Probe* onB = Probe::create("b", 1, &log);
    run(onA, a);
    run(onB, b);
    Probe* laterOnA = Probe::create("a+", 1, &log);
    Probe* laterOnB = Probe::create("b+", 1, &log);
    Probe* onNew = Probe::create("c", 1, &log);
    CCNode* fresh = node("C");
    bool added = false;
    onA->onUpdate = [&] {
        // The guard keeps the hook from adding the same actions again on later updates.
        if (added) {
            return;
        }
        added = true;
        run(laterOnA, a);
        run(laterOnB, b);
        run(onNew, fresh);
    };
    // All three additions are stepped in the same step: a later slot on A, B's entry further on,
    // and a new entry for C.
    step();
    EXPECT_EQ(laterOnA->progress.size(), 1u) << "same target, later index";
    EXPECT_EQ(laterOnB->progress.size(), 1u) << "target later in the creation order";
    EXPECT_EQ(onNew->progress.size(), 1u) << "entry created during the update";
}

TEST_F(ActionManager, AnActionThatStopsItsOwnNodeKeepsItselfAndTheNodeAliveUntilTheTurnEnds)
{
    CCNode* n = node();
    Probe* self = Probe::create("self", 0, &log);
    Probe* after = Probe::create("after", 1, &log);
    self->onUpdate = [&] {
        manager->removeAllActionsFromTarget(n);
        log.push_back("callback done");
    };
    run(self, n);
    run(after, n);
    // From here on only the manager keeps the node and the actions.
    nodes.clear();
    n->release();
    drainPool();
    log.clear();

    // self has duration 0; after is released as the removal happens, self only after its own step
    // and the node at the end of its turn, and no stop is logged.
    step();
    EXPECT_EQ(log, (Log{"self.update(0)", "after.dead", "callback done", "self.dead", "N.dead"}))
        << "the stepped action died after its step, the node at the end of its turn";
}

TEST_F(ActionManager, ACallbackThatRemovesAnotherTargetDeletesItsEntryAtOnce)
{
    CCNode* a = node("A");
    CCNode* b = node("B");
    CCNode* c = node("C");
    Probe* onB = Probe::create("b", 1, &log);
    Probe* onC = Probe::create("c", 1, &log);
    run(callback([&] { manager->removeAllActionsFromTarget(b); }), a);
    run(onB, b);
    run(onC, c);
    // B's entry is deleted while A's callback runs.
    step();
    EXPECT_TRUE(onB->progress.empty());
    EXPECT_EQ(onC->progress.size(), 1u) << "the walk went on past the deleted entry";
    EXPECT_EQ(b->retainCount(), 1u);
}

TEST_F(ActionManager, AnEntryEmptiedAndRefilledInItsTurnSurvives)
{
    CCNode* n = node();
    Probe* refill = Probe::create("refill", 1, &log);
    run(callback([&] {
            manager->removeAllActionsFromTarget(n);
            run(refill, n);
        }),
        n);
    step();
    step();
    EXPECT_EQ(refill->progress.size(), 1u) << "not stepped past the removal's position at once";
    // Two references: the test's and the refilled entry's.
    EXPECT_EQ(n->retainCount(), 2u);
    step();
    EXPECT_EQ(refill->progress.size(), 2u);
}

TEST_F(ActionManager, RemoveAllActionsDuringAnUpdateEndsItAfterTheCurrentTurn)
{
    CCNode* a = node("A");
    CCNode* b = node("B");
    Probe* onA = Probe::create("a", 1, &log);
    Probe* onB = Probe::create("b", 1, &log);
    run(callback([&] { manager->removeAllActions(); }), a);
    run(onA, a);
    run(onB, b);
    step();
    drainPool();
    // Neither probe gets even its first update, and both nodes are released.
    EXPECT_EQ(countOf(log, "a.update(0)"), 0u);
    EXPECT_EQ(countOf(log, "b.update(0)"), 0u);
    EXPECT_EQ(a->retainCount(), 1u);
    EXPECT_EQ(b->retainCount(), 1u);
}

TEST_F(ActionManager, ACallbackSeesTheNodeThatRunsIt)
{
    CCNode* n = node();
    run(CCCallFuncN::create(callee, callfuncN_selector(Callee::withNode)), n);
    step();
    // CCCallFuncN hands its callback the node running it.
    EXPECT_EQ(callee->nodes, (std::vector<CCNode*>{n}));
    EXPECT_EQ(log, (Log{"node"}));
}

TEST_F(ActionManager, ACallbackStoppedBeforeItsFirstUpdateNeverRuns)
{
    CCNode* n = node();
    CCCallFunc* call = CCCallFunc::create(callee, callfunc_selector(Callee::first));
    run(call, n);
    // Removed before the first step, the callback never fires.
    manager->removeAction(call);
    step();
    EXPECT_TRUE(log.empty());
}

TEST_F(ActionManager, DestroyingTheManagerReleasesEveryActionAndTarget)
{
    CCNode* a = node("A");
    CCNode* b = node("B");
    run(Probe::create("a", 1, &log), a);
    run(Probe::create("b", 1, &log), b);
    drainPool();
    log.clear();
    manager->release();
    // A fresh manager keeps the fixture working after this one is destroyed; a dies before b.
    manager = new engine::CCActionManager();
    EXPECT_EQ(log, (Log{"a.dead", "b.dead"}));
    EXPECT_EQ(a->retainCount(), 1u);
    EXPECT_EQ(b->retainCount(), 1u);
}

TEST_F(ActionManager, GrowsAnEntryBeyondItsFirstFourSlots)
{
    CCNode* n = node();
    std::vector<Probe*> probes;
    for (int i = 0; i < 9; ++i) {
        probes.push_back(Probe::create("p" + std::to_string(i), 1, &log));
        // Nine actions on one node make the entry grow past its first four slots; each must be
        // stepped once.
        run(probes.back(), n);
    }
    step();
    for (Probe* probe : probes) {
        EXPECT_EQ(probe->progress.size(), 1u);
    }
}

TEST_F(ActionManager, AddingOneActionTwiceIsCaughtInDebugBuilds)
{
    CCNode* n = node();
    Probe* probe = Probe::create("a", 1, &log);
    run(probe, n);
    // In debug builds adding the same action twice must end the process with a message matching
    // "added twice"; in other builds EXPECT_DEBUG_DEATH just runs the call.
    EXPECT_DEBUG_DEATH(run(probe, n), "added twice");
}

}  // namespace
