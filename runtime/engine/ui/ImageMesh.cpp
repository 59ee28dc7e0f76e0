// Image mesh builders: simple, nine-sliced, tiled and filled (bars and radial wipes), in the image's
// local space, with texture coordinates from the sprite's part of its texture.
#include <array>
#include <cmath>

#include "runtime/engine/math/Mathf.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/internal/ImageGeometry.h"

namespace engine {
namespace {

using detail::UvBox;

// A quadrilateral in corner order bottom-left, top-left, top-right, bottom-right (before cutting).
using Corners = std::array<Vector2, 4>;

// The limit counts cells of the centre grid; the edge and corner quads of a bordered sprite come
// on top of it.
constexpr int kMaxTiles = 16000;  // keeps a mis-sized tiled image from building a huge mesh

// Splits the quad along the diagonal from the first corner to the third. After a cut two corners
// may coincide; one triangle then collapses and the other shows the wedge.
void AddCorners(VertexHelper& mesh, const Corners& positions, Color32 color, const Corners& uvs) {
    const int start = mesh.CurrentVertCount();
    for (int i = 0; i < 4; ++i) mesh.AddVert({positions[i].x, positions[i].y, 0.0f}, color, uvs[i]);
    mesh.AddTriangle(start, start + 1, start + 2);
    mesh.AddTriangle(start + 2, start + 3, start);
}

// Moves corners of the quad so that it covers the part of a quarter turn about corner `corner` given
// by the cosine and sine of the cut angle.
void CutCorners(Corners& xy, float cos, float sin, bool invert, int corner) {
    // i0 is the pivot, which stays put, and i2 is the corner opposite. The angle is measured from
    // the horizontal edge at the pivot: without `invert` the part next to that edge is kept, with
    // it the part next to the vertical edge.
    const int i0 = corner;
    const int i1 = (corner + 1) % 4;
    const int i2 = (corner + 2) % 4;
    const int i3 = (corner + 3) % 4;
    // For an odd pivot (top-left, bottom-right) i1 is the horizontal neighbour and i3 the vertical
    // one; for an even pivot they swap, so the two branches mirror each other.
    if ((corner & 1) == 1) {
        // Dividing by the larger of the two puts the end of the cut on the border of the box. Past
        // 45 degrees it meets the horizontal side opposite the pivot, below 45 degrees the
        // vertical one.
        if (sin > cos) {
            cos /= sin;
            sin = 1.0f;
            if (invert) {
                xy[i1].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
                xy[i2].x = xy[i1].x;
            }
        } else if (cos > sin) {
            sin /= cos;
            cos = 1.0f;
            if (!invert) {
                xy[i2].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
                xy[i3].y = xy[i2].y;
            }
        } else {
            cos = 1.0f;
            sin = 1.0f;
        }
        if (!invert) {
            xy[i3].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
        } else {
            xy[i1].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
        }
    } else {
        // Traced for pivot 0 in a unit box, no `invert`, 22.5 degrees: sin / cos is about 0.41, so
        // i1 and i2 drop to y = 0.41, and the last step moves i1 to x = 1. What remains is the
        // triangle (0, 0), (1, 0.41), (1, 0).
        if (cos > sin) {
            sin /= cos;
            cos = 1.0f;
            if (!invert) {
                xy[i1].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
                xy[i2].y = xy[i1].y;
            }
        } else if (sin > cos) {
            cos /= sin;
            sin = 1.0f;
            if (invert) {
                xy[i2].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
                xy[i3].x = xy[i2].x;
            }
        } else {
            cos = 1.0f;
            sin = 1.0f;
        }
        // This step reads only the coordinate of i2 that the clamping above left alone, so the
        // order of the writes does not disturb the result.
        if (invert) {
            xy[i3].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
        } else {
            xy[i1].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
        }
    }
}

// Cuts a quarter-turn wipe of `fill` (0..1) about `corner` out of the quad; false when nothing is left.
bool RadialCut(Corners& xy, Corners& uv, float fill, bool invert, int corner) {
    // Too thin a wedge is dropped, and the caller must then add nothing: the corners have not been
    // cut.
    if (fill < 0.001f) return false;
    // On entry `invert` means clockwise. A clockwise turn starts at the vertical edge for even
    // pivots but at the horizontal edge for odd ones, hence the flip.
    if ((corner & 1) == 1) invert = !invert;
    if (!invert && fill > 0.999f) return true;
    float angle = Mathf::Clamp01(fill);
    // The kept part now lies beyond the cut, so the cut sits at the complement: a fill of 0.25
    // cuts at 67.5 degrees and keeps the 22.5 degrees next to the vertical edge.
    if (invert) angle = 1.0f - angle;
    angle *= 90.0f * Mathf::Deg2Rad;
    const float cos = std::cos(angle);
    const float sin = std::sin(angle);
    // Positions and texture coordinates get the same cut, each as fractions of its own box, so the
    // wipe uncovers the sprite without stretching it. In a box that is not square the visible
    // angle is skewed accordingly.
    CutCorners(xy, cos, sin, invert, corner);
    CutCorners(uv, cos, sin, invert, corner);
    return true;
}

// The sub-quad (fx0..fx1, fy0..fy1) of the box in fractions, in corner order.
void SubQuad(const Rect& box, float fx0, float fx1, float fy0, float fy1, Corners& out) {
    // With fractions 0, 0.5, 0.5, 1 this is the upper left quarter. The callers use the same
    // fractions for the position box and the texture box to keep the two matched.
    const float x0 = Mathf::Lerp(box.XMin(), box.XMax(), fx0);
    const float x1 = Mathf::Lerp(box.XMin(), box.XMax(), fx1);
    const float y0 = Mathf::Lerp(box.YMin(), box.YMax(), fy0);
    const float y1 = Mathf::Lerp(box.YMin(), box.YMax(), fy1);
    out = {Vector2{x0, y0}, Vector2{x0, y1}, Vector2{x1, y1}, Vector2{x1, y0}};
}

}  // namespace

Rect Image::DrawingRect(bool preserveAspect) const {
    Rect r = GetPixelAdjustedRect();
    // Empty rectangles leave here as they are, which also keeps the ratio below from dividing by
    // zero height.
    if (!preserveAspect || !HasSprite() || r.width <= 0.0f || r.height <= 0.0f) return r;
    const float spriteRatio = static_cast<float>(m_Sprite.rect.width) / static_cast<float>(m_Sprite.rect.height);
    const float rectRatio = r.width / r.height;
    const Vector2 pivot = rectTransform().Pivot();
    // The sprite is relatively wider, so the width stays and the height shrinks. A 200 x 100
    // sprite in a 100 x 100 rectangle becomes 50 high, and a pivot y of 0.5 moves it up by 25; a
    // pivot y of 0 would leave it at the bottom.
    if (spriteRatio > rectRatio) {
        const float oldHeight = r.height;
        r.height = r.width / spriteRatio;
        r.y += (oldHeight - r.height) * pivot.y;
    } else {
        const float oldWidth = r.width;
        r.width = r.height * spriteRatio;
        r.x += (oldWidth - r.width) * pivot.x;
    }
    return r;
}

void Image::GenerateSimple(VertexHelper& mesh, bool preserveAspect) const {
    const Rect v = DrawingRect(preserveAspect);
    const UvBox uv = HasSprite() ? detail::OuterUv(m_Sprite) : UvBox{};
    AddQuad(mesh, v.Min(), v.Max(), Color32(GetColor()), {uv.xMin, uv.yMin}, {uv.xMax, uv.yMax});
}

void Image::GenerateSliced(VertexHelper& mesh) const {
    // Without borders there is nothing to slice, and the single quad stretches over the whole
    // rectangle; the aspect setting is deliberately not passed on.
    if (!HasSprite() || m_Sprite.border.IsZero()) {
        GenerateSimple(mesh, false);
        return;
    }
    const UvBox outer = detail::OuterUv(m_Sprite);
    const UvBox inner = detail::InnerUv(m_Sprite);
    const Rect rect = GetPixelAdjustedRect();
    const float ppu = MultipliedPixelsPerUnit();
    const SpriteBorder& source = m_Sprite.border;
    // Borders are stored in texture pixels and drawn in canvas units: 20 pixels at 2 pixels per
    // unit ask for 10 units, before fitting to the rectangle.
    const SpriteBorder b = detail::FitBorders({source.left / ppu, source.bottom / ppu, source.right / ppu, source.top / ppu},
                                              rect.Size());
    const float xs[4] = {rect.XMin(), rect.XMin() + b.left, rect.XMax() - b.right, rect.XMax()};
    const float ys[4] = {rect.YMin(), rect.YMin() + b.bottom, rect.YMax() - b.top, rect.YMax()};
    // The texture cuts come from the sprite, not from the fitted borders, so a border drawn at
    // another size still shows its whole strip of texture.
    const float us[4] = {outer.xMin, inner.xMin, inner.xMax, outer.xMax};
    const float vs[4] = {outer.yMin, inner.yMin, inner.yMax, outer.yMax};
    const Color32 color(GetColor());
    // Cell (x, y) spans entries x to x + 1 and y to y + 1 of the cut lists, so positions and
    // texture coordinates must keep the same order.
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            if (!m_FillCenter && x == 1 && y == 1) continue;
            AddQuad(mesh, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, color, {us[x], vs[y]}, {us[x + 1], vs[y + 1]});
        }
    }
}

void Image::GenerateTiled(VertexHelper& mesh) const {
    if (!HasSprite()) {
        GenerateSimple(mesh, false);
        return;
    }
    const UvBox outer = detail::OuterUv(m_Sprite);
    const UvBox inner = detail::InnerUv(m_Sprite);
    const SpriteBorder& source = m_Sprite.border;
    const bool hasBorder = !source.IsZero();
    const Rect rect = GetPixelAdjustedRect();
    const float ppu = MultipliedPixelsPerUnit();
    // One tile is the sprite's part between the borders: 64 pixels with borders of 16 on both
    // sides at 1 pixel per unit gives 32 units.
    float tileWidth = (static_cast<float>(m_Sprite.rect.width) - source.left - source.right) / ppu;
    float tileHeight = (static_cast<float>(m_Sprite.rect.height) - source.bottom - source.top) / ppu;
    const SpriteBorder b = detail::FitBorders({source.left / ppu, source.bottom / ppu, source.right / ppu, source.top / ppu},
                                              rect.Size());
    // From here on, coordinates count from the rectangle's lower-left corner; `quad` adds the
    // origin back.
    const float xMin = b.left;
    const float xMax = rect.width - b.right;
    const float yMin = b.bottom;
    const float yMax = rect.height - b.top;
    // Borders that take up the whole sprite leave no centre to repeat, so one tile is stretched
    // over the space instead.
    if (tileWidth <= 0.0f) tileWidth = xMax - xMin;
    if (tileHeight <= 0.0f) tileHeight = yMax - yMin;

    // Rounds up so that a partial tile covers the rest: 68 units with tiles of 32 need 3. No space
    // or no tile size gives 0, and the loops below then add nothing for that axis.
    const auto tilesAlong = [](float extent, float tile) {
        return extent > 0.0f && tile > 0.0f ? static_cast<long>(std::ceil(extent / tile)) : 0L;
    };
    long tilesX = tilesAlong(xMax - xMin, tileWidth);
    long tilesY = tilesAlong(yMax - yMin, tileHeight);
    // Larger tiles cover the same area, so the image stays complete while its pattern gets
    // coarser: 200 x 200 tiles become 100 x 100 after one doubling. It also limits the edge loops,
    // since they use the same counts.
    while (tilesX * tilesY > kMaxTiles) {
        tileWidth *= 2.0f;
        tileHeight *= 2.0f;
        tilesX = tilesAlong(xMax - xMin, tileWidth);
        tilesY = tilesAlong(yMax - yMin, tileHeight);
    }

    const Color32 color(GetColor());
    const Vector2 origin = rect.Min();
    // One tile span along an axis: its end, clipped to the limit, and the texture coordinate there.
    const auto span = [](float start, float tile, float limit, float uvMin, float uvMax, float& end, float& uvEnd) {
        end = start + tile;
        uvEnd = uvMax;
        // The last tile is cropped, not squeezed. With tiles of 32 from 16 and a limit of 84, the
        // third starts at 80 and keeps 4 / 32 of the texture span.
        if (end > limit) {
            uvEnd = uvMin + (uvMax - uvMin) * (limit - start) / (end - start);
            end = limit;
        }
    };
    const auto quad = [&](float x1, float y1, float x2, float y2, Vector2 uvMin, Vector2 uvMax) {
        AddQuad(mesh, origin + Vector2{x1, y1}, origin + Vector2{x2, y2}, color, uvMin, uvMax);
    };

    float x2 = 0.0f, y2 = 0.0f, u2 = 0.0f, v2 = 0.0f;
    if (m_FillCenter) {
        for (long j = 0; j < tilesY; ++j) {
            const float y1 = yMin + static_cast<float>(j) * tileHeight;
            span(y1, tileHeight, yMax, inner.yMin, inner.yMax, y2, v2);
            for (long i = 0; i < tilesX; ++i) {
                const float x1 = xMin + static_cast<float>(i) * tileWidth;
                span(x1, tileWidth, xMax, inner.xMin, inner.xMax, x2, u2);
                quad(x1, y1, x2, y2, {inner.xMin, inner.yMin}, {u2, v2});
            }
        }
    }
    if (!hasBorder) return;
    // The side edges repeat with the rows of the centre and the bottom and top edges with its
    // columns, so their seams line up with it. They are drawn even when the centre is left out.
    for (long j = 0; j < tilesY; ++j) {
        const float y1 = yMin + static_cast<float>(j) * tileHeight;
        span(y1, tileHeight, yMax, inner.yMin, inner.yMax, y2, v2);
        quad(0.0f, y1, xMin, y2, {outer.xMin, inner.yMin}, {inner.xMin, v2});
        quad(xMax, y1, rect.width, y2, {inner.xMax, inner.yMin}, {outer.xMax, v2});
    }
    for (long i = 0; i < tilesX; ++i) {
        const float x1 = xMin + static_cast<float>(i) * tileWidth;
        span(x1, tileWidth, xMax, inner.xMin, inner.xMax, x2, u2);
        quad(x1, 0.0f, x2, yMin, {inner.xMin, outer.yMin}, {u2, inner.yMin});
        quad(x1, yMax, x2, rect.height, {inner.xMin, inner.yMax}, {u2, outer.yMax});
    }
    // The corners are drawn once each and never repeat.
    quad(0.0f, 0.0f, xMin, yMin, {outer.xMin, outer.yMin}, {inner.xMin, inner.yMin});
    quad(xMax, 0.0f, rect.width, yMin, {inner.xMax, outer.yMin}, {outer.xMax, inner.yMin});
    quad(0.0f, yMax, xMin, rect.height, {outer.xMin, inner.yMax}, {inner.xMin, outer.yMax});
    quad(xMax, yMax, rect.width, rect.height, {inner.xMax, inner.yMax}, {outer.xMax, outer.yMax});
}

void Image::GenerateFilled(VertexHelper& mesh, bool preserveAspect) const {
    if (m_FillAmount < 0.001f) return;
    Rect v = DrawingRect(preserveAspect);
    const UvBox outer = HasSprite() ? detail::OuterUv(m_Sprite) : UvBox{};
    // Held as a Rect so that the bar and wedge steps can treat positions and texture coordinates
    // alike.
    Rect uvBox = Rect::MinMaxRect(outer.xMin, outer.yMin, outer.xMax, outer.yMax);
    const Color32 color(GetColor());

    if (m_FillMethod == FillMethod::Horizontal || m_FillMethod == FillMethod::Vertical) {
        const bool horizontal = m_FillMethod == FillMethod::Horizontal;
        const bool fromEnd = m_FillOrigin % 2 == 1;
        // Shrinks one axis of a box to the fill amount, from its start or its end.
        const auto shrink = [&](Rect& box) {
            float& start = horizontal ? box.x : box.y;
            float& extent = horizontal ? box.width : box.height;
            // For a box from 0 to 100 and a fill of 0.25, 25 is kept: 0 to 25 from the start, 75
            // to 100 from the end.
            const float kept = extent * m_FillAmount;
            if (fromEnd) start += extent - kept;
            extent = kept;
        };
        // Shrinking both boxes crops the sprite; shrinking only the first would squash the whole
        // sprite into the bar.
        shrink(v);
        shrink(uvBox);
        AddQuad(mesh, v.Min(), v.Max(), color, uvBox.Min(), uvBox.Max());
        return;
    }

    Corners xy;
    Corners uv;
    // A full radial image needs no cuts, whatever its method, origin or direction, so one quad
    // does.
    if (m_FillAmount >= 1.0f) {
        AddQuad(mesh, v.Min(), v.Max(), color, uvBox.Min(), uvBox.Max());
        return;
    }
    if (m_FillMethod == FillMethod::Radial90) {
        SubQuad(v, 0.0f, 1.0f, 0.0f, 1.0f, xy);
        SubQuad(uvBox, 0.0f, 1.0f, 0.0f, 1.0f, uv);
        if (RadialCut(xy, uv, m_FillAmount, m_FillClockwise, m_FillOrigin % 4)) AddCorners(mesh, xy, color, uv);
        return;
    }
    if (m_FillMethod == FillMethod::Radial180) {
        // Two quarter-turn wipes about the middle of the origin's edge.
        const int origin = m_FillOrigin % 4;
        // Swaps the halves for the top and right origins, so that side 0 is the half a clockwise
        // wipe enters first: left for the bottom origin, upper for left, right for top, lower for
        // right.
        const int even = origin > 1 ? 1 : 0;
        for (int side = 0; side < 2; ++side) {
            float fx0 = 0.0f, fx1 = 1.0f, fy0 = 0.0f, fy1 = 1.0f;
            if (origin == 0 || origin == 2) {
                fx0 = side == even ? 0.0f : 0.5f;
                fx1 = side == even ? 0.5f : 1.0f;
            } else {
                fy0 = side == even ? 0.5f : 0.0f;
                fy1 = side == even ? 1.0f : 0.5f;
            }
            SubQuad(v, fx0, fx1, fy0, fy1, xy);
            SubQuad(uvBox, fx0, fx1, fy0, fy1, uv);
            // Each half takes one unit of the doubled fill. Clockwise at 0.75, side 0 gets 1.5,
            // clamped to full, and side 1 gets 0.5; the other direction swaps the two.
            const float value = m_FillClockwise ? m_FillAmount * 2.0f - static_cast<float>(side)
                                                : m_FillAmount * 2.0f - static_cast<float>(1 - side);
            // The pivot is the half's own corner at the middle of the origin's edge: for the
            // bottom origin, corner 3 of the left half and corner 0 of the right half.
            if (RadialCut(xy, uv, Mathf::Clamp01(value), m_FillClockwise, (side + origin + 3) % 4))
                AddCorners(mesh, xy, color, uv);
        }
        return;
    }
    // Radial360: four quarter-turn wipes about the centre, one per quadrant.
    const int origin = m_FillOrigin % 4;
    // Quadrants are numbered like quad corners, from the bottom left, which is clockwise order.
    for (int corner = 0; corner < 4; ++corner) {
        const float fx0 = corner < 2 ? 0.0f : 0.5f;
        const float fy0 = (corner == 0 || corner == 3) ? 0.0f : 0.5f;
        SubQuad(v, fx0, fx0 + 0.5f, fy0, fy0 + 0.5f, xy);
        SubQuad(uvBox, fx0, fx0 + 0.5f, fy0, fy0 + 0.5f, uv);
        // The quadrant's place in the clockwise sequence. With the right origin the bottom right
        // quadrant (3) gets (3 + 1) % 4 = 0 and fills first.
        const int turn = (corner + origin) % 4;
        // At a fill of 0.6 clockwise, turns 0 to 3 get 2.4, 1.4, 0.4 and -0.6: two full quadrants,
        // one partly cut and one that RadialCut drops after clamping.
        const float value = m_FillClockwise ? m_FillAmount * 4.0f - static_cast<float>(turn)
                                            : m_FillAmount * 4.0f - static_cast<float>(3 - turn);
        // A quadrant's corner opposite its own number is the one at the centre, so (corner + 2) %
        // 4 makes all four turn about the same point.
        if (RadialCut(xy, uv, Mathf::Clamp01(value), m_FillClockwise, (corner + 2) % 4))
            AddCorners(mesh, xy, color, uv);
    }
}

}  // namespace engine
