// Draws generated glyph quads straight through the render backend, one draw per atlas page: for
// debug overlays, screenshots and tests. UI graphics build their own meshes from the quads instead.
#pragma once

#include <span>
#include <vector>

#include "runtime/engine/render/RenderBackend.h"
#include "runtime/engine/text/GlyphAtlas.h"
#include "runtime/engine/text/TextGeneration.h"

namespace engine {

class TextDrawer {
public:
    // pivotPixel: where the text rectangle's pivot lands on the current target (pixels, y down);
    // pixelsPerUnit turns UI units into pixels. Upload the atlas first. Inline image places are
    // skipped. False when a page has no live texture or a draw is refused.
    bool Draw(RenderBackend& backend, const GlyphAtlas& atlas, std::span<const GlyphQuad> quads, Vector2 pivotPixel,
              float pixelsPerUnit = 1.0f);

private:
    std::vector<Vertex> m_Vertices;  // reused between draws
    std::vector<RenderIndex> m_Indices;
};

}  // namespace engine
