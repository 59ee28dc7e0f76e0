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
#include "runtime/engine/render/internal/DrawOrderSort.h"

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
    // As SubmitMesh, but the geometry is read where it lies, at Flush: it must stay as it is until then
    // (a frame's mesh buffer, drawn by each camera in turn, is not copied once per camera).
    void SubmitMeshInPlace(const MeshItem& item, std::span<const Vertex> worldVertices,
                           std::span<const RenderIndex> indices);
    // Quads and meshes waiting for Flush.
    std::size_t Count() const { return m_Items.size() + m_Meshes.size(); }
    void Clear();

    // Draws everything submitted onto the backend's current target and empties the queue. Leaves the
    // clip rectangle cleared.
    RenderQueueStats Flush(RenderBackend& backend);

private:
    // Where a mesh's geometry is: in m_MeshVertices and m_MeshIndices from the first ones (copied), or
    // at the pointers (in place).
    struct MeshRecord {
        MeshItem item;
        const Vertex* vertices;      // null when copied
        const RenderIndex* indices;  // null when copied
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
    // Lists the mesh and its key; copies its geometry unless `inPlace`.
    void AddMesh(const MeshItem& item, std::span<const Vertex> worldVertices, std::span<const RenderIndex> indices,
                 bool inPlace);
    void AppendQuad(const QuadItem& item);
    void AppendMesh(const MeshRecord& mesh);
    bool SubmitBatch(RenderBackend& backend, const BatchState& state);

    View2D m_View;
    std::vector<QuadItem> m_Items;
    std::vector<MeshRecord> m_Meshes;
    std::vector<Vertex> m_MeshVertices;  // world units, as submitted
    std::vector<RenderIndex> m_MeshIndices;
    // Layer and order packed into one integer, z and the submission index into another; filled at
    // submission, sorted at Flush. The submission index keeps equal keys stable and finds the item.
    std::vector<detail::DrawKey> m_Keys;
    std::vector<detail::DrawKey> m_SortScratch;
    std::vector<std::uint32_t> m_KeyItems;  // by submission: into m_Items, or into m_Meshes with kMeshBit set
    std::vector<Vertex> m_Vertices;      // the batch being built, in output pixels
    std::vector<RenderIndex> m_Indices;
};

}  // namespace engine
