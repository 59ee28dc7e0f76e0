// Render queue: a sort over small keys (no temporary buffers, unlike std::stable_sort) and batching
// of neighbouring quads and meshes into shared vertex and index buffers.
#include "runtime/engine/render/RenderQueue.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Larger z is farther and sorts first: the float's bits made monotonic, then inverted.
std::uint32_t FartherFirst(float z) {
    const auto bits = std::bit_cast<std::uint32_t>(z + 0.0f);  // + 0 turns -0 into +0
    const std::uint32_t ascending = (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
    return ~ascending;
}

// A signed value's bits made to sort as unsigned.
std::uint64_t Biased(std::int32_t value) { return static_cast<std::uint32_t>(value) ^ 0x80000000u; }

}  // namespace

RenderQueue::RenderQueue(std::size_t expectedQuads) {
    m_Items.reserve(expectedQuads);
    m_Keys.reserve(expectedQuads);
    m_Vertices.reserve(expectedQuads * 4);
    m_Indices.reserve(expectedQuads * 6);
}

void RenderQueue::AddKey(int sortingLayer, std::int32_t sortingOrder, float z, std::uint32_t item) {
    assert(!std::isnan(z) && "z orders the queue and must be a number");
    m_Keys.push_back({Biased(sortingLayer) << 32 | Biased(sortingOrder),
                      std::uint64_t{FartherFirst(z)} << 32 | static_cast<std::uint32_t>(m_Keys.size()), item});
}

void RenderQueue::Submit(const QuadItem& item) {
    AddKey(item.sortingLayer, item.sortingOrder, item.z, static_cast<std::uint32_t>(m_Items.size()));
    m_Items.push_back(item);
}

void RenderQueue::SubmitMesh(const MeshItem& item, std::span<const Vertex> worldVertices,
                             std::span<const RenderIndex> indices) {
    assert(indices.size() % 3 == 0);
    if (worldVertices.empty() || indices.empty()) return;
    AddKey(item.sortingLayer, item.sortingOrder, item.z, static_cast<std::uint32_t>(m_Meshes.size()) | kMeshBit);
    m_Meshes.push_back({item, static_cast<std::uint32_t>(m_MeshVertices.size()),
                        static_cast<std::uint32_t>(worldVertices.size()), static_cast<std::uint32_t>(m_MeshIndices.size()),
                        static_cast<std::uint32_t>(indices.size())});
    m_MeshVertices.insert(m_MeshVertices.end(), worldVertices.begin(), worldVertices.end());
    m_MeshIndices.insert(m_MeshIndices.end(), indices.begin(), indices.end());
}

void RenderQueue::Clear() {
    m_Items.clear();
    m_Meshes.clear();
    m_MeshVertices.clear();
    m_MeshIndices.clear();
    m_Keys.clear();
}

void RenderQueue::SortKeys() {
    std::sort(m_Keys.begin(), m_Keys.end(), [](const SortKey& a, const SortKey& b) {
        return a.layerOrder != b.layerOrder ? a.layerOrder < b.layerOrder : a.depthSequence < b.depthSequence;
    });
}

void RenderQueue::AppendQuad(const QuadItem& item) {
    const auto base = static_cast<RenderIndex>(m_Vertices.size());
    const QuadVertices corners = BuildQuadVertices(item, m_View);
    m_Vertices.insert(m_Vertices.end(), corners.begin(), corners.end());
    for (const RenderIndex index : QuadTriangleIndices) m_Indices.push_back(base + index);
}

void RenderQueue::AppendMesh(const MeshRecord& mesh) {
    const auto base = static_cast<RenderIndex>(m_Vertices.size());
    for (std::uint32_t i = 0; i < mesh.vertexCount; ++i) {
        Vertex vertex = m_MeshVertices[mesh.firstVertex + i];
        vertex.position = m_View.WorldToPixel(vertex.position);
        m_Vertices.push_back(vertex);
    }
    for (std::uint32_t i = 0; i < mesh.indexCount; ++i) {
        const RenderIndex index = m_MeshIndices[mesh.firstIndex + i];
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
    m_Vertices.clear();
    m_Indices.clear();
    return drawn;
}

RenderQueueStats RenderQueue::Flush(RenderBackend& backend) {
    RenderQueueStats stats;
    SortKeys();
    BatchState batch{};
    bool open = false;
    std::int64_t batchQuads = 0;
    std::int64_t batchMeshes = 0;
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
    for (const SortKey& key : m_Keys) {
        const bool isMesh = (key.item & kMeshBit) != 0;
        const std::uint32_t index = key.item & ~kMeshBit;
        const BatchState state = isMesh ? StateOf(m_Meshes[index].item) : StateOf(m_Items[index]);
        if (open && !batch.Matches(state)) closeBatch();
        if (!open) {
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
    closeBatch();
    backend.ClearClipRect();
    Clear();
    return stats;
}

}  // namespace engine
