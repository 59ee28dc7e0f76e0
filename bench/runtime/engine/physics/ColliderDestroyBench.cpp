// Destroying many colliders at once, as a battle does when snakes die: a crowd of touching circles,
// a quarter of them destroyed in one frame. Times the end of that frame, where their contacts end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/physics/CircleCollider2D.h"
#include "runtime/engine/physics/Physics2D.h"

namespace engine::bench {
namespace {

constexpr int CrowdColumns = 100;
constexpr float CrowdSpacing = 1.0f;
constexpr float CrowdRadius = 0.75f;  // each circle touches its eight neighbours

void BM_DestroyColliders(benchmark::State& state) {
    const int crowd = int(state.range(0));
    const int destroyed = int(state.range(1));
    std::size_t endedPairs = 0;
    for (auto _ : state) {
        FrameLoop loop;
        Physics2D physics(loop);
        Scene& scene = loop.ActiveScene();
        std::vector<GameObject*> objects;
        for (int i = 0; i < crowd; ++i) {
            GameObject& object = scene.CreateGameObject("Segment");
            object.transform().SetLocalPosition(
                Vector2{float(i % CrowdColumns), float(i / CrowdColumns)} * CrowdSpacing);
            object.AddComponent<CircleCollider2D>().SetRadius(CrowdRadius);
            objects.push_back(&object);
        }
        physics.Simulate();
        const std::size_t before = physics.World().OverlapCount();
        const int stride = crowd / destroyed;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < destroyed; ++i) Destroy(objects[std::size_t(i * stride)]);
        scene.RunEndOfFrame();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        endedPairs = before - physics.World().OverlapCount();
    }
    state.counters["ended_pairs"] = double(endedPairs);
}

BENCHMARK(BM_DestroyColliders)
    ->ArgNames({"colliders", "destroyed"})
    ->Args({8000, 2000})
    ->Args({8000, 200})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine::bench
