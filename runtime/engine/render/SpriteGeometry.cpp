// Sprite geometry: a column and a row list of axis spans per draw mode, crossed into cells. Texture
// v runs down the texture's rows while object y runs up, so the row spans map bottom to larger v.
#include "runtime/engine/render/SpriteGeometry.h"

#include <algorithm>

namespace engine {
namespace {

// Simple ignores shape.size altogether; the other modes clamp each component on its own, so (-2,
// 3) becomes (0, 3) and the rectangle never turns inside out.
Vector2 DrawSize(const Sprite& sprite, const SpriteShape& shape) {
    if (shape.drawMode == SpriteDrawMode::Simple) return sprite.WorldSize();
    return Vector2::Max(shape.size, Vector2::Zero());
}

}  // namespace

// The pivot is a fraction of the drawn size, so it moves with the draw size: pivot (0.5, 0) at
// size (4, 2) puts the lower corner at (-2, 0).
Rect SpriteLocalRect(const Sprite& sprite, const SpriteShape& shape) {
    const Vector2 size = DrawSize(sprite, shape);
    return {Vector2{-sprite.pivot.x * size.x, -sprite.pivot.y * size.y}, size};
}

void AppendSpanGrid(MeshBuffer& out, const AxisSpans& columns, const AxisSpans& rows, bool flipX, bool flipY,
                    Color32 color, const Affine2D& toWorld) {
    const float mirrorX = flipX ? -1.0f : 1.0f;
    const float mirrorY = flipY ? -1.0f : 1.0f;
    // Flips negate the position before toWorld applies, so they mirror in object space however the
    // object is turned. The texture coordinates stay with their corner, which is what mirrors the
    // picture.
    const auto corner = [&](float x, float y, float u, float v) {
        return out.AddVertex(toWorld.Apply({x * mirrorX, y * mirrorY}), color, {u, v});
    };
    for (int r = 0; r < rows.Count(); ++r) {
        const AxisSpan& row = rows[r];
        for (int c = 0; c < columns.Count(); ++c) {
            const AxisSpan& column = columns[c];
            // Each cell gets four vertices of its own. Neighbours cannot share them, because at a
            // repeat line the same position ends one cell at t1 and starts the next at t0.
            const RenderIndex bottomLeft = corner(column.p0, row.p0, column.t0, row.t0);
            const RenderIndex bottomRight = corner(column.p1, row.p0, column.t1, row.t0);
            const RenderIndex topRight = corner(column.p1, row.p1, column.t1, row.t1);
            const RenderIndex topLeft = corner(column.p0, row.p1, column.t0, row.t1);
            out.AddQuad(bottomLeft, bottomRight, topRight, topLeft);
        }
    }
}

void AppendSpriteGeometry(MeshBuffer& out, const Sprite& sprite, const SpriteShape& shape, Color32 color,
                          const Affine2D& toWorld) {
    if (sprite.IsEmpty()) return;
    // With no texture size recorded the rect's own size stands in, so a rect at (0, 0) maps to the
    // full 0 to 1 range.
    const PixelSize texture = sprite.textureSize.IsEmpty() ? PixelSize{sprite.rect.width, sprite.rect.height}
                                                           : sprite.textureSize;
    const float texW = static_cast<float>(texture.width);
    const float texH = static_cast<float>(texture.height);
    const float ppu = sprite.pixelsPerUnit;
    const PixelRect& px = sprite.rect;
    const SpriteBorder& border = sprite.border;
    const Rect local = SpriteLocalRect(sprite, shape);

    // Texture coordinates of the rect's edges and of the border lines.
    const float u0 = px.x / texW;
    const float u1 = (px.x + px.width) / texW;
    // A rect at y 16, 32 high, in a texture 64 high gives vBottom 0.75 and vTop 0.25.
    const float vBottom = (px.y + px.height) / texH;
    const float vTop = px.y / texH;

    AxisSpans columns;
    AxisSpans rows;
    if (shape.drawMode == SpriteDrawMode::Simple) {
        columns.AddStretched(local.XMin(), local.XMax(), u0, u1);
        rows.AddStretched(local.YMin(), local.YMax(), vBottom, vTop);
    } else {
        const bool tiled = shape.drawMode == SpriteDrawMode::Tiled;
        // Length of one repeat in world units: 64 pixels less two borders of 8, at 16 pixels per
        // unit, is 3. Borders wider than the rect give 0 instead of a negative length.
        const float middleWidth = std::max(0.0f, px.width - border.left - border.right) / ppu;
        const float middleHeight = std::max(0.0f, px.height - border.bottom - border.top) / ppu;
        // Positions take the borders in world units, texture coordinates take them as fractions of
        // the texture. The last argument is the repeat length, and Sliced passes 0 because its
        // middle is stretched.
        columns.AddSliced(local.XMin(), local.XMax(), border.left / ppu, border.right / ppu, u0,
                          u0 + border.left / texW, u1 - border.right / texW, u1, tiled ? middleWidth : 0.0f);
        // Spans start at YMin, so the bottom border comes first, and v falls from vBottom towards
        // vTop on the way up.
        rows.AddSliced(local.YMin(), local.YMax(), border.bottom / ppu, border.top / ppu, vBottom,
                       vBottom - border.bottom / texH, vTop + border.top / texH, vTop, tiled ? middleHeight : 0.0f);
    }
    AppendSpanGrid(out, columns, rows, shape.flipX, shape.flipY, color, toWorld);
}

}  // namespace engine
