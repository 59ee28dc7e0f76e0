// Row and column layout: the group's sizes from its children (along: sums with spacing; across: the
// largest) and the children's positions and sizes in the group's rectangle.
#include "runtime/engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "runtime/engine/math/Mathf.h"
#include "runtime/engine/ui/LayoutUtility.h"
#include "runtime/engine/ui/RectTransform.h"

namespace engine {
namespace {

// CalcAlongAxis folds the children's sizes into the group's min, preferred and flexible totals,
// and SetChildrenAlongAxis later reads those totals back to share out the group's real size. Both
// take child sizes from GetChildSizes with the same flags, so the totals match what is handed out;
// the calculation for an axis must therefore run before its placement. The axis and isVertical
// together decide whether children are stacked along the axis or laid side by side across it.
float AxisOf(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(Vector3 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::GetChildSizes(
    const RectTransform& child, int axis, bool controlSize, bool forceExpand) const {
    ChildSizes sizes{};
    if (controlSize) {
        sizes = {LayoutUtility::GetMinSize(child, axis), LayoutUtility::GetPreferredSize(child, axis),
                 LayoutUtility::GetFlexibleSize(child, axis)};
    } else {
        // A child whose size is not controlled reports its current size as both min and preferred,
        // so interpolating between the two gives that size back.
        const float size = AxisOf(child.SizeDelta(), axis);
        sizes = {size, size, 0.0f};
    }
    if (forceExpand) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    const bool controlSize = ControlSize(axis);
    const bool useScale = UseScale(axis);
    const bool forceExpand = ForceExpand(axis);
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0.0f;
    // True when the axis is not the one the children follow: a column (isVertical) is across on
    // axis 0 and along on axis 1, a row the other way round.
    const bool across = isVertical != (axis == 1);
    const std::vector<RectTransform*>& children = RectChildren();
    for (const RectTransform* child : children) {
        ChildSizes s = GetChildSizes(*child, axis, controlSize, forceExpand);
        if (useScale) {
            const float scale = AxisOf(child->transform().LocalScale(), axis);
            s = {s.min * scale, s.preferred * scale, s.flexible * scale};
        }
        if (across) {
            // Padding is added to each candidate because the running maximum already starts at the
            // padding, which is also the result for an empty group.
            totalMin = std::max(s.min + padding, totalMin);
            totalPreferred = std::max(s.preferred + padding, totalPreferred);
            totalFlexible = std::max(s.flexible, totalFlexible);
        } else {
            totalMin += s.min + m_Spacing;
            totalPreferred += s.preferred + m_Spacing;
            totalFlexible += s.flexible;
        }
    }
    if (!across && !children.empty()) {
        // The loop added a spacing after each child, one more than there are gaps: three children
        // of 100 with spacing 10 add up to 330, corrected to 320.
        totalMin -= m_Spacing;
        totalPreferred -= m_Spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = AxisOf(rectTransform().GetRect().Size(), axis);
    const bool controlSize = ControlSize(axis);
    const bool useScale = UseScale(axis);
    const bool forceExpand = ForceExpand(axis);
    const float alignment = AlignmentOnAxis(axis);
    const bool across = isVertical != (axis == 1);
    const std::vector<RectTransform*>& children = RectChildren();
    const int count = static_cast<int>(children.size());
    // Only the visiting order is reversed; the child list itself is unchanged.
    const auto childAt = [&](int i) -> RectTransform& {
        return *children[static_cast<std::size_t>(m_ReverseArrangement ? count - 1 - i : i)];
    };
    const auto scaleOf = [&](const RectTransform& child) {
        return useScale ? AxisOf(child.transform().LocalScale(), axis) : 1.0f;
    };

    if (across) {
        const float innerSize = size - static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
        for (int i = 0; i < count; ++i) {
            RectTransform& child = childAt(i);
            const ChildSizes s = GetChildSizes(child, axis, controlSize, forceExpand);
            const float scale = scaleOf(child);
            // A child with min 50 and preferred 80 in an inner size of 200 gets 80, or the full
            // 200 when it is flexible. A min above the inner size wins, and the child then
            // overflows.
            const float required = Mathf::Clamp(innerSize, s.min, s.flexible > 0.0f ? size : s.preferred);
            const float start = StartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required, scale);
            } else {
                // The child keeps its size and is shifted within its slot by the alignment: a
                // child of 100 in a slot of 200 moves by 50 at alignment 0.5.
                const float offsetInCell = (required - AxisOf(child.SizeDelta(), axis)) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }

    float position = static_cast<float>(axis == 0 ? Padding().left : Padding().top);
    float flexibleMultiplier = 0.0f;
    const float surplus = size - TotalPreferredSize(axis);
    if (surplus > 0.0f) {
        if (TotalFlexibleSize(axis) == 0.0f) {
            const float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
            // With nobody to take the surplus, the row moves as one block. The padding is taken
            // off because StartOffset is given the content's size alone, as in the branch above.
            position = StartOffset(axis, TotalPreferredSize(axis) - padding);
        } else if (TotalFlexibleSize(axis) > 0.0f) {
            // Space per unit of flexible size: a surplus of 100 over a flexible total of 2 gives
            // 50 to a child with flexible size 1.
            flexibleMultiplier = surplus / TotalFlexibleSize(axis);
        }
    }
    float minToPreferred = 0.0f;
    // Equal totals would divide by zero. Otherwise a size of 250 between min 200 and preferred 300
    // gives 0.5, and a child with min 50 and preferred 100 gets 75.
    if (TotalMinSize(axis) != TotalPreferredSize(axis))
        minToPreferred = Mathf::Clamp01((size - TotalMinSize(axis)) / (TotalPreferredSize(axis) - TotalMinSize(axis)));
    for (int i = 0; i < count; ++i) {
        RectTransform& child = childAt(i);
        const ChildSizes s = GetChildSizes(child, axis, controlSize, forceExpand);
        const float scale = scaleOf(child);
        const float childSize = Mathf::Lerp(s.min, s.preferred, minToPreferred) + s.flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, position, childSize, scale);
        } else {
            const float offsetInCell = (childSize - AxisOf(child.SizeDelta(), axis)) * alignment;
            SetChildAlongAxis(child, axis, position + offsetInCell, scale);
        }
        // Advances by the scaled size, matching the scaled totals: a child of 100 at scale 0.5
        // with spacing 10 moves the next one by 60.
        position += childSize * scale + m_Spacing;
    }
}

}  // namespace engine
