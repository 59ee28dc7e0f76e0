// Cost of one tween tick with thousands of running tweens: plain float tweens into an array (the
// manager's own work) and local moves of scene transforms (what the game's screens run).
#include <benchmark/benchmark.h>

#include <vector>

#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/tween/TransformTweens.h"
#include "runtime/tween/TweenManager.h"

namespace tween {
namespace {

constexpr float kStep = 1.0f / 60.0f;

void BM_TweenTickFloats(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TweenManager manager(static_cast<std::size_t>(count));
    std::vector<float> values(count, 0.0f);
    for (int i = 0; i < count; ++i) {
        // Endless yoyo loops of staggered lengths keep every tween running at a different point.
        manager.To<float>([&values, i] { return values[i]; }, [&values, i](float v) { values[i] = v; }, 1.0f,
                          1.0f + static_cast<float>(i % 7) * 0.1f)
            .SetEase(static_cast<Ease>(i % kEaseCount))
            .SetLoops(kInfiniteLoops, LoopType::Yoyo);
    }
    for (auto _ : state) {
        manager.Tick(kStep, kStep);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenTickFloats)->Arg(5000);

void BM_TweenTickTransformMoves(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::FrameLoop loop;
    TweenManager manager(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        engine::Transform& t = loop.ActiveScene().CreateGameObject("Moving").transform();
        LocalMove(t, {static_cast<float>(i % 100), static_cast<float>(i / 100), 0.0f}, 2.0f)
            .SetLoops(kInfiniteLoops, LoopType::Yoyo);
    }
    for (auto _ : state) manager.Tick(kStep, kStep);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenTickTransformMoves)->Arg(5000);

}  // namespace
}  // namespace tween
