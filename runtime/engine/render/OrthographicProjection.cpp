// Orthographic camera maths. Every conversion goes through the viewport's pixel rectangle, so
// screen, viewport and world agree for any viewport and target size.
#include "runtime/engine/render/OrthographicProjection.h"

#include <algorithm>
#include <cmath>

#include "runtime/engine/math/Mathf.h"

namespace engine {

// Converts between world, viewport and screen points for an unrotated camera. The chain starts at
// PixelRect, whose shape gives Aspect, which in turn sets the width of VisibleWorldRect. World
// conversions scale by that rectangle and screen conversions by the pixel one, with viewport
// coordinates as the step between them. ToView and ViewportPixels derive the drawing view and the
// clip rectangle from the same pixels.
Rect OrthographicProjection::PixelRect() const {
    const float x0 = Mathf::Clamp01(viewport.XMin());
    const float y0 = Mathf::Clamp01(viewport.YMin());
    const float x1 = Mathf::Clamp01(viewport.XMax());
    const float y1 = Mathf::Clamp01(viewport.YMax());
    const auto w = static_cast<float>(targetSize.width);
    const auto h = static_cast<float>(targetSize.height);
    // The max turns a viewport of negative size into an empty one, so width and height are never
    // negative.
    return Rect::MinMaxRect(x0 * w, y0 * h, std::max(x0, x1) * w, std::max(y0, y1) * h);
}

float OrthographicProjection::Aspect() const {
    const Rect pixels = PixelRect();
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

Rect OrthographicProjection::VisibleWorldRect() const {
    const float halfHeight = orthographicSize;
    // orthographicSize fixes the height and only the width follows the viewport's shape: size 5 at
    // aspect 2 shows 20 by 10 units.
    const float halfWidth = orthographicSize * Aspect();
    return {position.x - halfWidth, position.y - halfHeight, 2.0f * halfWidth, 2.0f * halfHeight};
}

Vector3 OrthographicProjection::WorldToViewportPoint(Vector3 world) const {
    const Rect visible = VisibleWorldRect();
    return {(world.x - visible.x) / visible.width, (world.y - visible.y) / visible.height, world.z - position.z};
}

Vector3 OrthographicProjection::ViewportToWorldPoint(Vector3 point) const {
    const Rect visible = VisibleWorldRect();
    return {visible.x + point.x * visible.width, visible.y + point.y * visible.height, position.z + point.z};
}

Vector3 OrthographicProjection::ScreenToViewportPoint(Vector3 screen) const {
    const Rect pixels = PixelRect();
    // An empty viewport divides by 1 instead of 0, which keeps the result finite.
    const float w = pixels.width > 0.0f ? pixels.width : 1.0f;
    const float h = pixels.height > 0.0f ? pixels.height : 1.0f;
    return {(screen.x - pixels.x) / w, (screen.y - pixels.y) / h, screen.z};
}

Vector3 OrthographicProjection::ViewportToScreenPoint(Vector3 point) const {
    const Rect pixels = PixelRect();
    return {pixels.x + point.x * pixels.width, pixels.y + point.y * pixels.height, point.z};
}

Vector3 OrthographicProjection::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 OrthographicProjection::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

View2D OrthographicProjection::ToView() const {
    const Rect pixels = PixelRect();
    const float ppu = PixelsPerUnit();
    const auto w = static_cast<float>(targetSize.width);
    const auto h = static_cast<float>(targetSize.height);
    // View2D puts its centre at the middle of the whole target; shift it so the camera's position
    // lands at the middle of the viewport instead (pixel rows run down, screen y up).
    const Vector2 viewportMiddle = pixels.Center();
    // For the right half of 1280 by 720 at size 5, the middle is x 960 and ppu is 72, so the
    // centre lies (960 - 640) / 72, about 4.44 units, left of the camera.
    const Vector2 center{position.x - (viewportMiddle.x - 0.5f * w) / ppu,
                         position.y - (viewportMiddle.y - 0.5f * h) / ppu};
    return View2D{center, ppu, targetSize};
}

PixelRect OrthographicProjection::ViewportPixels() const {
    const Rect pixels = PixelRect();
    // Edges are rounded, not sizes, so two viewports that share an edge meet without gap or
    // overlap: at 640.5 both use 641.
    const int left = static_cast<int>(std::lround(pixels.XMin()));
    const int right = static_cast<int>(std::lround(pixels.XMax()));
    const int bottom = static_cast<int>(std::lround(pixels.YMin()));
    const int top = static_cast<int>(std::lround(pixels.YMax()));
    return {left, targetSize.height - top, right - left, top - bottom};
}

}  // namespace engine

