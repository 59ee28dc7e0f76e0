// SDL's software renderer fills a textured triangle with 32-bit products of its doubled area and a
// corner's texel coordinate: a large triangle over a far texel of a big texture overflows them and
// reads outside the texture (a crash). The splitter cuts such triangles into pieces small enough to
// stay in range; the affine mapping is the same, so the picture does not change.
#pragma once

#include <span>
#include <vector>

#include "runtime/engine/render/RenderTypes.h"

namespace engine::detail {

class SoftwareTriangleSplit {
public:
    // True when some triangle of `indices` had to be cut: the geometry to draw is then Vertices() and
    // Indices(); otherwise the input is safe as it stands. Pieces wholly outside `output` are dropped.
    bool Split(std::span<const Vertex> vertices, std::span<const RenderIndex> indices, PixelSize texture,
               PixelSize output);

    std::span<const Vertex> Vertices() const { return m_Vertices; }
    std::span<const RenderIndex> Indices() const { return m_Indices; }

    // Whether SDL fills the triangle without overflow (with a margin of two bits).
    static bool IsSafe(const Vertex& a, const Vertex& b, const Vertex& c, PixelSize texture);

private:
    void Emit(const Vertex& a, const Vertex& b, const Vertex& c, PixelSize texture, PixelSize output, int depth);

    std::vector<Vertex> m_Vertices;  // kept between draws: no allocation once warmed up
    std::vector<RenderIndex> m_Indices;
};

}  // namespace engine::detail
