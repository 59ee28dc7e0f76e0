// The vocabulary of the render backend: pixel sizes and rectangles, the vertex it draws and the
// blend modes. Pixel coordinates have their origin at the top-left of the output, y down.
#pragma once

#include <cstdint>

#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/math/Color.h"

namespace engine {

struct PixelSize {
    int width = 0;
    int height = 0;

    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }
    constexpr bool operator==(const PixelSize&) const = default;
};

// Left, top, width and height in output pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr bool operator==(const PixelRect&) const = default;
};

// Layout matches what SDL_RenderGeometryRaw reads through strides, so a vertex array goes to SDL as is.
struct Vertex {
    Vector2 position;  // output pixels, y down
    Color32 color;     // multiplies the texture's colour (or is the colour without a texture)
    Vector2 uv;        // texture coordinates in [0, 1], (0, 0) = the texture's top-left pixel
};

using RenderIndex = std::int32_t;

enum class BlendMode : std::uint8_t {
    Alpha,     // out = src * srcAlpha + dst * (1 - srcAlpha); the default
    Additive,  // out = src * srcAlpha + dst (glows, light rings)
};

}  // namespace engine
