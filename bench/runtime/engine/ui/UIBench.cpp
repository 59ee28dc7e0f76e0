// UI pass cost per frame for a form of 500 images in a grid: a full rebuild (layout and every mesh)
// plus batching and drawing into the null backend, and the steady frame that only walks and batches.
#include <benchmark/benchmark.h>

#include <vector>

#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/render/NullRenderBackend.h"
#include "runtime/engine/ui/Canvas.h"
#include "runtime/engine/ui/CanvasScaler.h"
#include "runtime/engine/ui/GridLayoutGroup.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/LayoutRebuilder.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/UISystem.h"

namespace engine {
namespace {

// A form: a stretched panel with a grid of sliced icons on two textures, in runs of 20.
struct Form {
    // Builds the scene tree under one canvas, with the grid panel as parent of every icon. Screen
    // and reference resolution are both 1280 by 720, so the scaler has no size difference to make
    // up for.
    explicit Form(int images) {
        GameObject& root = loop.ActiveScene().CreateGameObject("Form");
        root.AddComponent<Canvas>();
        CanvasScaler& scaler = root.AddComponent<CanvasScaler>();
        scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler.SetReferenceResolution({1280, 720});
        GameObject& panel = loop.ActiveScene().CreateGameObject("Panel", &root.transform());
        grid = &panel.AddComponent<GridLayoutGroup>();
        // Anchors at opposite corners with a zero size delta make the panel as large as its
        // parent.
        grid->rectTransform().SetAnchors({0, 0}, {1, 1});
        grid->rectTransform().SetSizeDelta({0, 0});
        grid->SetCellSize({40, 40});
        grid->SetSpacing({4, 4});
        const std::vector<std::uint8_t> pixels(32 * 32 * 4, 255);
        Sprite sprites[2];
        for (Sprite& sprite : sprites) {
            sprite.texture = backend.CreateTexture({32, 32}, pixels);
            sprite.textureSize = {32, 32};
            sprite.rect = {0, 0, 32, 32};
            sprite.border = {8, 8, 8, 8};
        }
        for (int i = 0; i < images; ++i) {
            GameObject& icon = loop.ActiveScene().CreateGameObject("Icon", &panel.transform());
            Image& image = icon.AddComponent<Image>();
            // Images 0 to 19 take the first sprite, 20 to 39 the second, 40 to 59 the first again.
            // With 500 images that is 25 runs, so the texture changes 24 times along the list.
            image.SetSprite(sprites[(i / 20) % 2]);
            image.SetType(Image::Type::Sliced);
            this->images.push_back(&image);
        }
        // Runs the first layout and mesh build here, before a bench enters its timed loop;
        // otherwise the first steady iteration would pay for them.
        ui.Update();
    }

    // The order of these members matters: ui is constructed from the loop, backend and screen, so
    // it must come after them, and it is destroyed before them.
    FrameLoop loop;
    Screen screen{1280, 720};
    NullRenderBackend backend{{1280, 720}};
    UISystem ui{loop, backend, screen};
    GridLayoutGroup* grid = nullptr;
    std::vector<Image*> images;
};

void BM_UIFormRebuildAndBatch(benchmark::State& state) {
    Form form(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Both marks have to be renewed in each iteration, because the Update below uses them up.
        // Marking the images too requests their meshes whether or not the new layout moves them.
        LayoutRebuilder::MarkLayoutForRebuild(form.grid->rectTransform());
        for (Image* image : form.images) image->SetVerticesDirty();
        form.ui.Update();
        form.ui.Draw();
    }
    state.counters["draws"] = form.ui.Stats().drawCalls;
    // Counts images rather than frames: 1,000 iterations with 500 images give 500,000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UIFormRebuildAndBatch)->Arg(500);

void BM_UIFormSteadyBatch(benchmark::State& state) {
    Form form(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        form.ui.Update();
        form.ui.Draw();
    }
    state.counters["draws"] = form.ui.Stats().drawCalls;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UIFormSteadyBatch)->Arg(500);

}  // namespace
}  // namespace engine
