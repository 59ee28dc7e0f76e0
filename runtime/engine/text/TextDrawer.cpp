// Glyph quads to vertices: UI units (y up, about the pivot) to target pixels (y down).
#include "runtime/engine/text/TextDrawer.h"

#include "runtime/engine/render/Quad.h"

namespace engine {

// Walks the quads once per atlas page, gathering that page's geometry in two reused buffers for a
// single draw. Quads on lower pages are therefore drawn first, whatever their order in the span.
bool TextDrawer::Draw(RenderBackend& backend, const GlyphAtlas& atlas, std::span<const GlyphQuad> quads,
                      Vector2 pivotPixel, float pixelsPerUnit) {
    bool ok = true;
    for (int page = 0; page < atlas.PageCount(); ++page) {
        m_Vertices.clear();
        m_Indices.clear();
        for (const GlyphQuad& quad : quads) {
            if (quad.page != page) continue;
            const auto first = static_cast<RenderIndex>(m_Vertices.size());
            for (int corner = 0; corner < 4; ++corner) {
                const Vector2 p = quad.position[static_cast<std::size_t>(corner)];
                // Subtracting flips the y axis: with the pivot at pixel y 100 and 2 pixels per
                // unit, a corner at y 10 lands at 80.
                m_Vertices.push_back({Vector2{pivotPixel.x + p.x * pixelsPerUnit, pivotPixel.y - p.y * pixelsPerUnit},
                                      quad.color, quad.uv[static_cast<std::size_t>(corner)]});
            }
            for (RenderIndex index : QuadTriangleIndices) m_Indices.push_back(first + index);
        }
        const TextureId texture = atlas.PageTexture(page);
        if (m_Vertices.empty()) continue;
        if (texture.IsNone()) {  // never untextured: that would draw solid boxes
            ok = false;
            continue;
        }
        // The draw stands left of && so that it still runs after an earlier page has failed.
        ok = backend.DrawGeometry(m_Vertices, m_Indices, texture, BlendMode::Alpha) && ok;
    }
    return ok;
}

}  // namespace engine
