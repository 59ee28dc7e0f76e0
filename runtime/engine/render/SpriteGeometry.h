// Sprite geometry: the sprite's rectangle in its object's space (pivot at the origin), drawn simple,
// nine-slice (borders kept, middle stretched) or tiled (borders kept, middle repeated), with flips.
#pragma once

#include <cstdint>

#include "runtime/engine/math/Rect.h"
#include "runtime/engine/render/Affine2D.h"
#include "runtime/engine/render/AxisSpans.h"
#include "runtime/engine/render/MeshBuffer.h"
#include "runtime/engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode : std::uint8_t {
    Simple,  // the sprite at its own size (rect pixels / pixels per unit)
    Sliced,  // stretched to the draw size; the nine-slice border keeps its size
    Tiled,   // the draw size filled with repeats of the sprite's middle; the border keeps its size
};

struct SpriteShape {
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vector2 size{1.0f, 1.0f};  // world units at scale 1; Sliced and Tiled only; negative counts as 0
    bool flipX = false;        // mirrored about the object's origin (the pivot)
    bool flipY = false;
};

// The rectangle the shape covers in object space, before flips.
Rect SpriteLocalRect(const Sprite& sprite, const SpriteShape& shape);

// One grid of cells, rows from `rows` and columns from `columns` (positions in object space, texture
// coordinates as vertex UVs), mirrored by the flips and placed through toWorld, into the current part.
void AppendSpanGrid(MeshBuffer& out, const AxisSpans& columns, const AxisSpans& rows, bool flipX, bool flipY,
                    Color32 color, const Affine2D& toWorld);

// Appends the sprite into the current part of `out`; nothing for an empty sprite.
void AppendSpriteGeometry(MeshBuffer& out, const Sprite& sprite, const SpriteShape& shape, Color32 color,
                          const Affine2D& toWorld);

}  // namespace engine
