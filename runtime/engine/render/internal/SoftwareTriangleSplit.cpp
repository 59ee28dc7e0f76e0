/*
 * Measures each textured triangle by its area times its farthest texel and quarters those above
 * the limit at their edge midpoints until the pieces fit or the depth limit is reached. Split
 * first scans the input and returns false at no copying cost when nothing needs cutting, leaving
 * the stored buffers as the previous cut left them. Once one triangle fails, the whole list is
 * rebuilt, including triangles that already fit, so the stored geometry replaces the input
 * completely. Positions must already be in output pixels, because both the area and the off-screen
 * test are measured in them.
 */
#include "runtime/engine/render/internal/SoftwareTriangleSplit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine::detail {
namespace {

// SDL keeps one sub-pixel bit, so its doubled area is 8 x the area in pixels; the product with a texel
// coordinate must stay below 2^31. Two bits of margin for rounding and the top-left bias.
constexpr double kProductLimit = 2147483648.0 / 8.0 / 4.0;
constexpr int kMaxDepth = 12;  // 4^12 pieces is far beyond any on-screen triangle

// The result does not depend on the order of a and b, so two triangles that cut a shared edge from
// opposite ends get the same vertex. Colours round half up: 10 and 13 give 12.
Vertex Midpoint(const Vertex& a, const Vertex& b) {
    auto mix = [](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>((static_cast<unsigned>(x) + static_cast<unsigned>(y) + 1u) / 2u);
    };
    Vertex m;
    m.position = {(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f};
    m.uv = {(a.uv.x + b.uv.x) * 0.5f, (a.uv.y + b.uv.y) * 0.5f};
    m.color = {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
               mix(a.color.a, b.color.a)};
    return m;
}

// Drops a triangle only when all three corners lie beyond the same side. One that passes
// diagonally outside a corner of the output is kept, which costs work but loses no pixels.
bool OutsideOutput(const Vertex& a, const Vertex& b, const Vertex& c, PixelSize output) {
    const float w = static_cast<float>(output.width);
    const float h = static_cast<float>(output.height);
    return (a.position.x < 0 && b.position.x < 0 && c.position.x < 0) ||
           (a.position.y < 0 && b.position.y < 0 && c.position.y < 0) ||
           (a.position.x > w && b.position.x > w && c.position.x > w) ||
           (a.position.y > h && b.position.y > h && c.position.y > h);
}

}  // namespace

// The limit is 2^26, about 67.1 million. A triangle of 500,000 square pixels reaching u = 1 on a
// texture 2048 wide gives 500,000 x 2049, about 1,025 million. Two cuts divide the area by 16, and
// 64.0 million passes.
bool SoftwareTriangleSplit::IsSafe(const Vertex& a, const Vertex& b, const Vertex& c, PixelSize texture) {
    const double area = std::fabs(static_cast<double>(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                                  static_cast<double>(b.position.y - a.position.y) * (c.position.x - a.position.x)) *
                        0.5;
    const double texel = std::max({static_cast<double>(a.uv.x), static_cast<double>(b.uv.x),
                                   static_cast<double>(c.uv.x)}) * texture.width +
                         1.0;
    const double row = std::max({static_cast<double>(a.uv.y), static_cast<double>(b.uv.y),
                                 static_cast<double>(c.uv.y)}) * texture.height +
                       1.0;
    return area * std::max(texel, row) < kProductLimit;
}

bool SoftwareTriangleSplit::Split(std::span<const Vertex> vertices, std::span<const RenderIndex> indices,
                                  PixelSize texture, PixelSize output) {
    auto at = [&](std::size_t i) -> const Vertex& { return vertices[static_cast<std::size_t>(indices[i])]; };
    std::size_t first = 0;
    while (first + 3 <= indices.size() && IsSafe(at(first), at(first + 1), at(first + 2), texture)) first += 3;
    // The scan reached the end without a failure. One or two leftover indices do not form a
    // triangle and are ignored here and below.
    if (first + 3 > indices.size()) return false;

    m_Vertices.clear();
    m_Indices.clear();
    for (std::size_t i = 0; i + 3 <= indices.size(); i += 3) Emit(at(i), at(i + 1), at(i + 2), texture, output, 0);
    return true;
}

void SoftwareTriangleSplit::Emit(const Vertex& a, const Vertex& b, const Vertex& c, PixelSize texture,
                                 PixelSize output, int depth) {
    // Tested at every level and before the size, so recursion never descends into pieces that
    // cannot show.
    if (OutsideOutput(a, b, c, output)) return;
    // The depth limit ends the recursion even for a piece IsSafe still refuses, which bounds the
    // work for extreme coordinates.
    if (depth >= kMaxDepth || IsSafe(a, b, c, texture)) {
        const auto base = static_cast<RenderIndex>(m_Vertices.size());
        m_Vertices.insert(m_Vertices.end(), {a, b, c});
        m_Indices.insert(m_Indices.end(), {base, base + 1, base + 2});
        return;
    }
    const Vertex ab = Midpoint(a, b);
    const Vertex bc = Midpoint(b, c);
    const Vertex ca = Midpoint(c, a);
    // Three corner pieces and the middle one, each a quarter of the area and wound the same way as
    // a, b, c.
    Emit(a, ab, ca, texture, output, depth + 1);
    Emit(ab, b, bc, texture, output, depth + 1);
    Emit(ca, bc, c, texture, output, depth + 1);
    Emit(ab, bc, ca, texture, output, depth + 1);
}

}  // namespace engine::detail
