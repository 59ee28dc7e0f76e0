// Timer scheduler with 10,000 timers: one Tick when nothing is due, a steady state where repeating
// timers fire and re-arm every frame, progress callbacks on every timer, and start plus cancel.
#include <benchmark/benchmark.h>

#include "runtime/timer/TimerScheduler.h"

namespace timer {
namespace {

constexpr int kTimers = 10'000;
constexpr float kStep = 1.0f / 60.0f;

// 10,000 one-shot timers of 10 to 20 minutes: a frame's Tick finds nothing due.
void BM_TimerTickNothingDue(benchmark::State& state) {
    TimerScheduler timers;
    long fired = 0;
    for (int i = 0; i < kTimers; ++i) timers.Once(600.0f + static_cast<float>(i % 600), [&fired] { ++fired; });
    for (auto _ : state) timers.Tick(kStep, kStep);
    benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_TimerTickNothingDue);

// 10,000 repeating timers with periods of 1 to 10 s: about 1,000 fire and re-arm per second of frames.
void BM_TimerTickRepeating(benchmark::State& state) {
    TimerScheduler timers;
    long fired = 0;
    for (int i = 0; i < kTimers; ++i)
        timers.Repeat(1.0f + static_cast<float>(i % 10), RepeatForever, [&fired] { ++fired; });
    for (auto _ : state) timers.Tick(kStep, kStep);
    state.counters["fired_per_tick"] = benchmark::Counter(static_cast<double>(fired), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TimerTickRepeating);

// 10,000 timers that each report progress every frame.
void BM_TimerTickWithProgress(benchmark::State& state) {
    TimerScheduler timers;
    float sink = 0;
    for (int i = 0; i < kTimers; ++i)
        timers.Start({.Duration = 600.0f, .OnUpdate = [&sink](float elapsed) { sink += elapsed; }});
    for (auto _ : state) timers.Tick(kStep, kStep);
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_TimerTickWithProgress);

// Start and cancel one timer among 10,000 running ones (the power-up restart pattern).
void BM_TimerStartCancel(benchmark::State& state) {
    TimerScheduler timers;
    for (int i = 0; i < kTimers; ++i) timers.Once(600.0f, [] {});
    int frame = 0;
    for (auto _ : state) {
        const TimerHandle handle = timers.Once(5.0f, [] {});
        timers.Cancel(handle);
        if (++frame % 64 == 0) timers.Tick(kStep, kStep);  // lets the stale heap entries be swept
    }
}
BENCHMARK(BM_TimerStartCancel);

}  // namespace
}  // namespace timer
