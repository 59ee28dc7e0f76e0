// Heap allocations of a steady start-up frame: the real start-up scene, headless on fixed steps with
// settings in memory, is run to its steady loading layer (main procedure, bar at 99%); then every
// iteration is one frame, and "allocs_per_frame" counts the heap allocations it made (the aim is 0).
// The iterations span minutes of game time, so the per-second online-time tick is counted too.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <typeinfo>

#include "bench/game/support/HeadlessGameEngine.h"
#include "bench/support/AllocationCounter.h"
#include "game/startup/GameStartup.h"
#include "runtime/appfw/base/TypeName.h"
#include "runtime/appfw/setting/MemorySettingHelper.h"
#include "runtime/engine/platform/Engine.h"
#include "runtime/engine/time/Time.h"

namespace qk::main {
namespace {

constexpr float kSteadyGameSeconds = 4.0f;  // the bar fills in 3 s
constexpr int kWarmUpFrames = 180;          // lets every per-second path grow its buffers once

bool InMain(GameStartup& game) {
    const appfw::ProcedureBase* current = game.Framework().Procedure().CurrentProcedure();
    return current && appfw::ReadableTypeName(typeid(*current)) == "qk::main::ProcedureMain";
}

void BM_SteadyStartupFrame(benchmark::State& state) {
    std::unique_ptr<engine::Engine> engine = bench::CreateHeadlessGameEngine();
    if (!engine) {
        state.SkipWithError("no headless engine");
        return;
    }
    {
        GameStartup game(*engine, std::make_unique<appfw::MemorySettingHelper>());
        // Asset loads run on a worker, so reaching the steady state is bounded by wall-clock time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!(InMain(game) && engine::Time::GetTime() >= kSteadyGameSeconds) &&
               std::chrono::steady_clock::now() < deadline)
            engine->Loop().Step(bench::kFixedStep);
        if (!InMain(game)) {
            state.SkipWithError("the start-up did not reach the main procedure");
            return;
        }
        for (int i = 0; i < kWarmUpFrames; ++i) engine->Loop().Step(bench::kFixedStep);

        const bench::AllocationCounter allocations;
        for (auto _ : state) engine->Loop().Step(bench::kFixedStep);
        allocations.Report(state, "allocs_per_frame");
    }
    engine.reset();
    engine::Time::Reset();
}
BENCHMARK(BM_SteadyStartupFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qk::main
