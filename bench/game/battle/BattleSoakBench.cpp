// The long soak: each of the six modes started as the game starts it and run for three simulated
// minutes with the battle's invariants checked after every frame, then torn down and checked for leaks.
// One iteration is one whole battle. Counters: ms per frame, the invariant problems (the bench fails on
// any), the most snakes and pickups seen, and the state hash (the same seed gives the same hash).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "bench/game/support/HeadlessGameEngine.h"
#include "framework/core/GameEntryBase.h"
#include "game/startup/GameStartup.h"
#include "runtime/appfw/setting/MemorySettingHelper.h"
#include "runtime/engine/time/Time.h"
#include "tests/game/battle/BattleSoak.h"

namespace qk::main {
namespace {

constexpr float kSoakSeconds = 180.0f;
constexpr std::uint64_t kSeed = 20261219;

void BM_BattleSoak(benchmark::State& state) {
    const auto mode = static_cast<GameMode>(state.range(0));
    double runMillis = 0.0, frames = 0.0, problems = 0.0, pickups = 0.0, snakes = 0.0, hash = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<engine::Engine> engine = bench::CreateHeadlessGameEngine();
        if (!engine) {
            state.SkipWithError("no headless engine");
            return;
        }
        auto game = std::make_unique<GameStartup>(*engine, std::make_unique<appfw::MemorySettingHelper>());
        testing::BattleSoak soak(*engine);
        const bool started = soak.ReachMain() && soak.StartBattle(mode, kSeed);
        state.ResumeTiming();
        const auto runStart = std::chrono::steady_clock::now();
        if (started) soak.RunSeconds(kSoakSeconds);
        runMillis += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - runStart).count();
        state.PauseTiming();
        if (started) {
            hash = static_cast<double>(soak.Hash() & 0xffffffffu);
            soak.EndBattle();
        }
        frames += soak.BattleFrames();
        problems += soak.ProblemCount();
        pickups = soak.MostPickups();
        snakes = soak.MostSnakes();
        const bool failed = !started || soak.ProblemCount() > 0;
        const std::string first = soak.Problems().empty() ? std::string() : soak.Problems().front();
        GameEntryBase::ResetProcessState();  // the next battle starts from no services, as the first did
        game.reset();
        engine.reset();
        engine::Time::Reset();
        state.ResumeTiming();
        if (failed) {
            state.SkipWithError(("soak problems: " + first).c_str());
            return;
        }
    }
    state.counters["ms_per_frame"] = frames > 0.0 ? runMillis / frames : 0.0;
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    state.counters["problems"] = problems;
    state.counters["most_pickups"] = pickups;
    state.counters["most_snakes"] = snakes;
    state.counters["hash_low32"] = hash;
}

BENCHMARK(BM_BattleSoak)
    ->ArgName("mode")
    ->DenseRange(1, 6)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qk::main
