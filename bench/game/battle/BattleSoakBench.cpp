// The long soak: each of the six modes started as the game starts it and run for three simulated
// minutes with the battle's invariants checked after every frame, then torn down and checked for leaks.
// One iteration is one whole battle. Counters: ms per frame, the invariant problems (the bench fails on
// any), the most snakes and pickups seen, and the state hash (the same seed gives the same hash).
// BM_BattleSoakBackToBack plays the six modes in turn on one engine, round after round, and fails when a
// teardown after the first round leaves more standing than the first round's last one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/game/support/HeadlessGameEngine.h"
#include "framework/core/GameEntryBase.h"
#include "game/startup/GameStartup.h"
#include "runtime/appfw/setting/MemorySettingHelper.h"
#include "runtime/engine/time/Time.h"
#include "tests/game/battle/BattleSoak.h"
#include "tests/game/battle/BattleSoakRounds.h"

namespace qk::main {
namespace {

constexpr float kSoakSeconds = 180.0f;
constexpr std::uint64_t kSeed = 20261219;

// The real start-up scene on a headless engine for one iteration; gone, it leaves no process state,
// so that the next iteration starts from no services, as the first did.
struct SoakGame {
    std::unique_ptr<engine::Engine> engine = bench::CreateHeadlessGameEngine();
    std::unique_ptr<GameStartup> game =
        engine ? std::make_unique<GameStartup>(*engine, std::make_unique<appfw::MemorySettingHelper>()) : nullptr;

    // Null, with the bench skipped, when the engine can not start.
    static std::unique_ptr<SoakGame> Start(benchmark::State& state) {
        auto run = std::make_unique<SoakGame>();
        if (run->engine) return run;
        state.SkipWithError("no headless engine");
        return nullptr;
    }

    SoakGame() = default;
    SoakGame(const SoakGame&) = delete;
    SoakGame& operator=(const SoakGame&) = delete;
    ~SoakGame() {
        GameEntryBase::ResetProcessState();
        game.reset();
        engine.reset();
        engine::Time::Reset();
    }
};

void BM_BattleSoak(benchmark::State& state) {
    const auto mode = static_cast<GameMode>(state.range(0));
    double runMillis = 0.0, frames = 0.0, problems = 0.0, pickups = 0.0, snakes = 0.0, hash = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<SoakGame> run = SoakGame::Start(state);
        if (!run) return;
        testing::BattleSoak soak(*run->engine);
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
        run.reset();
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

// Rounds of the six modes, 30 simulated seconds each: three minutes a round.
constexpr int kRounds = 3;
constexpr float kBattleSeconds = 30.0f;

void BM_BattleSoakBackToBack(benchmark::State& state) {
    constexpr std::size_t modes = std::size(testing::kSoakModes);
    double grownCounts = 0.0, heapGrowth = 0.0, sceneObjects = 0.0, textures = 0.0, battles = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<SoakGame> run = SoakGame::Start(state);
        if (!run) return;
        testing::BattleSoak soak(*run->engine);
        const bool started = soak.ReachMain();
        state.ResumeTiming();
        testing::BattleRounds played;
        if (started)
            played = testing::PlayRounds(soak, *run->engine, testing::kSoakModes, kRounds, kBattleSeconds, kSeed);
        state.PauseTiming();
        const std::vector<std::string> grown = testing::GrowthAfterFirstRound(played, modes);
        battles = static_cast<double>(played.teardowns.size());
        grownCounts = static_cast<double>(grown.size());
        if (played.teardowns.size() > modes) {
            const testing::BattleLeakCounts& warm = played.teardowns[modes - 1];
            const testing::BattleLeakCounts& last = played.teardowns.back();
            heapGrowth = static_cast<double>(last.heapBytes) - static_cast<double>(warm.heapBytes);
            sceneObjects = static_cast<double>(last.sceneObjects);
            textures = static_cast<double>(last.textures);
        }
        std::string failure;
        if (!started) failure = "the main procedure was not reached";
        else if (!played.failures.empty()) failure = played.failures.front();
        else if (soak.ProblemCount() > 0) failure = "soak problems: " + soak.Problems().front();
        else if (!grown.empty()) failure = "growth between battles: " + grown.front();
        run.reset();
        state.ResumeTiming();
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            return;
        }
    }
    state.counters["battles"] = battles;
    state.counters["grown_counts"] = grownCounts;
    state.counters["heap_growth_bytes"] = heapGrowth;
    state.counters["scene_objects"] = sceneObjects;
    state.counters["textures"] = textures;
}

BENCHMARK(BM_BattleSoakBackToBack)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qk::main
