// Mesh buffer parts, the recoloured repeat of a part, and world bounds for culling.
#include "runtime/engine/render/MeshBuffer.h"

#include <algorithm>
#include <cassert>

namespace engine {

// Collects one growing vertex list and one index list, cut into parts that record where their
// share starts and how long it is. BeginPart opens an empty range at the current ends, and later
// additions extend it. RepeatLastPart appends a recoloured duplicate, while Bounds reads positions
// without regard to parts.
void MeshBuffer::Clear() {
    m_Vertices.clear();
    m_Indices.clear();
    m_Parts.clear();
}

void MeshBuffer::BeginPart(TextureId texture, BlendMode blend) {
    const auto vertices = static_cast<std::uint32_t>(m_Vertices.size());
    const auto indices = static_cast<std::uint32_t>(m_Indices.size());
    m_Parts.push_back({texture, blend, vertices, 0, indices, 0});
}

void MeshBuffer::RepeatLastPart(TextureId texture, BlendMode blend, Color32 color) {
    assert(!m_Parts.empty());
    // Copied by value because BeginPart appends to m_Parts, which may reallocate and leave a
    // reference dangling.
    const MeshPart source = m_Parts.back();
    BeginPart(texture, blend);
    for (std::uint32_t i = 0; i < source.vertexCount; ++i) {
        Vertex vertex = m_Vertices[source.firstVertex + i];
        vertex.color = color;
        m_Vertices.push_back(vertex);
    }
    for (std::uint32_t i = 0; i < source.indexCount; ++i) {
        const RenderIndex index = m_Indices[source.firstIndex + i];
        // Indices count from their part's first vertex, so 0, 1, 2 stays valid without an offset.
        m_Indices.push_back(index);
    }
    m_Parts.back().vertexCount = source.vertexCount;
    m_Parts.back().indexCount = source.indexCount;
}

Rect MeshBuffer::Bounds(std::size_t firstVertex) const {
    if (firstVertex >= m_Vertices.size()) return {};
    Vector2 min = m_Vertices[firstVertex].position;
    Vector2 max = min;
    for (std::size_t i = firstVertex; i < m_Vertices.size(); ++i) {
        min = Vector2::Min(min, m_Vertices[i].position);
        max = Vector2::Max(max, m_Vertices[i].position);
    }
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

}  // namespace engine
