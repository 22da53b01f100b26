/*
 * Tests CCScheduler through a fixture that owns one scheduler and the Target objects made for a
 * test. Each Target appends "name.kind" and its dt to a shared log on every update or timer call,
 * and may run a hook inside that call, which lets tests schedule and unschedule in the middle of a
 * tick. tick clears the log, updates the scheduler once and returns the names of the calls made.
 * TearDown releases the scheduler and expects each target back at one reference, so each test also
 * checks that the scheduler let go of what it retained.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/CCScheduler.h"

using engine::CCObject;
using engine::CCScheduler;
using engine::kCCPrioritySystem;
using engine::kCCRepeatForever;
using engine::SEL_SCHEDULE;

namespace {

// One logged call: the target's name joined to the kind of call, and the dt it was given.
struct Call {
    std::string what;
    float argument;
};

// A scheduled target that logs every update and timer call, and can run a hook inside it.
class Target : public CCObject {
public:
    Target(std::string name, std::vector<Call>* log) : m_name(std::move(name)), m_pLog(log) {}

    // Reached through scheduleUpdateForTarget entries; timerA to timerC are reached through the
    // selectors below.
    void update(float dt) override { record("update", dt, onUpdate); }
    void timerA(float dt) { record("A", dt, onTimerA); }
    void timerB(float dt) { record("B", dt, onTimerB); }
    void timerC(float dt) { record("C", dt, onTimerC); }

    std::function<void()> onUpdate;
    std::function<void()> onTimerA;
    std::function<void()> onTimerB;
    std::function<void()> onTimerC;

private:
    // The call is logged before the hook runs, so it still shows when the hook unschedules the
    // very thing that called it.
    void record(const char* what, float dt, const std::function<void()>& hook)
    {
        m_pLog->push_back({m_name + "." + what, dt});
        if (hook) {
            hook();
        }
    }

    std::string m_name;
    std::vector<Call>* m_pLog;
};

// One shared selector per timer method, so a later unscheduleSelector or rescheduling names the
// same selector as the first scheduleSelector.
const SEL_SCHEDULE kTimerA = schedule_selector(Target::timerA);
const SEL_SCHEDULE kTimerB = schedule_selector(Target::timerB);
const SEL_SCHEDULE kTimerC = schedule_selector(Target::timerC);

class SchedulerTest : public ::testing::Test {
protected:
    // The scheduler goes first so everything it retained is dropped; a target still above one
    // reference then means an entry or element outlived the scheduler.
    void TearDown() override
    {
        scheduler->release();
        for (Target* target : targets) {
            EXPECT_EQ(target->retainCount(), 1u) << "the scheduler kept a reference";
            target->release();
        }
    }

    // Each target starts with the one reference from new, which TearDown releases after its check.
    Target* make(const std::string& name)
    {
        targets.push_back(new Target(name, &log));
        return targets.back();
    }

    // Runs one tick and returns the calls it made.
    std::vector<std::string> tick(float dt)
    {
        // Only the calls of this one update are returned, whatever earlier ticks logged.
        log.clear();
        scheduler->update(dt);
        std::vector<std::string> calls;
        for (const Call& call : log) {
            calls.push_back(call.what);
        }
        return calls;
    }

    CCScheduler* scheduler = new CCScheduler();
    std::vector<Target*> targets;
    std::vector<Call> log;
};

using Calls = std::vector<std::string>;

// --- interval timers -----------------------------------------------------------------------

struct Firing {
    int tick;  // 1-based
    float argument;
};

// One interval-timer scenario: scheduleSelector gets interval, repeat and delay, the scheduler is
// updated once per entry of steps, and expected lists each firing's tick and dt. repeat counts
// firings after the first, so 2 gives three firings and 0 a one-shot; removedAtEnd says the timer
// should have removed itself by the last step.
struct TimerCase {
    const char* name;
    float interval;
    unsigned int repeat;
    float delay;
    std::vector<float> steps;
    std::vector<Firing> expected;
    bool removedAtEnd;
};

class TimerCaseTest : public SchedulerTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerCaseTest, FiresOnTheExpectedTicksWithTheAccumulatedTime)
{
    const TimerCase& c = GetParam();
    Target* target = make("t");
    // The six-argument form: selector, target, interval, repeat, delay, paused.
    scheduler->scheduleSelector(kTimerA, target, c.interval, c.repeat, c.delay, false);

    std::vector<Firing> fired;
    for (size_t i = 0; i < c.steps.size(); ++i) {
        log.clear();
        scheduler->update(c.steps[i]);
        for (const Call& call : log) {
            // Each call of this update is stamped with the 1-based tick it happened on.
            fired.push_back({static_cast<int>(i) + 1, call.argument});
        }
    }

    ASSERT_EQ(fired.size(), c.expected.size());
    for (size_t i = 0; i < fired.size(); ++i) {
        EXPECT_EQ(fired[i].tick, c.expected[i].tick) << "firing " << i;
        EXPECT_NEAR(fired[i].argument, c.expected[i].argument, 1e-5) << "firing " << i;
    }
    // The timer element holds the only extra reference; it goes with the last timer.
    EXPECT_EQ(target->retainCount(), c.removedAtEnd ? 1u : 2u);
}

// A timer's first tick only starts it and counts no time. With interval 1 and steps of 0.4, ticks
// 2 to 4 reach 1.2, which fires and resets to zero, so tick 7 fires with 1.2 again. A delay keeps
// its excess: delay 2 with steps of 0.75 fires at tick 4 with 2.25, keeps 0.25, fires at tick 5
// with 1.0, then at tick 7 with 1.5. With delay 0.3 and interval 0.5, ticks 2 to 4 sum to 0.55,
// leaving 0.25, and tick 5 adds 0.4 to fire with 0.65.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerCaseTest,
    ::testing::Values(
        TimerCase{"every_tick",
                  0,
                  kCCRepeatForever,
                  0,
                  {0.1f, 0.2f, 0.3f},
                  {{2, 0.2f}, {3, 0.3f}},
                  false},
        TimerCase{"interval_drops_the_excess",
                  1,
                  kCCRepeatForever,
                  0,
                  {0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f},
                  {{4, 1.2f}, {7, 1.2f}},
                  false},
        TimerCase{"one_shot", 0, 0, 0, {0.1f, 0.1f, 0.1f}, {{2, 0.1f}}, true},
        TimerCase{"repeat_two_fires_three_times",
                  0,
                  2,
                  0,
                  {0.1f, 0.1f, 0.1f, 0.1f, 0.1f},
                  {{2, 0.1f}, {3, 0.1f}, {4, 0.1f}},
                  true},
        TimerCase{"delay_keeps_its_excess",
                  1,
                  kCCRepeatForever,
                  2,
                  {0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 0.75f},
                  {{4, 2.25f}, {5, 1.0f}, {7, 1.5f}},
                  false},
        TimerCase{"delayed_one_shot", 3, 0, 1, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, {{3, 1.0f}}, true},
        TimerCase{"delay_then_repeat_over_uneven_steps",
                  0.5f,
                  1,
                  0.3f,
                  {0.1f, 0.2f, 0.05f, 0.3f, 0.4f, 0.2f, 0.1f},
                  {{4, 0.55f}, {5, 0.65f}},
                  true}),
    [](const ::testing::TestParamInfo<TimerCase>& info) { return info.param.name; });

TEST_F(SchedulerTest, SchedulingTheSameSelectorAgainOnlyChangesTheInterval)
{
    Target* target = make("t");
    scheduler->scheduleSelector(kTimerA, target, 1.0f, kCCRepeatForever, 0, false);
    tick(0.5f);
    tick(0.5f);
    EXPECT_TRUE(tick(0.4f).empty());
    // Repeat and delay of the second call are ignored; the elapsed 0.9 s stays.
    scheduler->scheduleSelector(kTimerA, target, 0.2f, 0, 5.0f, false);
    log.clear();
    scheduler->update(0.1f);
    // The dt is 1.0: 0.5 and 0.4 counted after the uncounted first tick, plus this 0.1, which
    // passes the new 0.2 interval at once.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NEAR(log[0].argument, 1.0f, 1e-5);
    EXPECT_EQ(tick(0.2f), Calls{"t.A"});
    EXPECT_EQ(tick(0.2f), Calls{"t.A"});
    // The repeat of 0 was ignored, so the timer is still there and its element holds the one extra
    // reference.
    EXPECT_EQ(target->retainCount(), 2u);
}

TEST_F(SchedulerTest, TimersRunTargetByTargetInOrderOfScheduling)
{
    Target* first = make("first");
    Target* second = make("second");
    scheduler->scheduleSelector(kTimerB, second, 0, false);
    scheduler->scheduleSelector(kTimerC, first, 0, false);
    scheduler->scheduleSelector(kTimerA, second, 0, false);
    scheduler->scheduleSelector(kTimerA, first, 0, false);
    // Interval-0 timers do not fire on the tick that starts them, so only the second tick shows
    // the order: targets by when their first timer was scheduled, and within a target the
    // selectors by when they were added.
    tick(0.1f);
    EXPECT_EQ(tick(0.1f), (Calls{"second.B", "second.A", "first.C", "first.A"}));
}

// --- per-frame updates ---------------------------------------------------------------------

TEST_F(SchedulerTest, UpdatesRunByPriorityWithEqualPrioritiesInOrderOfRegistration)
{
    // Lower priorities run first, kCCPrioritySystem below all the others here, and equal
    // priorities keep the order they were registered in.
    scheduler->scheduleUpdateForTarget(make("p5"), 5, false);
    scheduler->scheduleUpdateForTarget(make("m3a"), -3, false);
    scheduler->scheduleUpdateForTarget(make("z"), 0, false);
    scheduler->scheduleUpdateForTarget(make("m3b"), -3, false);
    scheduler->scheduleUpdateForTarget(make("p1"), 1, false);
    scheduler->scheduleUpdateForTarget(make("sys"), kCCPrioritySystem, false);
    scheduler->scheduleUpdateForTarget(make("z2"), 0, false);
    scheduler->scheduleSelector(kTimerA, make("timer"), 0, false);
    // The first tick is dropped so the timer, which only starts then, shows up; the timer runs
    // after all the updates.
    tick(0.1f);
    EXPECT_EQ(tick(0.1f), (Calls{"sys.update", "m3a.update", "m3b.update", "z.update", "z2.update",
                                 "p1.update", "p5.update", "timer.A"}));
}

TEST_F(SchedulerTest, UpdatesGetTheTickTimeTimesTheTimeScale)
{
    scheduler->scheduleUpdateForTarget(make("t"), 0, false);
    scheduler->setTimeScale(2.0f);
    // Updates are called on their first tick, unlike timers: 0.25 times the scale of 2 gives 0.5.
    tick(0.25f);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_FLOAT_EQ(log[0].argument, 0.5f);
}

TEST_F(SchedulerTest, RegisteringAnUpdateAgainKeepsPriorityAndPause)
{
    Target* target = make("t");
    scheduler->scheduleUpdateForTarget(make("a"), 1, false);
    scheduler->scheduleUpdateForTarget(target, 2, true);
    // This second registration changes neither priority 2 nor the paused state, so t stays paused
    // and, once resumed, runs after a's priority 1.
    scheduler->scheduleUpdateForTarget(target, -1, false);
    EXPECT_EQ(tick(0.1f), Calls{"a.update"});
    scheduler->resumeTarget(target);
    EXPECT_EQ(tick(0.1f), (Calls{"a.update", "t.update"}));
    // One update entry, one extra reference.
    EXPECT_EQ(target->retainCount(), 2u);
}

TEST_F(SchedulerTest, TargetUnschedulingItsOwnUpdateIsReleasedAfterTheTick)
{
    Target* self = make("self");
    Target* after = make("after");
    scheduler->scheduleUpdateForTarget(self, 0, false);
    scheduler->scheduleUpdateForTarget(after, 0, false);
    unsigned int countInside = 0;
    self->onUpdate = [this, self, &countInside] {
        scheduler->unscheduleUpdateForTarget(self);
        countInside = self->retainCount();
    };
    EXPECT_EQ(tick(0.1f), (Calls{"self.update", "after.update"}));
    // Inside its own update the entry still holds its reference; it is released only after the
    // walk, and after still runs in the same tick.
    EXPECT_EQ(countInside, 2u);
    EXPECT_EQ(self->retainCount(), 1u);
    EXPECT_EQ(tick(0.1f), Calls{"after.update"});
}

TEST_F(SchedulerTest, UnschedulingATargetNotYetReachedPreventsItsCall)
{
    Target* first = make("first");
    Target* later = make("later");
    scheduler->scheduleUpdateForTarget(first, -1, false);
    scheduler->scheduleUpdateForTarget(later, 3, false);
    first->onUpdate = [this, later] { scheduler->unscheduleUpdateForTarget(later); };
    EXPECT_EQ(tick(0.1f), Calls{"first.update"});
    // An entry not reached yet is removed, so its update is skipped, and its reference is gone by
    // the end of the tick.
    EXPECT_EQ(later->retainCount(), 1u);
}

TEST_F(SchedulerTest, UnscheduledAndRegisteredAgainInOneTickKeepsItsPlace)
{
    Target* first = make("first");
    Target* middle = make("middle");
    Target* last = make("last");
    scheduler->scheduleUpdateForTarget(first, 0, false);
    scheduler->scheduleUpdateForTarget(middle, 0, false);
    scheduler->scheduleUpdateForTarget(last, 0, false);
    first->onUpdate = [this, middle] {
        scheduler->unscheduleUpdateForTarget(middle);
        // The priority 7 of the re-registration is ignored: middle keeps its place between first
        // and last in this tick and the next.
        scheduler->scheduleUpdateForTarget(middle, 7, false);
    };
    EXPECT_EQ(tick(0.1f), (Calls{"first.update", "middle.update", "last.update"}));
    first->onUpdate = nullptr;
    EXPECT_EQ(tick(0.1f), (Calls{"first.update", "middle.update", "last.update"}));
}

TEST_F(SchedulerTest, TargetsRegisteredInsideATickRunOnlyWhenTheWalkHasNotPassedThem)
{
    Target* caller = make("caller");
    Target* behind = make("behind");
    Target* ahead = make("ahead");
    scheduler->scheduleUpdateForTarget(caller, 0, false);
    caller->onUpdate = [this, behind, ahead] {
        scheduler->scheduleUpdateForTarget(behind, -5, false);
        scheduler->scheduleUpdateForTarget(ahead, 5, false);
    };
    // behind's priority -5 sorts it before caller, a place the walk has already passed, so it
    // first runs on the next tick; ahead at 5 comes after caller and runs at once.
    EXPECT_EQ(tick(0.1f), (Calls{"caller.update", "ahead.update"}));
    caller->onUpdate = nullptr;
    EXPECT_EQ(tick(0.1f), (Calls{"behind.update", "caller.update", "ahead.update"}));
}

TEST_F(SchedulerTest, UpdateThatUnschedulesEverythingStopsTheRestOfTheTick)
{
    Target* killer = make("killer");
    Target* other = make("other");
    Target* timed = make("timed");
    scheduler->scheduleUpdateForTarget(killer, 0, false);
    scheduler->scheduleUpdateForTarget(other, 1, false);
    scheduler->scheduleSelector(kTimerA, timed, 0, false);
    // Starts the timer so that timed.A is due in the next tick.
    tick(0.1f);
    killer->onUpdate = [this] { scheduler->unscheduleAll(); };
    // other and the timer are not reached once everything is unscheduled, and by the end of the
    // tick each reference the scheduler held is gone.
    EXPECT_EQ(tick(0.1f), Calls{"killer.update"});
    for (Target* target : targets) {
        EXPECT_EQ(target->retainCount(), 1u);
    }
    EXPECT_TRUE(tick(0.1f).empty());
}

// --- unscheduling timers inside the tick --------------------------------------------------

class TimerSalvageTest : public SchedulerTest {
protected:
    // Three interval-0 timers on one target in the order A, B, C; the tick here starts them, so
    // each later tick calls all three.
    void SetUp() override
    {
        target = make("t");
        scheduler->scheduleSelector(kTimerA, target, 0, false);
        scheduler->scheduleSelector(kTimerB, target, 0, false);
        scheduler->scheduleSelector(kTimerC, target, 0, false);
        tick(0.1f);
    }

    Target* target = nullptr;
};

TEST_F(TimerSalvageTest, RunningTimerUnschedulingItselfSkipsNothing)
{
    target->onTimerA = [this] { scheduler->unscheduleSelector(kTimerA, target); };
    // A unschedules itself while running, yet B and C still run in that tick.
    EXPECT_EQ(tick(0.1f), (Calls{"t.A", "t.B", "t.C"}));
    EXPECT_EQ(tick(0.1f), (Calls{"t.B", "t.C"}));
}

TEST_F(TimerSalvageTest, UnschedulingAnEarlierTimerRunsNothingTwice)
{
    target->onTimerB = [this] { scheduler->unscheduleSelector(kTimerA, target); };
    EXPECT_EQ(tick(0.1f), (Calls{"t.A", "t.B", "t.C"}));
    // A already ran before B removed it; C still runs once and A is not run again.
    EXPECT_EQ(tick(0.1f), (Calls{"t.B", "t.C"}));
}

TEST_F(TimerSalvageTest, UnschedulingALaterTimerPreventsItsCall)
{
    target->onTimerA = [this] { scheduler->unscheduleSelector(kTimerC, target); };
    // C is removed before it is reached, so it is not called in that tick.
    EXPECT_EQ(tick(0.1f), (Calls{"t.A", "t.B"}));
}

TEST_F(TimerSalvageTest, UnschedulingAllOfTheRunningTargetDropsItsElementAfterTheLoop)
{
    unsigned int countInside = 0;
    target->onTimerA = [this, &countInside] {
        scheduler->unscheduleAllForTarget(target);
        countInside = target->retainCount();
    };
    EXPECT_EQ(tick(0.1f), Calls{"t.A"});
    // The target's timer element keeps its reference until the loop over its timers ends; B and C
    // are not called.
    EXPECT_EQ(countInside, 2u);
    EXPECT_EQ(target->retainCount(), 1u);
    EXPECT_TRUE(tick(0.1f).empty());
}

TEST_F(TimerSalvageTest, TargetEmptiedAndRefilledInItsOwnRunKeepsItsNewTimer)
{
    target->onTimerA = [this] {
        scheduler->unscheduleAllForTarget(target);
        scheduler->scheduleSelector(kTimerC, target, 0, false);
    };
    EXPECT_EQ(tick(0.1f), Calls{"t.A"});
    target->onTimerA = nullptr;
    // Two references: the target's element survived with the new C timer in it.
    EXPECT_EQ(target->retainCount(), 2u);
    tick(0.1f);  // starts the new timer
    EXPECT_EQ(tick(0.1f), Calls{"t.C"});
}

TEST_F(TimerSalvageTest, TimerAddedInsideTheTickIsOnlyStarted)
{
    Target* other = make("other");
    // Scheduling it again in the next tick only sets the same interval.
    target->onTimerA = [this, other] { scheduler->scheduleSelector(kTimerA, other, 0, false); };
    // other's timer is only started in the tick that adds it, so it first fires in the next tick,
    // after t's timers.
    EXPECT_EQ(tick(0.1f), (Calls{"t.A", "t.B", "t.C"}));
    EXPECT_EQ(tick(0.1f), (Calls{"t.A", "t.B", "t.C", "other.A"}));
}

TEST_F(TimerSalvageTest, OneShotThatFinishesAfterUnschedulingItselfStaysRemoved)
{
    Target* once = make("once");
    // repeat 0 makes a one-shot that ends itself after firing; the hook removes it first, inside
    // that same firing.
    scheduler->scheduleSelector(kTimerA, once, 0, 0, 0, false);
    once->onTimerA = [this, once] { scheduler->unscheduleSelector(kTimerA, once); };
    tick(0.1f);
    EXPECT_EQ(tick(0.1f), (Calls{"t.A", "t.B", "t.C", "once.A"}));
    // The hook's removal and the one-shot's own end together drop only one reference.
    EXPECT_EQ(once->retainCount(), 1u);
    EXPECT_EQ(tick(0.1f), (Calls{"t.A", "t.B", "t.C"}));
}

// --- pause and resume ----------------------------------------------------------------------

TEST_F(SchedulerTest, PauseStopsUpdatesAndTimersAndResumeKeepsTheirTime)
{
    Target* target = make("t");
    scheduler->scheduleSelector(kTimerA, target, 1.0f, false);
    scheduler->scheduleUpdateForTarget(target, 0, false);
    tick(0.5f);
    // The first tick starts the timer; after the second, 0.5 of its 1.0 has been counted.
    EXPECT_EQ(tick(0.5f), Calls{"t.update"});

    scheduler->pauseTarget(target);
    // The 5 seconds of a paused tick count toward nothing.
    EXPECT_TRUE(tick(5.0f).empty());
    scheduler->resumeTarget(target);

    log.clear();
    scheduler->update(0.5f);
    ASSERT_EQ(log.size(), 2u);
    // 0.5 before the pause plus 0.5 now reach 1.0; the update runs before the timer.
    EXPECT_EQ(log[1].what, "t.A");
    EXPECT_NEAR(log[1].argument, 1.0f, 1e-5);
}

TEST_F(SchedulerTest, TimersScheduledPausedWaitForResume)
{
    Target* target = make("t");
    scheduler->scheduleSelector(kTimerA, target, 0, true);
    // A later selector does not change the paused state of an existing element.
    scheduler->scheduleSelector(kTimerB, target, 0, false);
    // While paused the timers are not started, so after resume one tick starts them and only the
    // next fires both.
    EXPECT_TRUE(tick(0.1f).empty());
    EXPECT_TRUE(tick(0.1f).empty());
    scheduler->resumeTarget(target);
    tick(0.1f);
    EXPECT_EQ(tick(0.1f), (Calls{"t.A", "t.B"}));
}

TEST_F(SchedulerTest, UnknownAndNullTargetsAreIgnored)
{
    Target* stranger = make("stranger");
    scheduler->pauseTarget(stranger);
    scheduler->resumeTarget(stranger);
    scheduler->unscheduleSelector(kTimerA, stranger);
    scheduler->unscheduleSelector(nullptr, stranger);
    scheduler->unscheduleSelector(kTimerA, nullptr);
    scheduler->unscheduleUpdateForTarget(nullptr);
    scheduler->unscheduleAllForTarget(nullptr);
    scheduler->unscheduleAllForTarget(stranger);
    // None of these calls creates an entry that would retain stranger.
    EXPECT_EQ(stranger->retainCount(), 1u);
    EXPECT_TRUE(tick(0.1f).empty());
}

// --- retention and unschedule-all ------------------------------------------------------------

TEST_F(SchedulerTest, UpdateEntryAndTimerElementEachHoldOneReference)
{
    Target* target = make("t");
    scheduler->scheduleUpdateForTarget(target, 0, false);
    scheduler->scheduleSelector(kTimerA, target, 0, false);
    scheduler->scheduleSelector(kTimerB, target, 0, false);
    // One reference from make, one from the update entry and one shared by the target's two
    // timers.
    EXPECT_EQ(target->retainCount(), 3u);
    scheduler->unscheduleSelector(kTimerA, target);
    // B still uses the timer element, so removing A keeps its reference.
    EXPECT_EQ(target->retainCount(), 3u);
    scheduler->unscheduleSelector(kTimerB, target);
    EXPECT_EQ(target->retainCount(), 2u);
    scheduler->unscheduleUpdateForTarget(target);
    EXPECT_EQ(target->retainCount(), 1u);
}

TEST_F(SchedulerTest, DestroyingTheSchedulerReleasesEveryTarget)
{
    scheduler->scheduleUpdateForTarget(make("a"), -2, false);
    scheduler->scheduleUpdateForTarget(make("b"), 0, true);
    // A paused update and a delayed, repeating timer are among what the scheduler must release.
    scheduler->scheduleSelector(kTimerA, make("c"), 0.5f, 3, 1.0f, false);
    // TearDown releases the scheduler and checks that only the test's references remain.
}

struct MinPriorityCase {
    const char* name;
    int minPriority;
    Calls survivors;
};

class MinPriorityTest : public SchedulerTest,
                        public ::testing::WithParamInterface<MinPriorityCase> {};

TEST_P(MinPriorityTest, RemovesAllTimersAndUpdatesFromTheMinimumUp)
{
    scheduler->scheduleUpdateForTarget(make("sys"), kCCPrioritySystem, false);
    scheduler->scheduleUpdateForTarget(make("m10"), -10, false);
    scheduler->scheduleUpdateForTarget(make("m3"), -3, false);
    scheduler->scheduleUpdateForTarget(make("z"), 0, false);
    scheduler->scheduleUpdateForTarget(make("p1"), 1, false);
    scheduler->scheduleUpdateForTarget(make("p5"), 5, false);
    Target* timed = make("timed");
    scheduler->scheduleSelector(kTimerA, timed, 0, false);
    scheduler->scheduleSelector(kTimerB, timed, 0, false);
    tick(0.1f);

    // Removes every timer whatever the minimum, and each update whose priority is at or above it.
    scheduler->unscheduleAllWithMinPriority(GetParam().minPriority);
    EXPECT_EQ(timed->retainCount(), 1u);
    EXPECT_EQ(tick(0.1f), GetParam().survivors);
}

// kCCPrioritySystem sits below -10 here, so only the system minimum removes sys; a minimum of 6
// keeps all six updates yet still removes both timers.
INSTANTIATE_TEST_SUITE_P(
    Cases, MinPriorityTest,
    ::testing::Values(
        MinPriorityCase{"system_removes_everything", kCCPrioritySystem, {}},
        MinPriorityCase{"zero_keeps_the_negatives", 0, {"sys.update", "m10.update", "m3.update"}},
        MinPriorityCase{"minus_five", -5, {"sys.update", "m10.update"}},
        MinPriorityCase{"one_keeps_zero", 1, {"sys.update", "m10.update", "m3.update", "z.update"}},
        MinPriorityCase{
            "above_all",
            6,
            {"sys.update", "m10.update", "m3.update", "z.update", "p1.update", "p5.update"}}),
    [](const ::testing::TestParamInfo<MinPriorityCase>& info) { return info.param.name; });

}  // namespace
