// ContentSizeFitter: the size along each fitted axis, with the anchors kept.
#include "runtime/engine/ui/ContentSizeFitter.h"

#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/LayoutRebuilder.h"
#include "runtime/engine/ui/LayoutUtility.h"
#include "runtime/engine/ui/RectTransform.h"

namespace engine {

// Each layout pass runs FitAlongAxis for one axis, which asks LayoutUtility for the min or
// preferred size and writes it to the object's own rectangle; an Unconstrained axis stays
// untouched. Changed settings, enabling and resizing ask for a rebuild through SetDirty.
void ContentSizeFitter::FitAlongAxis(int axis) {
    const FitMode mode = axis == 0 ? m_HorizontalFit : m_VerticalFit;
    if (mode == FitMode::Unconstrained) return;
    RectTransform& rect = rectTransform();
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                                : LayoutUtility::GetPreferredSize(rect, axis);
    rect.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::OnDisable() {
    // Marks directly, because SetDirty's check would drop the request once the component is no
    // longer active and enabled.
    if (!gameObject().IsDestroying()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::SetDirty() {
    if (IsActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

}  // namespace engine
