// The outline copies of a TextOutline text and the shine band of a FlowLight image.
#include "runtime/engine/ui/internal/EffectGeometry.h"

#include <array>
#include <cmath>

#include "runtime/engine/math/Mathf.h"
#include "runtime/engine/render/ShaderProperty.h"

namespace engine::detail {
namespace {

// Each of the two builders clears the caller's helper, reads its settings from the material and
// writes plain triangles into it. The outline builder works from a finished mesh: it goes over the
// triangles once per compass offset and once more for the glyphs, shrinking each triangle before
// use. The shine builder needs no mesh, just a rectangle, and derives the band's place from the
// material's time, so the same time gives the same band. Both look their property ids up once, on
// the first call, and keep them in function statics.
constexpr float kBoxTolerance = 1e-6f;
constexpr int kBandStrips = 12;          // the slant is drawn as this many trapezoids
constexpr float kSweepSeconds = 5.0f;    // one sweep takes kSweepSeconds / "_MoveSpeed"

// Where a vertex of an enlarged glyph triangle was before the outline effect moved it away from the
// triangle's centre: only the axes whose texture coordinate left the glyph box were moved.
UIVertex Unenlarged(const UIVertex& v, Vector2 centre, float width) {
    UIVertex out = v;
    // Handles one axis. With width 2, a box of 0.2 to 0.4 and a centre of 5, a vertex at 12 with
    // coordinate 0.45 goes back to position 10 and coordinate 0.4.
    const auto restore = [&](float& position, float& uv, float centreCoord, float boxMin, float boxMax) {
        // The tolerance counts a coordinate lying on the box edge, give or take rounding, as
        // inside, so a vertex that was not moved stays put.
        if (uv >= boxMin - kBoxTolerance && uv <= boxMax + kBoxTolerance) return;
        // The direction comes from the position rather than the texture coordinate, so a glyph
        // with a mirrored texture still shrinks toward its centre.
        position -= position > centreCoord ? width : -width;
        uv = Mathf::Clamp(uv, boxMin, boxMax);
    };
    restore(out.position.x, out.uv0.x, centre.x, v.uv1.x, v.uv2.x);
    restore(out.position.y, out.uv0.y, centre.y, v.uv1.y, v.uv2.y);
    return out;
}

}  // namespace

void BuildTextOutline(const VertexHelper& mesh, const Material& material, VertexHelper& out) {
    static const int colorId = Shader::PropertyToID("_OutlineColor");
    static const int widthId = Shader::PropertyToID("_OutlineWidth");
    out.Clear();
    const float width = material.GetFloat(widthId, 0.0f);
    const Color outline = material.GetColor(colorId, Color::White());
    const auto vertices = mesh.Vertices();
    const auto indices = mesh.Indices();
    const float d = width * 0.70710678f;  // the diagonal copies keep the width as their distance
    const std::array<Vector2, 8> offsets{Vector2{width, 0.0f}, Vector2{-width, 0.0f}, Vector2{0.0f, width},
                                         Vector2{0.0f, -width}, Vector2{d, d},       Vector2{-d, d},
                                         Vector2{d, -d},        Vector2{-d, -d}};
    std::array<UIVertex, 3> glyph;
    // Pass 0..7: the copies, all of them under every glyph; pass 8: the glyphs.
    for (std::size_t pass = 0; pass <= offsets.size(); ++pass) {
        // Requiring three indices from i onward skips an incomplete triple at the end, and an
        // empty mesh adds nothing.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            float minX = vertices[static_cast<std::size_t>(indices[i])].position.x, maxX = minX;
            float minY = vertices[static_cast<std::size_t>(indices[i])].position.y, maxY = minY;
            for (std::size_t k = 0; k < 3; ++k) {
                const Vector3 p = vertices[static_cast<std::size_t>(indices[i + k])].position;
                minX = std::fmin(minX, p.x);
                maxX = std::fmax(maxX, p.x);
                minY = std::fmin(minY, p.y);
                maxY = std::fmax(maxY, p.y);
            }
            // The middle of the bounds, not the average of the corners: both halves of an upright
            // quad then share one centre. For (0,0), (0,10), (10,10) it is (5,5), as for the whole
            // quad.
            const Vector2 centre{(minX + maxX) * 0.5f, (minY + maxY) * 0.5f};
            for (std::size_t k = 0; k < 3; ++k) {
                glyph[k] = Unenlarged(vertices[static_cast<std::size_t>(indices[i + k])], centre, width);
                // The last pass skips the offset and recolouring but keeps the shrink above, so
                // the glyphs match their copies in size and keep their own colours.
                if (pass == offsets.size()) continue;
                glyph[k].position.x += offsets[pass].x;
                glyph[k].position.y += offsets[pass].y;
                // Scaling by the vertex alpha lets the outline fade along with its text.
                const float alpha = static_cast<float>(glyph[k].color.a) / 255.0f;
                glyph[k].color = Color32(Color{outline.r, outline.g, outline.b, outline.a * alpha});
            }
            out.AddUIVertexTriangleStream(glyph);
        }
    }
}

void BuildFlowLightBand(const Rect& rect, const Material& material, VertexHelper& out) {
    static const int colorId = Shader::PropertyToID("_FlowlightColor");
    static const int powerId = Shader::PropertyToID("_Power");
    static const int speedId = Shader::PropertyToID("_MoveSpeed");
    static const int skewId = Shader::PropertyToID("_SkewRadio");
    static const int lengthId = Shader::PropertyToID("_Lengthlitandlar");
    static const int timeId = Shader::PropertyToID("_MoveTime");
    static const int widthRateId = Shader::PropertyToID("_WidthRate");
    static const int heightRateId = Shader::PropertyToID("_HeightRate");
    static const int xOffsetId = Shader::PropertyToID("_XOffset");
    static const int yOffsetId = Shader::PropertyToID("_YOffset");
    out.Clear();
    const float halfLength = material.GetFloat(lengthId, 0.1f);
    const float skew = material.GetFloat(skewId, 0.2f);
    const float power = material.GetFloat(powerId, 0.55f);
    if (halfLength <= 0.0f || power <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
    // The centre line runs from just left of the rectangle (band and slant outside) to just right of it.
    const float reach = halfLength + std::fabs(skew) * 0.5f;
    // The wrap keeps the sweep from 0 up to 1. With speed 5 and time 1.5 it is 0.5; the default
    // length and skew give a reach of 0.2, so the centre is -0.2 + 0.5 * 1.4 = 0.5, mid-rectangle.
    const float sweep = Mathf::Repeat(material.GetFloat(timeId, 0.0f) * material.GetFloat(speedId, 5.0f) / kSweepSeconds, 1.0f);
    const float centre = -reach + sweep * (1.0f + 2.0f * reach);

    const Color tint = material.GetColor(colorId, Color::White());
    const Color32 peak(Color{tint.r * power, tint.g * power, tint.b * power, tint.a});
    // Same colour as the peak with zero alpha, so interpolation across the band changes the alpha
    // alone.
    const Color32 edge(Color{tint.r * power, tint.g * power, tint.b * power, 0.0f});
    const Vector2 uvScale{material.GetFloat(widthRateId, 1.0f), material.GetFloat(heightRateId, 1.0f)};
    const Vector2 uvOffset{material.GetFloat(xOffsetId, 0.0f), material.GetFloat(yOffsetId, 0.0f)};
    const auto vertexAt = [&](float u, float v, Color32 color) {
        // Clamping before both uses keeps position and texture coordinate in step: a vertex at 1.1
        // lands on the right edge and samples the texture there.
        u = Mathf::Clamp01(u);
        UIVertex vertex;
        vertex.position = {rect.XMin() + u * rect.width, rect.YMin() + v * rect.height, 0.0f};
        vertex.color = color;
        vertex.uv0 = {uvOffset.x + u * uvScale.x, uvOffset.y + v * uvScale.y};
        return vertex;
    };
    // The inclusive bound gives one row more than there are strips: 13 rows of three vertices,
    // joined by 48 triangles.
    for (int strip = 0; strip <= kBandStrips; ++strip) {
        const float v = static_cast<float>(strip) / static_cast<float>(kBandStrips);
        // Measuring from mid-height makes the line cross the centre there; a skew of 0.2 moves it
        // by -0.1 at the bottom and 0.1 at the top.
        const float line = centre + skew * (v - 0.5f);
        out.AddVert(vertexAt(line - halfLength, v, edge));
        out.AddVert(vertexAt(line, v, peak));
        out.AddVert(vertexAt(line + halfLength, v, edge));
        if (strip == 0) continue;
        // Index of this row's left vertex; the row below starts three earlier. At strip 1 these
        // are 3 and 0, and the first quad becomes (0,3,4) and (4,1,0).
        const int top = out.CurrentVertCount() - 3;
        const int bottom = top - 3;
        for (int k = 0; k < 2; ++k) {
            out.AddTriangle(bottom + k, top + k, top + k + 1);
            out.AddTriangle(top + k + 1, bottom + k + 1, bottom + k);
        }
    }
}

}  // namespace engine::detail
