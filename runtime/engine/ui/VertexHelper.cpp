// VertexHelper: adding quads, streams and triangle lists, and reading the mesh back as a triangle list.
#include "runtime/engine/ui/VertexHelper.h"

#include <algorithm>
#include <cassert>

namespace engine {

// Collects vertices in one array and triangles as index triples in another, so triangles can share
// vertices. The quad and stream adders first note the current vertex count and offset their
// indices by it, which leaves earlier geometry untouched. GetUIVertexStream goes the other way,
// flattening the indices into a plain list that AddUIVertexTriangleStream can take back after a
// Clear.
VertexHelper::VertexHelper() { Reserve(4, 6); }

void VertexHelper::Reserve(int vertices, int indices) {
    // A negative count becomes 0, since converting it to size_t would ask for a huge capacity.
    m_Vertices.reserve(static_cast<std::size_t>(std::max(vertices, 0)));
    m_Indices.reserve(static_cast<std::size_t>(std::max(indices, 0)));
}

void VertexHelper::AddVert(Vector3 position, Color32 color, Vector2 uv0) {
    UIVertex vertex;
    vertex.position = position;
    vertex.color = color;
    vertex.uv0 = uv0;
    m_Vertices.push_back(vertex);
}

void VertexHelper::AddTriangle(int index0, int index1, int index2) {
    assert(index0 < CurrentVertCount() && index1 < CurrentVertCount() && index2 < CurrentVertCount());
    m_Indices.push_back(index0);
    m_Indices.push_back(index1);
    m_Indices.push_back(index2);
}

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    const int start = CurrentVertCount();
    for (const UIVertex& vertex : quad) m_Vertices.push_back(vertex);
    // With 8 vertices already present, start is 8 and the triangles are (8, 9, 10) and (10, 11,
    // 8), sharing the diagonal.
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexStream(std::span<const UIVertex> vertices, std::span<const int> indices) {
    const int start = CurrentVertCount();
    m_Vertices.insert(m_Vertices.end(), vertices.begin(), vertices.end());
    for (const int index : indices) {
        assert(index >= 0 && index < static_cast<int>(vertices.size()));
        m_Indices.push_back(start + index);
    }
}

void VertexHelper::AddUIVertexTriangleStream(std::span<const UIVertex> triangles) {
    assert(triangles.size() % 3 == 0);
    const int start = CurrentVertCount();
    m_Vertices.insert(m_Vertices.end(), triangles.begin(), triangles.end());
    for (int i = 0; i < static_cast<int>(triangles.size()); ++i) m_Indices.push_back(start + i);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    // A vertex used by two triangles is copied twice: one quad of 4 vertices and 6 indices reads
    // back as 6 vertices.
    for (const int index : m_Indices) stream.push_back(m_Vertices[static_cast<std::size_t>(index)]);
}

}  // namespace engine
