// A headless battle frame: the real start-up scene runs to the main procedure, a battle run shows N
// snakes (the player and N-1 AI snakes) started at a score that gives them about S body segments, and
// every iteration is one fixed-step frame once all have grown. Counters: ms per frame and per system
// (snakes' entity updates: head moves and body follow; the trigger pass with its eat callbacks; the
// late updates; the render pass), and the heap allocations of a steady frame (the aim is 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "app/snake/BattleRun.h"
#include "bench/game/battle/StageClock.h"
#include "bench/game/support/HeadlessGameEngine.h"
#include "bench/support/AllocationCounter.h"
#include "game/battle/BaseCharacterEntity.h"
#include "game/battle/GameService.h"
#include "game/startup/GameStartup.h"
#include "runtime/appfw/setting/MemorySettingHelper.h"
#include "runtime/engine/math/Random.h"
#include "runtime/engine/platform/Engine.h"
#include "runtime/engine/time/Time.h"

namespace qk::main {
namespace {

constexpr int kWarmUpFrames = 240;  // every per-frame path grows its buffers once
constexpr int kGrowFrameLimit = 60 * 180;  // snakes that have not grown in 3 game minutes are measured as they are

// The fewest body segments among the live snakes.
int ShortestBody() {
    int shortest = -1;
    for (const auto& [id, ref] : GameService::Instance().mSnakesEntity)
        if (const BaseCharacterEntity* snake = ref.Get())
            shortest = shortest < 0 ? snake->Body().Count() : std::min(shortest, snake->Body().Count());
    return shortest;
}

void BM_BattleFrame(benchmark::State& state) {
    const int snakes = static_cast<int>(state.range(0));
    const int segments = static_cast<int>(state.range(1));
    std::unique_ptr<engine::Engine> engine = bench::CreateHeadlessGameEngine();
    engine::Random::InitState(1);
    if (!engine) {
        state.SkipWithError("no headless engine");
        return;
    }
    {
        GameStartup game(*engine, std::make_unique<appfw::MemorySettingHelper>());
        auto& battle = game.Scene()->GetScene().CreateGameObject("BattleRun").AddComponent<snake::BattleRun>();
        battle.ModeName = "endless";
        battle.Seconds = 24 * 60 * 60;
        battle.AIShown = snakes - 1;
        battle.StartScore = snake::BattleRun::ScoreForSegments(segments);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!battle.IsRunning() && std::chrono::steady_clock::now() < deadline) engine->Loop().Step(bench::kFixedStep);
        if (!battle.IsRunning()) {
            state.SkipWithError("the battle did not start");
            return;
        }
        for (int i = 0; i < kGrowFrameLimit && ShortestBody() < segments; ++i) engine->Loop().Step(bench::kFixedStep);
        for (int i = 0; i < kWarmUpFrames; ++i) engine->Loop().Step(bench::kFixedStep);

        bench::StageClock stages(engine->Loop());
        const bench::AllocationCounter allocations;
        for (auto _ : state) engine->Loop().Step(bench::kFixedStep);
        allocations.Report(state, "allocs_per_frame");
        stages.Report(state);
        const snake::BattleSummary summary = battle.Summarise();
        state.counters["snakes_live"] = summary.snakes;
        state.counters["player_segments"] = summary.segments;
        state.counters["shortest_body"] = ShortestBody();
    }
    engine.reset();
    engine::Time::Reset();
}
BENCHMARK(BM_BattleFrame)
    ->ArgNames({"snakes", "segments"})
    ->ArgsProduct({{8, 32, 128}, {9, 50, 148}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qk::main
