// VertexHelper: the mesh builder a graphic fills and its mesh modifiers rewrite: vertices plus
// triangle indices, with the triangle-list view that effects read and write back.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "runtime/engine/ui/UIVertex.h"

namespace engine {

// Keeps its capacity across Clear, so a graphic that rebuilds every frame allocates nothing.
class VertexHelper {
public:
    // With room for one quad, so that a graphic made ahead (a pooled form, a reserved instance) draws
    // its first simple mesh in play without allocating.
    VertexHelper();

    // Room for at least this many vertices and indices, kept across Clear.
    void Reserve(int vertices, int indices);
    void Clear() {
        m_Vertices.clear();
        m_Indices.clear();
    }
    int CurrentVertCount() const { return static_cast<int>(m_Vertices.size()); }
    int CurrentIndexCount() const { return static_cast<int>(m_Indices.size()); }

    void AddVert(const UIVertex& vertex) { m_Vertices.push_back(vertex); }
    void AddVert(Vector3 position, Color32 color, Vector2 uv0);
    // Indices of vertices already added, counter-clockwise or clockwise alike (no culling).
    void AddTriangle(int index0, int index1, int index2);
    // Corners in order around the quad; triangles (0, 1, 2) and (2, 3, 0).
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);
    // Vertices with indices into that span.
    void AddUIVertexStream(std::span<const UIVertex> vertices, std::span<const int> indices);
    // Three vertices per triangle.
    void AddUIVertexTriangleStream(std::span<const UIVertex> triangles);
    // The mesh as a triangle list, three vertices per triangle (replaces `stream`'s contents).
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;

    void PopulateUIVertex(UIVertex& vertex, int index) const { vertex = m_Vertices[static_cast<std::size_t>(index)]; }
    void SetUIVertex(const UIVertex& vertex, int index) { m_Vertices[static_cast<std::size_t>(index)] = vertex; }

    std::span<const UIVertex> Vertices() const { return m_Vertices; }
    std::span<const int> Indices() const { return m_Indices; }

private:
    std::vector<UIVertex> m_Vertices;
    std::vector<int> m_Indices;
};

}  // namespace engine
