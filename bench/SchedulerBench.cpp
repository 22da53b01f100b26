/*
 * Times one CCScheduler update over 20,000 targets. The first 10,000 are registered for per-frame
 * update with priorities spread over -3..3 by i % 7 - 3. The other 10,000 each hold an onTimer
 * selector, alternating between an interval of 0 and 0.5 s. All targets and the scheduler are
 * released after timing.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/CCScheduler.h"

using engine::CCObject;
using engine::CCScheduler;

namespace {

class BenchTarget : public CCObject {
public:
    void update(float dt) override { m_fTotal += dt; }
    void onTimer(float dt) { m_fTotal += dt; }

    float m_fTotal = 0;
};

const int kTargets = 10000;

// One tick with 10,000 per-frame targets and 10,000 interval timers on other targets.
void BM_SchedulerTick(benchmark::State& state)
{
    CCScheduler* scheduler = new CCScheduler();
    std::vector<BenchTarget*> targets;
    for (int i = 0; i < 2 * kTargets; ++i) {
        targets.push_back(new BenchTarget());
    }
    for (int i = 0; i < kTargets; ++i) {
        scheduler->scheduleUpdateForTarget(targets[i], i % 7 - 3, false);
        // Half fire on every tick, half accumulate towards a longer interval.
        float interval = (i % 2 == 0) ? 0.0f : 0.5f;
        scheduler->scheduleSelector(schedule_selector(BenchTarget::onTimer), targets[kTargets + i],
                                    interval, false);
    }
    scheduler->update(1.0f / 60);

    for (auto _ : state) {
        scheduler->update(1.0f / 60);
    }
    // Counts 20,000 items per tick, even though the 0.5 s timers fire only about once every 30
    // ticks (0.5 / (1/60)).
    state.SetItemsProcessed(state.iterations() * 2 * kTargets);

    scheduler->release();
    for (BenchTarget* target : targets) {
        target->release();
    }
}
BENCHMARK(BM_SchedulerTick)->Unit(benchmark::kMicrosecond);

}  // namespace
