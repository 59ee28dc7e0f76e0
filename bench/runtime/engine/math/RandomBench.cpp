// Cost of the draws the battle makes per spawn and per AI decision, through the shared stream.
#include <benchmark/benchmark.h>

#include "runtime/engine/math/Random.h"

namespace {

void BM_RandomRangeInt(benchmark::State& state) {
    engine::RandomStream stream(1);
    for (auto _ : state) benchmark::DoNotOptimize(stream.Range(0, 1000));
}
BENCHMARK(BM_RandomRangeInt);

void BM_RandomInsideUnitCircle(benchmark::State& state) {
    engine::RandomStream stream(1);
    for (auto _ : state) benchmark::DoNotOptimize(stream.InsideUnitCircle());
}
BENCHMARK(BM_RandomInsideUnitCircle);

}  // namespace
