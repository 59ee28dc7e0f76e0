// The scroll list's scroll step: the content moves by one line (or a stride of lines) and the frame's
// late update lets the scroll view's notice rebind the entering cells; a steady scroll allocates
// nothing. 1,000 entries in a view of ten lines, cells with an image and a UICell; once alone, once
// on a canvas whose UI pass redraws the moved cells.
#include <benchmark/benchmark.h>

#include <optional>

#include "bench/support/AllocationCounter.h"
#include "framework/ui/ScrollList.h"
#include "framework/ui/UICell.h"
#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/device/Screen.h"
#include "runtime/engine/render/NullRenderBackend.h"
#include "runtime/engine/ui/Canvas.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/UISystem.h"
#include "runtime/engine/ui/widgets/ScrollRect.h"

namespace qk {
namespace {

constexpr int kEntries = 1000;
constexpr float kLine = 48;  // cell height plus gap
constexpr float kDelta = 1.0f / 60.0f;

struct ListWorld {
    explicit ListWorld(bool onCanvas) {
        engine::Scene& scene = loop.ActiveScene();
        engine::Transform* parent = nullptr;
        if (onCanvas) {
            ui.emplace(loop, backend, screen);
            parent = &scene.CreateGameObject("Canvas").AddComponent<engine::Canvas>().transform();
        }
        engine::GameObject& view = scene.CreateGameObject("List", parent);
        view.AddComponent<engine::RectTransform>().SetSizeDelta({400, 480});
        scroll = &view.AddComponent<engine::ScrollRect>();
        scroll->SetHorizontal(false);
        scroll->SetInertia(false);
        engine::GameObject& contentObject = scene.CreateGameObject("Content", &view.transform());
        content = &contentObject.AddComponent<engine::RectTransform>();
        scroll->SetContent(content);
        engine::GameObject& cell = scene.CreateGameObject("Cell", &view.transform());
        cell.AddComponent<engine::RectTransform>().SetSizeDelta({400, 44});
        cell.AddComponent<engine::Image>();
        cell.AddComponent<UICell>();
        cell.SetActive(false);
        list = &view.AddComponent<ScrollList>();
        list->rowSpace = kLine - 44;
        list->item = cell;
        list->childCount = kEntries;
        list->onCellForRowAtIndexPath = [](int index, engine::Transform&, UICell* marker) {
            if (marker) marker->Idx = index;
        };
        loop.Step(kDelta);
    }

    // Moves the content `lines` further down, back to the top past the end, and runs one frame.
    void Scroll(int lines) {
        const float range = list->ContentSize().y - list->ViewPort().y;
        float y = content->AnchoredPosition().y + kLine * static_cast<float>(lines);
        if (y > range) y = 0;
        list->SetCutContentPosition({0, y});
        loop.Step(kDelta);
    }

    engine::FrameLoop loop;
    engine::Screen screen{800, 600};
    engine::NullRenderBackend backend{{800, 600}};
    std::optional<engine::UISystem> ui;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    ScrollList* list = nullptr;
};

// range(0): lines moved per step (1: the steady scroll; 7: a fling that rebinds most of the window);
// range(1): 1 on a canvas with its UI pass.
void BM_ScrollListStep(benchmark::State& state) {
    ListWorld world(state.range(1) != 0);
    const int lines = static_cast<int>(state.range(0));
    for (int i = 0; i < 2 * kEntries; ++i) world.Scroll(lines);  // warm: every cell has shown many indices
    bench::AllocationCounter allocations;
    for (auto _ : state) world.Scroll(lines);
    allocations.Report(state);
    state.counters["cells"] = static_cast<double>(world.content->transform().ChildCount());
}
BENCHMARK(BM_ScrollListStep)->ArgsProduct({{1, 7}, {0, 1}});

}  // namespace
}  // namespace qk
