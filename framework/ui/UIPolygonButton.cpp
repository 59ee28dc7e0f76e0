// The polygon button's lookup of its polygon and its hit test.
#include "framework/ui/UIPolygonButton.h"

#include "runtime/engine/render/Camera.h"
#include "runtime/engine/scene/GameObject.h"

namespace qk {

// Limits presses on a UI image to its polygon collider: the hit test fetches the collider through
// the caching lookup, converts the screen point to world space if a camera is given, and tests the
// point there.
engine::PolygonCollider2D* UIPolygonButton::Polygon() const {
    if (!areaPolygon.Get()) areaPolygon = GetComponent<engine::PolygonCollider2D>();
    return areaPolygon.Get();
}

bool UIPolygonButton::IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* camera) const {
    const engine::PolygonCollider2D* polygon = Polygon();
    if (!polygon) return false;
    const engine::Vector3 screen(screenPoint.x, screenPoint.y, 0.0f);
    return polygon->OverlapPoint(camera ? camera->ScreenToWorldPoint(screen) : screen);
}

}  // namespace qk
