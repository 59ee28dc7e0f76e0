// Geometry a renderer builds for one frame: vertices in world units (y up) with colours and UVs,
// triangles, and parts that each go to the render queue with their own texture and blend mode.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "runtime/engine/math/Rect.h"
#include "runtime/engine/render/RenderTypes.h"
#include "runtime/engine/render/TextureId.h"

namespace engine {

struct MeshPart {
    TextureId texture;
    BlendMode blend = BlendMode::Alpha;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// Reused across renderers and frames: Clear keeps the capacity, so steady frames allocate nothing.
class MeshBuffer {
public:
    void Clear();

    // Starts a part; the vertices and triangles added next belong to it. Indices passed to
    // AddTriangle/AddQuad count from the part's first vertex (AddVertex returns them).
    void BeginPart(TextureId texture, BlendMode blend);
    RenderIndex AddVertex(Vector2 worldPosition, Color32 color, Vector2 uv) {
        m_Vertices.push_back({worldPosition, color, uv});
        ++m_Parts.back().vertexCount;
        return static_cast<RenderIndex>(m_Parts.back().vertexCount - 1);
    }
    void AddTriangle(RenderIndex a, RenderIndex b, RenderIndex c) {
        m_Indices.push_back(a);
        m_Indices.push_back(b);
        m_Indices.push_back(c);
        m_Parts.back().indexCount += 3;
    }
    // Corners in order round the quad: triangles (a, b, c) and (a, c, d).
    void AddQuad(RenderIndex a, RenderIndex b, RenderIndex c, RenderIndex d) {
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }
    // A new part with the last part's geometry, recoloured (the brightness overlay pass).
    void RepeatLastPart(TextureId texture, BlendMode blend, Color32 color);

    bool Empty() const { return m_Indices.empty(); }
    std::span<const MeshPart> Parts() const { return m_Parts; }
    std::span<const Vertex> VerticesOf(const MeshPart& part) const {
        return std::span<const Vertex>(m_Vertices).subspan(part.firstVertex, part.vertexCount);
    }
    std::span<const RenderIndex> IndicesOf(const MeshPart& part) const {
        return std::span<const RenderIndex>(m_Indices).subspan(part.firstIndex, part.indexCount);
    }
    std::span<const Vertex> Vertices() const { return m_Vertices; }
    std::size_t VertexCount() const { return m_Vertices.size(); }
    std::size_t PartCount() const { return m_Parts.size(); }
    // The world rectangle holding the vertices from `firstVertex` on; zero size at the origin when
    // there are none.
    Rect Bounds(std::size_t firstVertex = 0) const;

private:
    std::vector<Vertex> m_Vertices;
    std::vector<RenderIndex> m_Indices;
    std::vector<MeshPart> m_Parts;
};

}  // namespace engine
