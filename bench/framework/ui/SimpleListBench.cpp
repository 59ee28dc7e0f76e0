// The simple recycled list scrolling through 1,000 entries: one scroll step re-binds the items that
// left the bound range (ns per step) and allocates nothing once the items exist (allocs_per_iter).
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "framework/ui/UIVertical.h"
#include "runtime/engine/scene/Scene.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/widgets/ScrollRect.h"

namespace {

engine::RectTransform& MakeUI(engine::Scene& scene, const char* name, engine::Transform* parent, engine::Vector2 size) {
    engine::RectTransform& rect = scene.CreateGameObject(name, parent).AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    return rect;
}

void BM_SimpleListScroll(benchmark::State& state) {
    engine::Scene scene;
    engine::RectTransform& root = MakeUI(scene, "List", nullptr, {100, 500});
    engine::RectTransform& viewport = MakeUI(scene, "Viewport", &root.transform(), {100, 500});
    engine::RectTransform& content = MakeUI(scene, "Content", &viewport.transform(), {100, 500});
    MakeUI(scene, "item", &viewport.transform(), {100, 100});
    root.gameObject().AddComponent<engine::ScrollRect>().SetContent(&content);
    qk::UIVertical& list = root.gameObject().AddComponent<qk::UIVertical>();
    list.Init(100, 100, 1, 5);
    int filled = 0;
    list.InitList(1000, [&filled](engine::Transform&, int) { ++filled; });
    // Steps of 37 units down to the end and back, so that every few steps lines change hands.
    float y = 0.0f;
    float step = 37.0f;
    const auto scroll = [&] {
        y += step;
        if (y > 99500.0f || y < 0.0f) step = -step;
        content.SetAnchoredPosition({0.0f, y});
        list.OnValueChange({0.0f, 0.0f});
    };
    for (int i = 0; i < 3000; ++i) scroll();  // every item object exists and every scratch list has grown
    const bench::AllocationCounter allocations;
    for (auto _ : state) {
        scroll();
        benchmark::DoNotOptimize(filled);
    }
    allocations.Report(state);
}
BENCHMARK(BM_SimpleListScroll);

}  // namespace
