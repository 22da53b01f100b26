// Delivery cost of the game's event queue: one update delivering a frame's events to the open
// screens and the current state. Each iteration is one update.
#include <benchmark/benchmark.h>

#include <vector>

#include "Classes/Game/EventHandler.h"

namespace {

class CountingSubscriber : public EventHandler {
public:
    int HandlerEvent(EventDefine const& event) override
    {
        total += event.nParam1;
        return 1;
    }

    long long total = 0;
};

void BM_EventDeliveryPerUpdate(benchmark::State& state)
{
    const int events = static_cast<int>(state.range(0));
    const int subscribers = static_cast<int>(state.range(1));
    EventManager manager;
    std::vector<CountingSubscriber> handlers(subscribers);
    for (CountingSubscriber& handler : handlers) {
        manager.AddPendingSubscription(&handler);
    }
    EventDefine event;
    event.index = EVENT_SYSTEM_TIP;
    event.strParam = "a short tip of a typical length";
    for (auto _ : state) {
        for (int i = 0; i < events; ++i) {
            event.nParam1 = i;
            manager.TransformEvent(event);
        }
        manager.Update(0);
    }
    benchmark::DoNotOptimize(handlers.front().total);
    state.SetItemsProcessed(state.iterations() * events * subscribers);
    state.counters["deliveries_per_update"] = events * subscribers;
}

}  // namespace

BENCHMARK(BM_EventDeliveryPerUpdate)->Args({100, 20})->Args({10, 5});
