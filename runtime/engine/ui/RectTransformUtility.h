// Conversions between screen points and UI rectangles: screen to a rectangle's plane and local space,
// containment of a screen point, and world to screen, through a canvas camera's view or none.
#pragma once

#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

// Screen points are pixels with the origin at the bottom-left and y up (as input positions).
// `camera` is the camera of a screen-space-camera canvas (Canvas::EventCamera), or nullptr for an
// overlay canvas, whose world space is the screen in pixels.
struct RectTransformUtility {
    // Where the line of sight through the screen point meets the rectangle's plane; false when the
    // plane is seen edge-on.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    // The same point in the rectangle's local space (the space of RectTransform::GetRect).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    // Minimum edges inside, maximum edges outside (Rect::Contains).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
};

}  // namespace engine
