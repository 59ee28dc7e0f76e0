// Reading an input script: lines in ascending and in descending frame order, so that the cost of
// putting the events in frame order shows (it grows as n log n, not n squared).
#include <benchmark/benchmark.h>

#include <string>

#include "runtime/engine/input/ScriptedInput.h"

namespace engine {
namespace {

std::string Script(int lines, bool descending) {
    std::string text;
    text.reserve(static_cast<std::size_t>(lines) * 28);
    for (int i = 0; i < lines; ++i) {
        const int frame = descending ? lines - i : i;
        text += "frame " + std::to_string(frame) + " move 0 640.5 360\n";
    }
    return text;
}

void BM_ScriptedInputParse(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const std::string text = Script(lines, state.range(1) != 0);
    for (auto _ : state) {
        ScriptedInput::ParseResult parsed = ScriptedInput::Parse(text, "bench.txt");
        benchmark::DoNotOptimize(parsed.Script.PendingCount());
    }
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_ScriptedInputParse)
    ->ArgNames({"lines", "descending"})
    ->ArgsProduct({{10'000, 80'000, 400'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
