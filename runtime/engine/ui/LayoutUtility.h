// LayoutUtility: what a layout reads of an object: the min, preferred and flexible sizes its layout
// elements give, the highest priority answering and the largest value winning within a priority.
#pragma once

#include "runtime/engine/ui/LayoutElementInterface.h"

namespace engine {

class RectTransform;

struct LayoutUtility {
    using Property = float (ILayoutElement::*)() const;

    // Axis 0 is horizontal, 1 vertical.
    static float GetMinSize(const RectTransform& rect, int axis);
    // Never below the min size.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);

    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetFlexibleWidth(const RectTransform& rect) { return GetFlexibleSize(rect, 0); }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleHeight(const RectTransform& rect) { return GetFlexibleSize(rect, 1); }

    // The property over the enabled layout elements on the object; negative answers are skipped;
    // `defaultValue` when none answers.
    static float GetLayoutProperty(const RectTransform& rect, Property property, float defaultValue);
    // An enabled ILayoutIgnorer on the object asks to be left out of its parent's layout.
    static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace engine
