// Cost of the texts the HUD and timers rewrite often: an offer countdown, a large-number pattern, and
// the same countdown appended into a reused buffer. The countdown is longer than std::string's
// small buffer, so a fresh string allocates; the counter shows what the reused buffer saves.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "runtime/appfw/text/TextFormat.h"

namespace {

constexpr const char* kCountdown = "Offer ends in {0:D2}:{1:D2}:{2:D2}";

void BM_FormatCountdown(benchmark::State& state) {
    int seconds = 0;
    const bench::AllocationCounter allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(appfw::Format(kCountdown, seconds / 3600, seconds / 60 % 60, seconds % 60));
        ++seconds;
    }
    allocations.Report(state);
}
BENCHMARK(BM_FormatCountdown);

void BM_AppendCountdownReusedBuffer(benchmark::State& state) {
    std::string text;
    int seconds = 0;
    const bench::AllocationCounter allocations;
    for (auto _ : state) {
        text.clear();
        const appfw::FormatArg args[] = {seconds / 3600, seconds / 60 % 60, seconds % 60};
        appfw::AppendFormat(text, kCountdown, args);
        benchmark::DoNotOptimize(text.data());
        ++seconds;
    }
    allocations.Report(state);
}
BENCHMARK(BM_AppendCountdownReusedBuffer);

void BM_FormatNumberPattern(benchmark::State& state) {
    float value = 1.2345f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(appfw::FormatNumber(value * 10.0f, "0.##"));
        value += 0.001f;
    }
}
BENCHMARK(BM_FormatNumberPattern);

}  // namespace
