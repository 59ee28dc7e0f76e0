// Render queue cost per frame: submitting, sorting and batching a battle-sized set of quads into the
// null backend, so only the queue's own work is measured.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "runtime/engine/render/NullRenderBackend.h"
#include "runtime/engine/render/RenderQueue.h"

namespace engine {
namespace {

void BM_RenderQueueFlush(benchmark::State& state) {
    const int quads = static_cast<int>(state.range(0));
    NullRenderBackend backend;
    const std::vector<std::uint8_t> pixel(4, 255);
    const TextureId textures[2] = {backend.CreateTexture({1, 1}, pixel), backend.CreateTexture({1, 1}, pixel)};
    // Body segments of a few snakes: runs of one texture, orders falling so the sort reverses the input.
    std::vector<QuadItem> items(quads);
    for (int i = 0; i < quads; ++i) {
        QuadItem& item = items[i];
        item.texture = textures[(i / 64) % 2];
        item.position = {static_cast<float>(i % 100) * 0.3f, static_cast<float>(i / 100) * 0.3f};
        item.rotation = static_cast<float>(i % 360);
        item.sortingOrder = static_cast<std::int16_t>(quads - i);
    }
    RenderQueue queue(quads);
    for (auto _ : state) {
        for (const QuadItem& item : items) queue.Submit(item);
        benchmark::DoNotOptimize(queue.Flush(backend));
    }
    state.SetItemsProcessed(state.iterations() * quads);
}
BENCHMARK(BM_RenderQueueFlush)->Arg(1000)->Arg(5000)->Arg(20000);

}  // namespace
}  // namespace engine
