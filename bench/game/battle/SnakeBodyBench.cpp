// The snake body's per-frame cost. BM_BodyFollow: the dense follow step alone over 8, 32 and 128 snakes
// of 9, 50 and 148 segments ("time_per_segment"; the mark is about 2 ns). BM_SteadySnakeFrame: whole
// frames of 32 computer snakes of 80 segments (head turn and move, follow, transforms, walk wave, the
// trigger pass) with "allocs_per_frame", the heap allocations of one steady frame (the aim is 0).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "framework/core/GameEntryBase.h"
#include "game/battle/AIEntity.h"
#include "game/battle/FakeAIData.h"
#include "game/battle/GameService.h"
#include "game/battle/PoolComponent.h"
#include "game/battle/SnakeBodyChain.h"
#include "game/battle/SnakeBodyEntity.h"
#include "game/data/entities/SnakeEntityData.h"
#include "game/startup/GameStartup.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/objectpool/ObjectPoolComponent.h"
#include "runtime/engine/assets/AssetFolder.h"
#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/assets/templates/ObjectTemplate.h"
#include "runtime/engine/assets/templates/TemplateInstantiator.h"
#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/physics/Physics2D.h"
#include "runtime/engine/render/NullRenderBackend.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "runtime/engine/time/Time.h"
#include "runtime/timer/TimerScheduler.h"

namespace qk::main {
namespace {

constexpr float kStep = 1.0f / 60.0f;

void BM_BodyFollow(benchmark::State& state) {
    const int snakes = static_cast<int>(state.range(0));
    const int segments = static_cast<int>(state.range(1));
    std::vector<SnakeBodyChain> bodies(static_cast<std::size_t>(snakes));
    std::vector<engine::Vector2> heads(static_cast<std::size_t>(snakes));
    for (int s = 0; s < snakes; ++s) {
        for (int i = 0; i < segments; ++i)
            bodies[s].Append({}, {static_cast<float>(s) * 500.0f, -21.6f * static_cast<float>(i + 1), 0.0f},
                             engine::Quaternion::Identity(), 0.0f);
        heads[s] = {static_cast<float>(s) * 500.0f, 0.0f};
    }
    // Every head circles at 6 u a frame: its velocity turns by a fixed small angle each frame, so the
    // rotations change every frame and the head's own step costs next to nothing.
    const float turnCos = std::cos(0.02f);
    const float turnSin = std::sin(0.02f);
    engine::Vector2 velocity{0.0f, 6.0f};
    for (auto _ : state) {
        velocity = {velocity.x * turnCos - velocity.y * turnSin, velocity.x * turnSin + velocity.y * turnCos};
        for (int s = 0; s < snakes; ++s) {
            heads[s] += velocity;
            bodies[s].Follow(heads[s].x, heads[s].y, 0.235f);
        }
        benchmark::DoNotOptimize(bodies.data());
        benchmark::ClobberMemory();
    }
    // Seconds per segment, printed with an SI prefix ("1.9n" is 1.9 ns).
    state.counters["time_per_segment"] = benchmark::Counter(
        static_cast<double>(snakes) * segments, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BodyFollow)->ArgsProduct({{8, 32, 128}, {9, 50, 148}});

// The battle's pieces without screens: timers, events, pools, trigger physics, the segment pool and snakes shown
// from the shipped snake template.
class SnakeFrameWorld {
public:
    bool Build(int snakes, int score) {
        engine::Time::Reset();
        engine::Time::SetFixedStep(kStep);
        GameEntryBase::Init();
        GameEntryBase::Timer = &m_Timer;
        GameEntryBase::ObjectPool = &m_Pools;
        GameEntryBase::Event = &m_Events;
        GameService::Instance().CanMove = true;
        m_Assets = std::make_unique<engine::AssetSystem>(std::make_unique<engine::AssetFolder>(SNAKE_BENCH_ASSET_DIR), &m_Renderer);
        GameStartup::RegisterComponents(m_Registry, *m_Assets);

        engine::GameObject& poolObject = m_Loop.ActiveScene().CreateGameObject("Pool");
        engine::GameObject& segment = m_Loop.ActiveScene().CreateGameObject("SnakeBodyTemplate");
        segment.SetActive(false);
        engine::GameObject& icon = m_Loop.ActiveScene().CreateGameObject("Icon");
        engine::GameObject& body = m_Loop.ActiveScene().CreateGameObject("Body");
        body.transform().SetParent(&segment.transform());
        icon.transform().SetParent(&body.transform());
        icon.AddComponent<engine::SpriteRenderer>();
        PoolComponent& pool = poolObject.AddComponent<PoolComponent>();
        pool.m_SnakeBodyTemplate = segment.AddComponent<SnakeBodyEntity>();
        pool.m_SnakeBodyInstanceRoot = m_Loop.ActiveScene().CreateGameObject("SnakeBodyRoot").transform();
        m_Loop.Step(kStep);

        const auto* snakeTemplate =
            m_Assets->LoadNow<engine::ObjectTemplate>("Assets/GameMain/QKResources/Entity/Snake/Snake.template");
        if (!snakeTemplate) return false;
        for (int s = 0; s < snakes; ++s) {
            engine::GameObject& object = engine::InstantiateTemplate(*snakeTemplate, m_Registry, m_Loop.ActiveScene());
            AIEntity& snake = object.AddComponent<AIEntity>();
            auto roster = std::make_shared<FakeAIData>();
            roster->Score = score;
            SnakeEntityDataNew* data = SnakeEntityDataNew::Create(-2 - s, 3001, roster);
            data->SetPosition({static_cast<float>(s % 8) * 1500.0f, static_cast<float>(s / 8) * 1500.0f, 0.0f});
            snake.OnInit(nullptr);
            snake.OnShow(data);
            m_Snakes.push_back(&snake);
        }
        return true;
    }
    void Frame() {
        m_Loop.Step(kStep);
        m_Timer.Tick(kStep, kStep);
        const float t = engine::Time::GetTime();
        for (std::size_t i = 0; i < m_Snakes.size(); ++i) {
            AIEntity& snake = *m_Snakes[i];
            snake.moveDirection = {std::cos(t * 0.7f + static_cast<float>(i)), std::sin(t * 0.7f + static_cast<float>(i))};
            snake.OnUpdate(kStep, kStep);
        }
    }
    ~SnakeFrameWorld() {
        for (AIEntity* snake : m_Snakes) snake->OnHide(true, nullptr);
        m_Pools.Shutdown();
        GameEntryBase::ResetProcessState();
        engine::Time::Reset();
    }

private:
    timer::TimerScheduler m_Timer;
    appfw::EventComponent m_Events;
    appfw::ObjectPoolComponent m_Pools;
    engine::NullRenderBackend m_Renderer;
    std::unique_ptr<engine::AssetSystem> m_Assets;
    engine::ComponentRegistry m_Registry;
    engine::FrameLoop m_Loop;
    engine::Physics2D m_Physics{m_Loop};
    std::vector<AIEntity*> m_Snakes;
};

void BM_SteadySnakeFrame(benchmark::State& state) {
    SnakeFrameWorld world;
    if (!world.Build(32, 1000)) {
        state.SkipWithError("no snake template in the asset folder");
        return;
    }
    for (int i = 0; i < 9 + 7 * 80; ++i) world.Frame();  // every snake grown to its 80 segments
    for (int i = 0; i < 120; ++i) world.Frame();
    const bench::AllocationCounter allocations;
    for (auto _ : state) world.Frame();
    allocations.Report(state, "allocs_per_frame");
}
BENCHMARK(BM_SteadySnakeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qk::main
