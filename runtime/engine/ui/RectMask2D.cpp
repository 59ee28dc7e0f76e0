// RectMask2D: the padded clip rectangle and its pointer test.
#include "runtime/engine/ui/RectMask2D.h"

#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/RectTransformUtility.h"

namespace engine {

// Insets the rectangle edge by edge, and tests pointers against that same inset rectangle in local
// space.
Rect RectMask2D::ClipRect() const {
    const Rect r = rectTransform().GetRect();
    return Rect::MinMaxRect(r.XMin() + m_Padding.left, r.YMin() + m_Padding.bottom, r.XMax() - m_Padding.right,
                            r.YMax() - m_Padding.top);
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) const {
    Vector2 local;
    // A point that cannot be converted to local space counts as outside, and local is read only
    // after a successful conversion.
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, camera, local) &&
           ClipRect().Contains(local);
}

}  // namespace engine
