// UIVertex: one vertex of a UI graphic's mesh, in the graphic's local space, with the colour and the
// texture coordinates the canvas draws it with and two spare channels for effects.
#pragma once

#include <cstdint>

#include "runtime/engine/math/Color.h"
#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/math/Vector3.h"

namespace engine {

struct UIVertex {
    Vector3 position;                  // the graphic's local space (its RectTransform's rectangle space)
    Color32 color{255, 255, 255, 255};
    Vector2 uv0;                       // texture coordinates, (0, 0) = the texture's bottom-left
    Vector2 uv1;                       // spare channels effects may fill (AdditionalCanvasShaderChannels)
    Vector2 uv2;
    // Which of the graphic's textures (Graphic::TextureAt) the triangles starting at this vertex use;
    // 0 for all but multi-texture graphics (a text whose glyphs lie on several atlas pages).
    std::uint8_t textureSlot = 0;

    bool operator==(const UIVertex&) const = default;
};

}  // namespace engine
