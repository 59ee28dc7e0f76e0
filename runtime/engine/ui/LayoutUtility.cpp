// LayoutUtility: the priority rule over an object's layout elements.
#include "runtime/engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "runtime/engine/ui/RectTransform.h"

namespace engine {

// Answers what a layout asks of one object by scanning its parts, each size getter passing the
// member function for its axis. An element that is skipped does not raise the priority to beat, so
// a lower one can still answer. With 50 and 80 at priority 0 and -1 at priority 1 the result is
// 80; if priority 1 gave 30, the result would be 30, although it is smaller.
float LayoutUtility::GetLayoutProperty(const RectTransform& rect, Property property, float defaultValue) {
    float value = defaultValue;
    int bestPriority = INT_MIN;
    for (const detail::UIPart& part : rect.Parts()) {
        const ILayoutElement* element = part.element;
        if (!element || !part.IsLive()) continue;
        const int priority = element->LayoutPriority();
        if (priority < bestPriority) continue;
        const float answer = (element->*property)();
        if (answer < 0.0f) continue;
        if (priority > bestPriority) {
            value = answer;
            bestPriority = priority;
        } else if (answer > value) {
            value = answer;
        }
    }
    return value;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return GetLayoutProperty(rect, axis == 0 ? &ILayoutElement::MinWidth : &ILayoutElement::MinHeight, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred =
        GetLayoutProperty(rect, axis == 0 ? &ILayoutElement::PreferredWidth : &ILayoutElement::PreferredHeight, 0.0f);
    // The two sizes may come from different elements: a min of 100 and a preferred size of 60 give
    // 100.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return GetLayoutProperty(rect, axis == 0 ? &ILayoutElement::FlexibleWidth : &ILayoutElement::FlexibleHeight, 0.0f);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    // The kind bits spare the scan for objects without an ignorer.
    if (!(rect.PartKinds() & detail::kPartLayoutIgnorer)) return false;
    for (const detail::UIPart& part : rect.Parts())
        if (part.ignorer && part.IsLive() && part.ignorer->IgnoreLayout()) return true;
    return false;
}

}  // namespace engine
