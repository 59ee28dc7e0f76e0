// Collects the quads and meshes of one frame (sprites, lines, particles, UI) and draws them in order
// through a backend: sorted by sorting layer, then order in layer, then z (larger z is farther, so
// drawn first), then submission order; neighbours sharing texture, blend and clip go as one batch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "runtime/engine/render/Quad.h"
#include "runtime/engine/render/RenderBackend.h"
#include "runtime/engine/render/View2D.h"

namespace engine {

// A mesh whose vertex positions are in world units (y up) rather than output pixels: sliced and
// tiled sprites, lines, particles, skeleton meshes. Its geometry goes alongside, to SubmitMesh.
struct MeshItem {
    TextureId texture;                  // none: vertex colours only
    int sortingLayer = 0;               // as QuadItem
    std::int32_t sortingOrder = 0;
    float z = 0.0f;
    BlendMode blend = BlendMode::Alpha;
    std::optional<PixelRect> clipRect;  // output pixels; none = unclipped
};

struct RenderQueueStats {
    std::int64_t quads = 0;          // quads drawn
    std::int64_t meshes = 0;         // meshes drawn
    std::int64_t drawCalls = 0;      // batches handed to the backend
    std::int64_t skippedQuads = 0;   // quads in batches the backend refused (a stale texture)
    std::int64_t skippedMeshes = 0;  // meshes in refused batches
};

// Buffers keep their capacity across frames, so a steady frame allocates nothing.
class RenderQueue {
public:
    explicit RenderQueue(std::size_t expectedQuads = 1024);

    // The view Flush maps world units through.
    void SetView(const View2D& view) { m_View = view; }
    const View2D& View() const { return m_View; }

    void Submit(const QuadItem& item);
    // Copies the mesh: indices (three per triangle) count from the first of `worldVertices`.
    void SubmitMesh(const MeshItem& item, std::span<const Vertex> worldVertices, std::span<const RenderIndex> indices);
    // Quads and meshes waiting for Flush.
    std::size_t Count() const { return m_Items.size() + m_Meshes.size(); }
    void Clear();

    // Draws everything submitted onto the backend's current target and empties the queue. Leaves the
    // clip rectangle cleared.
    RenderQueueStats Flush(RenderBackend& backend);

private:
    // Layer and order packed into one integer, z and the submission index into another, so that two
    // integer comparisons order them; the submission index keeps equal keys stable.
    struct SortKey {
        std::uint64_t layerOrder;
        std::uint64_t depthSequence;
        std::uint32_t item;  // index into m_Items, or into m_Meshes with kMeshBit set
    };
    struct MeshRecord {
        MeshItem item;
        std::uint32_t firstVertex;
        std::uint32_t vertexCount;
        std::uint32_t firstIndex;
        std::uint32_t indexCount;
    };
    // What a batch shares; the clip rectangle is read through a pointer into the item.
    struct BatchState {
        TextureId texture;
        BlendMode blend;
        const std::optional<PixelRect>* clipRect;

        bool Matches(const BatchState& o) const {
            return texture == o.texture && blend == o.blend && *clipRect == *o.clipRect;
        }
    };
    template <class Item>
    static BatchState StateOf(const Item& item) {
        return {item.texture, item.blend, &item.clipRect};
    }
    static constexpr std::uint32_t kMeshBit = 0x80000000u;

    void AddKey(int sortingLayer, std::int32_t sortingOrder, float z, std::uint32_t item);
    void SortKeys();
    void AppendQuad(const QuadItem& item);
    void AppendMesh(const MeshRecord& mesh);
    bool SubmitBatch(RenderBackend& backend, const BatchState& state);

    View2D m_View;
    std::vector<QuadItem> m_Items;
    std::vector<MeshRecord> m_Meshes;
    std::vector<Vertex> m_MeshVertices;  // world units, as submitted
    std::vector<RenderIndex> m_MeshIndices;
    std::vector<SortKey> m_Keys;         // filled at submission, sorted at Flush
    std::vector<Vertex> m_Vertices;      // the batch being built, in output pixels
    std::vector<RenderIndex> m_Indices;
};

}  // namespace engine
