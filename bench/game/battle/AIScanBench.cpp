// Computer snakes in a running endless battle with 8 to 256 of them, of S body segments: the frame's
// snake updates (every AI snake's steering, move and body follow, and the player's) as the frames come,
// and the scans and food choice alone with every AI snake scanning at once (the worst frame of the scan
// intervals). Counters: ms per frame or per round of scans, heap allocations (the aim is 0), and what one
// scan finds.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/game/battle/BattleBenchScene.h"
#include "bench/game/battle/StageClock.h"
#include "bench/support/AllocationCounter.h"
#include "game/battle/AIEntity.h"
#include "game/battle/GameService.h"
#include "runtime/engine/render/Camera.h"

namespace qk::main {
namespace {

// Heap allocations made while the snakes' entity updates run (from the end of the timers' stage to the end
// of the framework update), apart from what eating, the trigger pass and the food top-up allocate.
class SnakeUpdateAllocations {
public:
    explicit SnakeUpdateAllocations(engine::FrameLoop& loop) : m_Loop(loop) {
        m_Start = loop.Stage(engine::FrameStage::Timers).Subscribe([this] { m_Before = bench::AllocationsSoFar(); });
        m_End = loop.Stage(engine::FrameStage::FrameworkUpdate).Subscribe([this] {
            m_Count += bench::AllocationsSoFar() - m_Before;
        });
    }
    ~SnakeUpdateAllocations() {
        m_Loop.Stage(engine::FrameStage::Timers).Unsubscribe(m_Start);
        m_Loop.Stage(engine::FrameStage::FrameworkUpdate).Unsubscribe(m_End);
    }
    SnakeUpdateAllocations(const SnakeUpdateAllocations&) = delete;
    SnakeUpdateAllocations& operator=(const SnakeUpdateAllocations&) = delete;
    void Report(benchmark::State& state) const {
        state.counters["snake_update_allocs_per_frame"] =
            benchmark::Counter(static_cast<double>(m_Count), benchmark::Counter::kAvgIterations);
    }

private:
    engine::FrameLoop& m_Loop;
    engine::SubscriptionToken m_Start = 0, m_End = 0;
    std::uint64_t m_Before = 0, m_Count = 0;
};

std::vector<AIEntity*> LiveAISnakes() {
    std::vector<AIEntity*> snakes;
    for (const auto& [id, ref] : GameService::Instance().mSnakesEntity)
        if (auto* snake = dynamic_cast<AIEntity*>(ref.Get()); snake && !snake->IsDead()) snakes.push_back(snake);
    return snakes;
}

void BM_AIFrame(benchmark::State& state) {
    bench::BattleBenchScene scene(static_cast<int>(state.range(0)) + 1, static_cast<int>(state.range(1)));
    if (scene.Problem()) {
        state.SkipWithError(scene.Problem());
        return;
    }
    bench::StageClock stages(scene.Engine().Loop());
    const SnakeUpdateAllocations updateAllocations(scene.Engine().Loop());
    const bench::AllocationCounter allocations;
    for (auto _ : state) scene.Step();
    allocations.Report(state, "allocs_per_frame");
    updateAllocations.Report(state);
    stages.Report(state);
    state.counters["ai_live"] = static_cast<double>(LiveAISnakes().size());
}

void BM_AIScanAndChoice(benchmark::State& state) {
    bench::BattleBenchScene scene(static_cast<int>(state.range(0)) + 1, static_cast<int>(state.range(1)));
    if (scene.Problem()) {
        state.SkipWithError(scene.Problem());
        return;
    }
    const std::vector<AIEntity*> snakes = LiveAISnakes();
    const engine::Camera* camera = engine::Camera::Main();
    const engine::Vector3 at = camera ? camera->transform().Position() : engine::Vector3{};
    const engine::Vector2 viewCentre{at.x, at.y};
    const bench::AllocationCounter allocations;
    for (auto _ : state) {
        for (AIEntity* snake : snakes) {
            snake->Scan();
            snake->ChooseFood(viewCentre);
        }
    }
    allocations.Report(state, "allocs_per_round");
    double enemies = 0.0;
    for (const AIEntity* snake : snakes) enemies += static_cast<double>(snake->Enemies().size());
    state.counters["ai_live"] = static_cast<double>(snakes.size());
    state.counters["enemies_per_scan"] = snakes.empty() ? 0.0 : enemies / static_cast<double>(snakes.size());
}

BENCHMARK(BM_AIFrame)
    ->ArgNames({"ai", "segments"})
    ->ArgsProduct({{8, 32, 128, 256}, {9, 148}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AIScanAndChoice)
    ->ArgNames({"ai", "segments"})
    ->ArgsProduct({{8, 32, 128, 256}, {9, 148}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qk::main
