// The maths of an orthographic 2D camera: what part of the world it shows on which part of its target,
// and the conversions between world, viewport and screen points. Screen points are pixels of the
// target with the origin at the bottom-left and y up (the same space as input positions).
#pragma once

#include "runtime/engine/math/Rect.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/render/RenderTypes.h"
#include "runtime/engine/render/View2D.h"

namespace engine {

// Cameras look along +z and are not rotated: a 2D camera pans and zooms only.
struct OrthographicProjection {
    float orthographicSize = 5.0f;  // half the visible height, world units, > 0
    Vector3 position;               // world units; x, y at the middle of the viewport
    Rect viewport{0, 0, 1, 1};      // part of the target, normalised, origin bottom-left; clamped to [0, 1]
    PixelSize targetSize{1280, 720};  // the screen's or the target texture's pixels

    // The viewport in target pixels, origin bottom-left.
    Rect PixelRect() const;
    // Width over height of the viewport; 1 for an empty one.
    float Aspect() const;
    float PixelsPerUnit() const { return PixelRect().height / (2.0f * orthographicSize); }
    // The world rectangle shown (what culling tests against).
    Rect VisibleWorldRect() const;

    // z of a screen or viewport point is the distance in front of the camera (world z - camera z).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewportPoint) const;

    // The view that maps world units to the target's pixels (top-left origin) for drawing.
    View2D ToView() const;
    // The viewport in the backend's pixel space (top-left origin, y down), for clipping.
    engine::PixelRect ViewportPixels() const;
};

}  // namespace engine
