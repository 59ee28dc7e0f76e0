// Quad corners: pivot offset, scale, rotation about the pivot, translation, then the view to pixels.
// UVs flip from the bottom-left based UV rect to the texture's top-down rows.
#include "runtime/engine/render/Quad.h"

#include <cmath>
#include <numbers>

namespace engine {

QuadVertices BuildQuadVertices(const QuadItem& item, const View2D& view) {
    const float radians = item.rotation * (std::numbers::pi_v<float> / 180.0f);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const Vector2 extent = Vector2::Scale(item.size, item.scale);
    const float left = -item.pivot.x * extent.x;
    const float bottom = -item.pivot.y * extent.y;
    const float right = left + extent.x;
    const float top = bottom + extent.y;
    const Vector2 corners[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};

    // Texture rows run top to bottom, so the UV rect's v flips here.
    const UvRect& uv = item.uvRect;
    const float u0 = uv.x;
    const float u1 = uv.x + uv.width;
    const float vBottom = 1.0f - uv.y;
    const float vTop = 1.0f - (uv.y + uv.height);
    const Vector2 uvs[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};

    const Color32 color = Color32(item.tint);
    QuadVertices vertices;
    for (int i = 0; i < 4; ++i) {
        const Vector2 local = corners[i];
        const Vector2 world{item.position.x + local.x * c - local.y * s, item.position.y + local.x * s + local.y * c};
        vertices[i] = {view.WorldToPixel(world), color, uvs[i]};
    }
    return vertices;
}

}  // namespace engine
