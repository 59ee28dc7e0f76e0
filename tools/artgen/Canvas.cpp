// Coverage from the signed distance at each pixel centre, "over" compositing in premultiplied form.
#include "tools/artgen/Canvas.h"

#include <algorithm>

namespace artgen {

// Every channel, alpha included, moves in a straight line: t = 0 gives `from`, t = 1 gives `to`. t
// is not clamped, so a value outside [0, 1] runs past the two ends.
Rgba Mix(Rgba from, Rgba to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}
// The white end carries c's own alpha, so the mix changes the colour and leaves the opacity alone.
Rgba Lighter(Rgba c, float t) { return Mix(c, {1.0f, 1.0f, 1.0f, c.a}, t); }
Rgba Darker(Rgba c, float t) { return Mix(c, {0.0f, 0.0f, 0.0f, c.a}, t); }
Rgba WithAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }

Canvas::Canvas(int width, int height)
    : m_Width(width), m_Height(height), m_Pixels(static_cast<std::size_t>(width) * height, Rgba{0, 0, 0, 0}) {}

void Canvas::Fill(const Distance& shape, const Paint& paint, float softness) {
    // Tiles whose centre lies farther from the shape than the tile's half diagonal (plus the soft edge)
    // are skipped whole: the distances never overstate, so nothing there is covered.
    constexpr int kTile = 8;
    // With softness 1 this is 5.66 + 0.5 = 6.16 pixels: from a tile centre that far out, even the
    // tile's corners lie outside the soft edge.
    const float reach = kTile * 0.70710678f + 0.5f * softness;
    for (int ty = 0; ty < m_Height; ty += kTile) {
        for (int tx = 0; tx < m_Width; tx += kTile) {
            if (shape({tx + kTile * 0.5f, ty + kTile * 0.5f}) >= reach) continue;
            for (int y = ty; y < std::min(ty + kTile, m_Height); ++y) {
                for (int x = tx; x < std::min(tx + kTile, m_Width); ++x) {
                    const Point p{x + 0.5f, y + 0.5f};
                    // The edge itself gets one half. With softness 1 a distance of -0.5 gives 1
                    // and +0.5 gives 0; with softness 4 the ramp runs from -2 to 2.
                    const float coverage = std::clamp(0.5f - shape(p) / softness, 0.0f, 1.0f);
                    if (coverage <= 0.0f) continue;
                    const Rgba c = paint(p);
                    const float a = std::clamp(c.a, 0.0f, 1.0f) * coverage;
                    Rgba& d = m_Pixels[static_cast<std::size_t>(y) * m_Width + x];
                    // The paint has straight alpha and the stored pixel is premultiplied, so only
                    // the paint is multiplied by a here.
                    d.r = c.r * a + d.r * (1.0f - a);
                    d.g = c.g * a + d.g * (1.0f - a);
                    d.b = c.b * a + d.b * (1.0f - a);
                    d.a = a + d.a * (1.0f - a);
                }
            }
        }
    }
}

void Canvas::Fill(const Distance& shape, Rgba colour, float softness) {
    Fill(
        shape, [colour](Point) { return colour; }, softness);
}

// Rows are copied without clipping, so the source must fit wholly inside this canvas at (x, y).
// Transparent pixels overwrite too.
void Canvas::Place(const Canvas& source, int x, int y) {
    for (int row = 0; row < source.m_Height; ++row) {
        const auto from = source.m_Pixels.begin() + static_cast<std::ptrdiff_t>(row) * source.m_Width;
        std::copy(from, from + source.m_Width, m_Pixels.begin() + static_cast<std::ptrdiff_t>(y + row) * m_Width + x);
    }
}

std::vector<std::uint8_t> Canvas::ToRgba8() const {
    std::vector<std::uint8_t> out;
    out.reserve(m_Pixels.size() * 4);
    const auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (const Rgba& p : m_Pixels) {
        // Undoes the premultiplication. A fully transparent pixel has no colour to recover and
        // comes out as zeros instead of dividing by zero.
        const float inverse = p.a > 0.0f ? 1.0f / p.a : 0.0f;
        out.push_back(byte(p.r * inverse));
        out.push_back(byte(p.g * inverse));
        out.push_back(byte(p.b * inverse));
        out.push_back(byte(p.a));
    }
    return out;
}

}  // namespace artgen
