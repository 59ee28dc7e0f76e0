// The hit tests of the blockers with a hole.
#include "framework/ui/HollowGraphicRect.h"

#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/RectTransformUtility.h"

namespace qk {

using engine::RectTransformUtility;

// True means this graphic takes the pointer, false lets it through to whatever lies below. Outside
// its own rectangle it takes nothing, so the hole only matters where the two overlap.
bool RectHollowGraphicRect::IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* camera) const {
    if (!RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, camera)) return false;
    const engine::RectTransform* hole = Hollow.Get();
    if (!hole || !hole->gameObject().ActiveSelf()) return true;
    return !RectTransformUtility::RectangleContainsScreenPoint(*hole, screenPoint, camera);
}

void RectHollowGraphicRect::ReadFields(engine::TemplateFields& fields) { ReferenceFields.Read(*this, fields); }

// Squared distances are compared, so no square root is needed. With Center (0, 0) and Radius 50,
// the local point (30, 40) gives 2500 > 2500, which is false, so it passes; (30, 41) gives 2581
// and is blocked.
bool CircleHollowGraphicRect::IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* camera) const {
    if (!RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, camera)) return false;
    if (Radius <= 0.0f) return true;
    const engine::RectTransform* space = CircleParent.Get();
    engine::Vector2 local;
    // Center and Radius are measured in this space, so the screen point is converted first. If
    // that fails, the rectangle blocks as if it had no hole.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(space ? *space : rectTransform(), screenPoint, camera,
                                                                  local))
        return true;
    // A point on the circle's edge passes through.
    return (local - Center).SqrMagnitude() > Radius * Radius;
}

void CircleHollowGraphicRect::ReadFields(engine::TemplateFields& fields) {
    ReferenceFields.Read(*this, fields);
    fields.Read("Center", Center);
    fields.Read("Radius", Radius);
}

}  // namespace qk
