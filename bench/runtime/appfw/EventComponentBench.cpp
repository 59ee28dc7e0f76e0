// Event component throughput: queued fire plus the next Update's dispatch, and immediate fire, with a
// few handlers per id and pooled records (the steady state allocates nothing).
#include <benchmark/benchmark.h>

#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/reference/ReferencePool.h"

namespace appfw {
namespace {

struct BenchEventArgs : GameEventArgs {
    int EventId = 0;
    int Value = 0;
    int Id() const override { return EventId; }
    void Clear() override { Value = 0; }
};

constexpr int kIds = 16;

void Subscribe(EventComponent& events, int handlersPerId, long& sink) {
    for (int id = 0; id < kIds; ++id)
        for (int h = 0; h < handlersPerId; ++h)
            events.Subscribe(id, [&sink](EventSender, const GameEventArgs& e) {
                sink += static_cast<const BenchEventArgs&>(e).Value;
            });
}

BenchEventArgs* Make(int i) {
    auto* e = ReferencePool::Acquire<BenchEventArgs>();
    e->EventId = i % kIds;
    e->Value = i;
    return e;
}

// One frame: `range(0)` queued events, then the Update that dispatches them.
void BM_EventFireQueuedAndDispatch(benchmark::State& state) {
    const int perFrame = static_cast<int>(state.range(0));
    EventComponent events;
    long sink = 0;
    Subscribe(events, static_cast<int>(state.range(1)), sink);
    ReferencePool::Add<BenchEventArgs>(perFrame);
    for (auto _ : state) {
        for (int i = 0; i < perFrame; ++i) events.Fire(nullptr, Make(i));
        events.Update();
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * perFrame);
}
BENCHMARK(BM_EventFireQueuedAndDispatch)->Args({1000, 1})->Args({1000, 4});

void BM_EventFireNow(benchmark::State& state) {
    EventComponent events;
    long sink = 0;
    Subscribe(events, static_cast<int>(state.range(0)), sink);
    int i = 0;
    for (auto _ : state) events.FireNow(nullptr, Make(i++));
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EventFireNow)->Arg(1)->Arg(4);

}  // namespace
}  // namespace appfw
