// Render queue: a sort over small keys (radix passes over a kept buffer) and batching of neighbouring
// quads and meshes into shared vertex and index buffers.
#include "runtime/engine/render/RenderQueue.h"

#include <bit>
#include <cassert>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Larger z is farther and sorts first: the float's bits made monotonic, then inverted.
std::uint32_t FartherFirst(float z) {
    // Without this, -0 and +0 would get different keys, and items at the same depth would stop
    // falling back to submission order.
    const auto bits = std::bit_cast<std::uint32_t>(z + 0.0f);  // + 0 turns -0 into +0
    // Negative floats have all their bits flipped and the others only the sign bit, so plain
    // unsigned comparison follows z. Inverted on return, z = 2 gives 0x3FFFFFFF, z = 1 gives
    // 0x407FFFFF and z = -1 gives 0xBF800000: the farthest is smallest and draws first.
    const std::uint32_t ascending = (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
    return ~ascending;
}

// A signed value's bits made to sort as unsigned.
std::uint64_t Biased(std::int32_t value) { return static_cast<std::uint32_t>(value) ^ 0x80000000u; }

}  // namespace

// Reserves four vertices and six indices a quad, enough for all the expected quads to land in one
// batch. Mesh storage grows on demand.
RenderQueue::RenderQueue(std::size_t expectedQuads) {
    m_Items.reserve(expectedQuads);
    m_Keys.reserve(expectedQuads);
    m_KeyItems.reserve(expectedQuads);
    m_Vertices.reserve(expectedQuads * 4);
    m_Indices.reserve(expectedQuads * 6);
}

// Pushes one entry to m_Keys and one to m_KeyItems, which must stay in step: the key's low 32 bits
// hold the position of its entry in m_KeyItems.
void RenderQueue::AddKey(int sortingLayer, std::int32_t sortingOrder, float z, std::uint32_t item) {
    assert(!std::isnan(z) && "z orders the queue and must be a number");
    // The layer fills the high half, so order only decides within a layer. In layer 0, order -1
    // packs to 0x800000007FFFFFFF, just below order 0 at 0x8000000080000000.
    m_Keys.push_back({Biased(sortingLayer) << 32 | Biased(sortingOrder),
                      std::uint64_t{FartherFirst(z)} << 32 | static_cast<std::uint32_t>(m_Keys.size())});
    m_KeyItems.push_back(item);
}

void RenderQueue::Submit(const QuadItem& item) {
    // The key goes first because the size before the push is the index the item is about to get.
    AddKey(item.sortingLayer, item.sortingOrder, item.z, static_cast<std::uint32_t>(m_Items.size()));
    m_Items.push_back(item);
}

void RenderQueue::AddMesh(const MeshItem& item, std::span<const Vertex> worldVertices,
                          std::span<const RenderIndex> indices, bool inPlace) {
    assert(indices.size() % 3 == 0);
    // An empty mesh leaves no key or record, so it neither counts as waiting nor splits a batch.
    if (worldVertices.empty() || indices.empty()) return;
    // The top bit marks a mesh, which leaves 31 bits for the index.
    AddKey(item.sortingLayer, item.sortingOrder, item.z, static_cast<std::uint32_t>(m_Meshes.size()) | kMeshBit);
    // Copied member by member: the caller has just written the item piece by piece, and reading it back
    // in wider loads (as a whole-record copy does) stalls until those writes are done.
    MeshRecord& record = m_Meshes.emplace_back();
    record.item.texture = item.texture;
    record.item.sortingLayer = item.sortingLayer;
    record.item.sortingOrder = item.sortingOrder;
    record.item.z = item.z;
    record.item.blend = item.blend;
    record.item.clipRect = item.clipRect;
    record.vertices = inPlace ? worldVertices.data() : nullptr;
    record.indices = inPlace ? indices.data() : nullptr;
    // Copied geometry is found by offset, not pointer, since a later submission may reallocate the
    // shared buffers. The offsets must be read before the inserts below.
    record.firstVertex = static_cast<std::uint32_t>(m_MeshVertices.size());
    record.vertexCount = static_cast<std::uint32_t>(worldVertices.size());
    record.firstIndex = static_cast<std::uint32_t>(m_MeshIndices.size());
    record.indexCount = static_cast<std::uint32_t>(indices.size());
    if (inPlace) return;
    m_MeshVertices.insert(m_MeshVertices.end(), worldVertices.begin(), worldVertices.end());
    m_MeshIndices.insert(m_MeshIndices.end(), indices.begin(), indices.end());
}

void RenderQueue::SubmitMesh(const MeshItem& item, std::span<const Vertex> worldVertices,
                             std::span<const RenderIndex> indices) {
    AddMesh(item, worldVertices, indices, false);
}

void RenderQueue::SubmitMeshInPlace(const MeshItem& item, std::span<const Vertex> worldVertices,
                                    std::span<const RenderIndex> indices) {
    AddMesh(item, worldVertices, indices, true);
}

// Keys and m_KeyItems have to empty together, as the next submission index is taken from the key
// count.
void RenderQueue::Clear() {
    m_Items.clear();
    m_Meshes.clear();
    m_MeshVertices.clear();
    m_MeshIndices.clear();
    m_Keys.clear();
    m_KeyItems.clear();
}

void RenderQueue::AppendQuad(const QuadItem& item) {
    // Indices are shifted by the vertices already in the batch: a second quad after a first has
    // base 4 and adds 4, 5, 6, 4, 6, 7.
    const auto base = static_cast<RenderIndex>(m_Vertices.size());
    const QuadVertices corners = BuildQuadVertices(item, m_View);
    m_Vertices.insert(m_Vertices.end(), corners.begin(), corners.end());
    for (const RenderIndex index : QuadTriangleIndices) m_Indices.push_back(base + index);
}

void RenderQueue::AppendMesh(const MeshRecord& mesh) {
    const auto base = static_cast<RenderIndex>(m_Vertices.size());
    const Vertex* vertices = mesh.vertices ? mesh.vertices : m_MeshVertices.data() + mesh.firstVertex;
    const RenderIndex* indices = mesh.indices ? mesh.indices : m_MeshIndices.data() + mesh.firstIndex;
    for (std::uint32_t i = 0; i < mesh.vertexCount; ++i) {
        // Converts a copy, so in-place geometry stays in world units and can be drawn again
        // through another view.
        Vertex vertex = vertices[i];
        vertex.position = m_View.WorldToPixel(vertex.position);
        m_Vertices.push_back(vertex);
    }
    for (std::uint32_t i = 0; i < mesh.indexCount; ++i) {
        const RenderIndex index = indices[i];
        // Checked before rebasing, because afterwards a bad index could land on another item's
        // vertices in the same batch.
        assert(index >= 0 && static_cast<std::uint32_t>(index) < mesh.vertexCount);
        m_Indices.push_back(base + index);
    }
}

bool RenderQueue::SubmitBatch(RenderBackend& backend, const BatchState& state) {
    if (*state.clipRect) {
        backend.SetClipRect(**state.clipRect);
    } else {
        backend.ClearClipRect();
    }
    const bool drawn = backend.DrawGeometry(m_Vertices, m_Indices, state.texture, state.blend);
    // Emptied even when the draw was refused, so the next batch starts again at base 0.
    m_Vertices.clear();
    m_Indices.clear();
    return drawn;
}

RenderQueueStats RenderQueue::Flush(RenderBackend& backend) {
    RenderQueueStats stats;
    detail::SortDrawKeys(m_Keys, m_SortScratch);
    BatchState batch{};
    bool open = false;
    std::int64_t batchQuads = 0;
    std::int64_t batchMeshes = 0;
    // Quads and meshes are counted as drawn or skipped only once the backend has answered for
    // their whole batch.
    const auto closeBatch = [&] {
        if (!open) return;
        if (SubmitBatch(backend, batch)) {
            stats.quads += batchQuads;
            stats.meshes += batchMeshes;
            ++stats.drawCalls;
        } else {
            stats.skippedQuads += batchQuads;
            stats.skippedMeshes += batchMeshes;
        }
        open = false;
        batchQuads = 0;
        batchMeshes = 0;
    };
    for (const detail::DrawKey& key : m_Keys) {
        // Sorting moved the keys but not m_KeyItems, so the low half of depthSequence still leads
        // to the right entry.
        const std::uint32_t item = m_KeyItems[static_cast<std::uint32_t>(key.depthSequence)];
        const bool isMesh = (item & kMeshBit) != 0;
        const std::uint32_t index = item & ~kMeshBit;
        const BatchState state = isMesh ? StateOf(m_Meshes[index].item) : StateOf(m_Items[index]);
        // Only neighbours merge, which keeps the draw order: textures A, A, B, A make three
        // batches.
        if (open && !batch.Matches(state)) closeBatch();
        if (!open) {
            // The state points at the clip rectangle inside the stored item, so nothing may be
            // added to or removed from the queue until this batch is closed.
            batch = state;
            open = true;
        }
        if (isMesh) {
            AppendMesh(m_Meshes[index]);
            ++batchMeshes;
        } else {
            AppendQuad(m_Items[index]);
            ++batchQuads;
        }
    }
    // The loop closes a batch only when a different one follows, so the last is still open here.
    // With an empty queue this does nothing.
    closeBatch();
    backend.ClearClipRect();
    Clear();
    return stats;
}

}  // namespace engine
