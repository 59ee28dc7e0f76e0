// Timer scheduler with 10,000 timers: one Tick when nothing is due, a steady state where repeating
// timers fire and re-arm every frame (with and without an owner to look up), progress callbacks on
// every timer, and start plus cancel. The far timers are due long after any run ends, and each bench
// reports the timers still running at its end, so that no iteration measures an emptied scheduler.
#include <benchmark/benchmark.h>

#include <vector>

#include "runtime/timer/TimerScheduler.h"

namespace timer {
namespace {

constexpr int kTimers = 10'000;
constexpr float kStep = 1.0f / 60.0f;
// A billion frames away: more iterations than any run makes.
constexpr float kFarSeconds = 1.0e9f * kStep;

void ReportRunning(benchmark::State& state, const TimerScheduler& timers) {
    state.counters["running_at_end"] = static_cast<double>(timers.RunningCount());
}

// 10,000 one-shot timers due in the far future: a frame's Tick finds nothing due.
void BM_TimerTickNothingDue(benchmark::State& state) {
    TimerScheduler timers;
    long fired = 0;
    for (int i = 0; i < kTimers; ++i) timers.Once(kFarSeconds + static_cast<float>(i), [&fired] { ++fired; });
    for (auto _ : state) timers.Tick(kStep, kStep);
    if (fired != 0) state.SkipWithError("a far timer fired");
    ReportRunning(state, timers);
}
BENCHMARK(BM_TimerTickNothingDue);

// 10,000 repeating timers with periods of 1 to 10 s: about 1,000 fire and re-arm per second of frames.
// Argument 1: each timer has an owner, looked up before every call.
void BM_TimerTickRepeating(benchmark::State& state) {
    TimerScheduler timers;
    const bool owned = state.range(0) != 0;
    std::vector<TimerOwnerToken> owners(owned ? kTimers : 0);
    long fired = 0;
    for (int i = 0; i < kTimers; ++i)
        timers.Repeat(1.0f + static_cast<float>(i % 10), RepeatForever, [&fired] { ++fired; }, TimerClock::Game,
                      owned ? TimerOwner(owners[static_cast<std::size_t>(i)]) : TimerOwner());
    for (auto _ : state) timers.Tick(kStep, kStep);
    state.counters["fired_per_tick"] = benchmark::Counter(static_cast<double>(fired), benchmark::Counter::kAvgIterations);
    ReportRunning(state, timers);
}
BENCHMARK(BM_TimerTickRepeating)->Arg(0)->Arg(1);

// 10,000 far timers that each report progress every frame.
void BM_TimerTickWithProgress(benchmark::State& state) {
    TimerScheduler timers;
    float sink = 0;
    for (int i = 0; i < kTimers; ++i)
        timers.Start({.Duration = kFarSeconds, .OnUpdate = [&sink](float elapsed) { sink += elapsed; }});
    for (auto _ : state) timers.Tick(kStep, kStep);
    benchmark::DoNotOptimize(sink);
    ReportRunning(state, timers);
}
BENCHMARK(BM_TimerTickWithProgress);

// Start and cancel one timer among 10,000 far ones (the power-up restart pattern).
void BM_TimerStartCancel(benchmark::State& state) {
    TimerScheduler timers;
    for (int i = 0; i < kTimers; ++i) timers.Once(kFarSeconds, [] {});
    int frame = 0;
    for (auto _ : state) {
        const TimerHandle handle = timers.Once(5.0f, [] {});
        timers.Cancel(handle);
        if (++frame % 64 == 0) timers.Tick(kStep, kStep);  // lets the stale heap entries be swept
    }
    ReportRunning(state, timers);
}
BENCHMARK(BM_TimerStartCancel);

}  // namespace
}  // namespace timer
