// Render queue: draw order (layer, then order, then z farther-first, then submission), batching,
// and stale textures being skipped rather than drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "runtime/engine/render/NullRenderBackend.h"
#include "runtime/engine/render/RenderQueue.h"

namespace engine {
namespace {

// Remembers, per draw call, which quads it held: each quad's tint red byte carries its id.
class RecordingBackend : public NullRenderBackend {
public:
    std::vector<int> quadIds;
    std::vector<std::size_t> quadsPerCall;

    bool DrawGeometry(std::span<const Vertex> vertices, std::span<const RenderIndex> indices, TextureId texture,
                      BlendMode blend) override {
        if (!NullRenderBackend::DrawGeometry(vertices, indices, texture, blend)) return false;
        for (std::size_t i = 0; i < vertices.size(); i += 4) quadIds.push_back(vertices[i].color.r);
        quadsPerCall.push_back(vertices.size() / 4);
        return true;
    }
};

QuadItem Tagged(int id) {
    QuadItem item;
    item.tint = {id / 255.0f, 0, 0, 1};
    return item;
}

TEST(RenderQueue, SortsByLayerThenOrderThenFartherZFirstAndKeepsTiesInSubmissionOrder) {
    struct Entry {
        int id;
        int sortingLayer;
        std::int32_t sortingOrder;
        float z;
    };
    // Submitted in this order; ids give the expected drawing order. Orders go past 16 bits: forms draw
    // at group x 10000 + depth x 100 over six groups.
    const Entry entries[] = {
        {11, 2, -32768, 5.0f},   // highest layer wins over any order or z
        {3, 0, 0, 1.0f},         // same layer and order as 4 and 5: larger z is farther, drawn first
        {6, 0, 1, 9.0f},         // higher order beats smaller z
        {4, 0, 0, 0.0f},         // ties with 5 in every key: submission order
        {5, 0, 0, 0.0f},
        {1, -1, 2000000, 0.0f},  // lower layer first whatever its order
        {10, 1, 59999, -1.0f},
        {8, 1, 0, -1.0f},
        {2, 0, -70000, 0.0f},
        {9, 1, 32768, 0.0f},
        {7, 1, 0, 0.5f},
    };
    RecordingBackend backend;
    RenderQueue queue(4);  // smaller than the frame: growing must keep the order too
    for (const Entry& e : entries) {
        QuadItem item = Tagged(e.id);
        item.sortingLayer = e.sortingLayer;
        item.sortingOrder = e.sortingOrder;
        item.z = e.z;
        queue.Submit(item);
    }
    queue.Flush(backend);
    EXPECT_EQ(backend.quadIds, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(queue.Count(), 0u);
}

// A frame's worth of quads (the sort passes over bytes from 128 keys on) in scrambled order, with
// negative and large orders, negative and signed-zero depths and many full ties: drawn as a stable
// sort of their keys would draw them. Each quad's tint red and green bytes carry its id.
TEST(RenderQueue, SortsAFrameSizedQueueAsAStableSortOfItsKeys) {
    struct Entry {
        int id;
        int sortingLayer;
        std::int32_t sortingOrder;
        float z;
    };
    constexpr int kLayers[] = {-1, 0, 0, 3};
    constexpr std::int32_t kOrders[] = {-70000, -1, 0, 0, 5, 255, 256, 40000};
    constexpr float kDepths[] = {-2.5f, -0.0f, 0.0f, 0.0f, 1.0f, 1e6f};
    std::vector<Entry> entries;
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    for (int id = 0; id < 700; ++id)
        entries.push_back({id, kLayers[next(4)], kOrders[next(8)], kDepths[next(6)]});
    class IdBackend : public NullRenderBackend {
    public:
        std::vector<int> ids;
        bool DrawGeometry(std::span<const Vertex> vertices, std::span<const RenderIndex> indices, TextureId texture,
                          BlendMode blend) override {
            for (std::size_t i = 0; i < vertices.size(); i += 4) ids.push_back(vertices[i].color.r + 256 * vertices[i].color.g);
            return NullRenderBackend::DrawGeometry(vertices, indices, texture, blend);
        }
    } backend;
    RenderQueue queue(16);
    for (int frame = 0; frame < 2; ++frame) {  // the second reuses the kept buffers
        backend.ids.clear();
        for (const Entry& e : entries) {
            QuadItem item;
            item.tint = {static_cast<float>(e.id % 256) / 255.0f, static_cast<float>(e.id / 256) / 255.0f, 0, 1};
            item.sortingLayer = e.sortingLayer;
            item.sortingOrder = e.sortingOrder;
            item.z = e.z;
            queue.Submit(item);
        }
        queue.Flush(backend);
        std::vector<Entry> expected = entries;
        std::stable_sort(expected.begin(), expected.end(), [](const Entry& a, const Entry& b) {
            if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            return a.z > b.z;
        });
        std::vector<int> expectedIds;
        for (const Entry& e : expected) expectedIds.push_back(e.id);
        EXPECT_EQ(backend.ids, expectedIds) << "frame " << frame;
    }
}

TEST(RenderQueue, BatchesNeighboursSharingTextureBlendAndClipAndSkipsStaleTextures) {
    RecordingBackend backend;
    const std::vector<std::uint8_t> pixel(4, 255);
    const TextureId a = backend.CreateTexture({1, 1}, pixel);
    const TextureId stale = backend.CreateTexture({1, 1}, pixel);
    backend.DestroyTexture(stale);

    RenderQueue queue;
    const auto submit = [&](int id, TextureId texture, BlendMode blend, std::optional<PixelRect> clip) {
        QuadItem item = Tagged(id);
        item.texture = texture;
        item.blend = blend;
        item.clipRect = clip;
        item.sortingOrder = static_cast<std::int16_t>(id);
        queue.Submit(item);
    };
    const PixelRect mask{0, 0, 10, 10};
    submit(1, a, BlendMode::Alpha, {});
    submit(2, a, BlendMode::Alpha, {});
    submit(3, a, BlendMode::Additive, {});  // new blend: new batch
    submit(4, {}, BlendMode::Additive, {});  // no texture: new batch
    submit(5, {}, BlendMode::Additive, mask);  // clipped: new batch
    submit(6, {}, BlendMode::Additive, mask);
    submit(7, stale, BlendMode::Alpha, {});  // refused by the backend
    submit(8, a, BlendMode::Alpha, {});

    const RenderQueueStats stats = queue.Flush(backend);
    EXPECT_EQ(backend.quadsPerCall, (std::vector<std::size_t>{2, 1, 1, 2, 1}));
    EXPECT_EQ(backend.quadIds, (std::vector<int>{1, 2, 3, 4, 5, 6, 8}));
    EXPECT_EQ(stats.drawCalls, 5);
    EXPECT_EQ(stats.quads, 7);
    EXPECT_EQ(stats.skippedQuads, 1);
}

}  // namespace
}  // namespace engine
