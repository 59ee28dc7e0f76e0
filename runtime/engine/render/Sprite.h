// A sprite: a named rectangle of a texture with a pivot, a nine-slice border and a pixel density.
// A plain value: it refers to its texture by checked handle, so a copy kept after the texture is gone
// draws nothing instead of whatever reused the slot.
#pragma once

#include <string>

#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/render/RenderTypes.h"
#include "runtime/engine/render/TextureId.h"

namespace engine {

// Nine-slice border in texture pixels, measured inwards from each edge.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    constexpr bool IsZero() const { return left == 0.0f && bottom == 0.0f && right == 0.0f && top == 0.0f; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

struct Sprite {
    std::string name;
    TextureId texture;               // none: an empty sprite
    PixelSize textureSize;           // the whole texture's size, for UVs
    PixelRect rect;                  // the sprite's part of the texture, top-left origin, in pixels
    Vector2 pivot{0.5f, 0.5f};       // normalised in rect, (0, 0) = bottom-left
    SpriteBorder border;
    float pixelsPerUnit = 100.0f;    // texture pixels per world unit at scale 1

    bool IsEmpty() const { return texture.IsNone() || rect.width <= 0 || rect.height <= 0; }
    // World size at scale 1.
    Vector2 WorldSize() const {
        return {static_cast<float>(rect.width) / pixelsPerUnit, static_cast<float>(rect.height) / pixelsPerUnit};
    }
};

}  // namespace engine
