// Sprite geometry the image mesh builders and hit tests share: outer and inner texture coordinates
// and nine-slice borders fitted into a rectangle that is too small for them.
#pragma once

#include "runtime/engine/math/Rect.h"
#include "runtime/engine/render/Sprite.h"

namespace engine::detail {

// Texture coordinates with the origin at the texture's bottom-left: (xMin, yMin) to (xMax, yMax).
struct UvBox {
    float xMin = 0.0f, yMin = 0.0f, xMax = 1.0f, yMax = 1.0f;
};

// The sprite's rectangle in the texture; the whole texture for a sprite without a texture size.
UvBox OuterUv(const Sprite& sprite);
// The part inside the nine-slice border.
UvBox InnerUv(const Sprite& sprite);

// Borders (in rectangle units) scaled down per axis when the two of an axis are wider than the
// rectangle, so that they meet instead of overlapping.
SpriteBorder FitBorders(SpriteBorder border, Vector2 size);

}  // namespace engine::detail
