// Render queue meshes: world-unit meshes sort among quads by the same keys, are mapped through the
// view to output pixels, and batch with quads that share their texture and blend.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/engine/render/NullRenderBackend.h"
#include "runtime/engine/render/RenderQueue.h"

namespace engine {
namespace {

class KeepingBackend : public NullRenderBackend {
public:
    std::vector<Vertex> vertices;  // of every accepted draw, in order

    bool DrawGeometry(std::span<const Vertex> v, std::span<const RenderIndex> indices, TextureId texture,
                      BlendMode blend) override {
        if (!NullRenderBackend::DrawGeometry(v, indices, texture, blend)) return false;
        vertices.insert(vertices.end(), v.begin(), v.end());
        return true;
    }
};

TEST(RenderQueueMesh, SortsAmongQuadsAndIsMappedThroughTheView) {
    KeepingBackend backend;
    RenderQueue queue;
    queue.SetView(View2D{{10.0f, 0.0f}, 2.0f, {100, 50}});
    QuadItem behind;
    behind.tint = {1.0f / 255.0f, 0, 0, 1};
    QuadItem front = behind;
    front.tint = {3.0f / 255.0f, 0, 0, 1};
    front.sortingOrder = 2;
    queue.Submit(front);
    queue.Submit(behind);
    MeshItem mesh;
    mesh.sortingOrder = 1;
    const Color32 tag{2, 0, 0, 255};
    const Vertex vertices[3] = {{{10, 0}, tag, {}}, {{12, 0}, tag, {}}, {{12, 1}, tag, {}}};
    const RenderIndex indices[3] = {0, 1, 2};
    queue.SubmitMesh(mesh, vertices, indices);
    EXPECT_EQ(queue.Count(), 3u);

    const RenderQueueStats stats = queue.Flush(backend);
    EXPECT_EQ(stats.quads, 2);
    EXPECT_EQ(stats.meshes, 1);
    EXPECT_EQ(stats.drawCalls, 1) << "untextured neighbours share one batch";
    EXPECT_EQ(backend.Counters().triangles, 5);
    ASSERT_EQ(backend.vertices.size(), 11u);
    std::vector<int> tags;
    for (const Vertex& v : backend.vertices) tags.push_back(v.color.r);
    EXPECT_EQ(tags, (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3}));
    // World (12, 1) is 2 units right of and 1 up from the view's centre: pixel (54, 23).
    EXPECT_EQ(backend.vertices[6].position, (Vector2{54.0f, 23.0f}));
    EXPECT_EQ(queue.Count(), 0u);
}

}  // namespace
}  // namespace engine
