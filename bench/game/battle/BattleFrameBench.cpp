// A headless battle frame on the battle benches' scene (BattleBenchScene: N snakes of about S segments,
// all grown, none dying), every iteration one fixed-step frame. Counters: ms per frame and per system
// (snakes' entity updates: AI steering, head moves and body follow; the trigger pass with its eat
// callbacks; the late updates: camera and tile window; the render pass), and the heap allocations of a
// steady frame (the aim is 0).
#include <benchmark/benchmark.h>

#include "bench/game/battle/BattleBenchScene.h"
#include "bench/game/battle/StageClock.h"
#include "bench/support/AllocationCounter.h"
#include "runtime/engine/render/RenderWorld.h"

namespace qk::main {
namespace {

constexpr benchmark::IterationCount FramesMeasured = 1200;

void BM_BattleFrame(benchmark::State& state) {
    bench::BattleBenchScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (scene.Problem()) {
        state.SkipWithError(scene.Problem());
        return;
    }
    bench::StageClock stages(scene.Engine().Loop());
    const bench::AllocationCounter allocations;
    for (auto _ : state) scene.Step();
    allocations.Report(state, "allocs_per_frame");
    stages.Report(state);
    // The draw list as the last frame left it: listed renderers, those skipped with their unseen
    // snake body, and those built.
    const engine::RenderFrameStats& drawn = scene.Engine().Render().LastFrame();
    state.counters["renderers_listed"] = static_cast<double>(engine::RenderWorld::Renderers().size());
    state.counters["renderers_grouped"] = drawn.renderersGrouped;
    state.counters["renderers_built"] = drawn.renderersBuilt;
    const snake::BattleSummary summary = scene.Battle().Summarise();
    state.counters["snakes_live"] = summary.snakes;
    state.counters["player_segments"] = summary.segments;
    state.counters["shortest_body"] = snake::BattleRun::ShortestBody();
}
BENCHMARK(BM_BattleFrame)
    ->ArgNames({"snakes", "segments"})
    ->ArgsProduct({{8, 32, 128}, {9, 50, 148}})
    ->Args({256, 9})  // twice the crowd of 128x9: the cost should at most double
    // The same stretch of battle in every run (20 s of play): left to the minimum time, a faster build
    // would measure fewer or more frames, with other deaths and rebirths, and not compare.
    ->Iterations(FramesMeasured)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qk::main
