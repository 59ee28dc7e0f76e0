// Cost of the texts the HUD and timers rewrite often: a countdown, a large-number pattern, and the
// same countdown appended into a reused buffer (no allocation once the buffer has grown).
#include <benchmark/benchmark.h>

#include "runtime/appfw/text/TextFormat.h"

namespace {

void BM_FormatCountdown(benchmark::State& state) {
    int seconds = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(appfw::Format("{0:D2}:{1:D2}", seconds / 60, seconds % 60));
        ++seconds;
    }
}
BENCHMARK(BM_FormatCountdown);

void BM_AppendCountdownReusedBuffer(benchmark::State& state) {
    std::string text;
    int seconds = 0;
    for (auto _ : state) {
        text.clear();
        const appfw::FormatArg args[] = {seconds / 60, seconds % 60};
        appfw::AppendFormat(text, "{0:D2}:{1:D2}", args);
        benchmark::DoNotOptimize(text.data());
        ++seconds;
    }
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
