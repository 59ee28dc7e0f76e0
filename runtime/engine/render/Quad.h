// One textured or coloured rectangle to draw, in world units, with the sorting keys the render
// queue orders by; and the maths that turns it into four output-pixel vertices through a view.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/math/Color.h"
#include "runtime/engine/render/RenderTypes.h"
#include "runtime/engine/render/TextureId.h"
#include "runtime/engine/render/View2D.h"

namespace engine {

// A part of a texture in UV units with the origin at the texture's bottom-left (y up, like world space).
struct UvRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
};

struct QuadItem {
    TextureId texture;                   // none: a plain rectangle of the tint colour
    Vector2 position;                    // world units; where the pivot lands
    float rotation = 0.0f;               // degrees about Z, counter-clockwise (world y up)
    Vector2 scale{1.0f, 1.0f};           // multiplies size; negative mirrors
    Vector2 size{1.0f, 1.0f};            // world units at scale 1
    Vector2 pivot{0.5f, 0.5f};           // in the rectangle, (0, 0) = bottom-left, (1, 1) = top-right
    Color tint = Color::White();         // multiplies the texture
    UvRect uvRect;                       // the part of the texture shown
    int sortingLayer = 0;                // the layer's place in the layer order; lower draws first
    std::int32_t sortingOrder = 0;       // order in the layer; lower draws first
    float z = 0.0f;                      // ties within an order: larger z is farther and draws first
    BlendMode blend = BlendMode::Alpha;
    std::optional<PixelRect> clipRect;   // output pixels; UI masks. None = unclipped
};

// Vertices in the order bottom-left, bottom-right, top-right, top-left of the unrotated rectangle;
// triangles are (0, 1, 2) and (0, 2, 3).
using QuadVertices = std::array<Vertex, 4>;
inline constexpr std::array<RenderIndex, 6> QuadTriangleIndices{0, 1, 2, 0, 2, 3};

QuadVertices BuildQuadVertices(const QuadItem& item, const View2D& view);

}  // namespace engine
