// LayoutGroup: the base of the components that place their children (horizontal, vertical, grid):
// padding, child alignment, the children taking part, the sizes the group reports and the helpers
// that set a child's position and size along one axis.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/text/TextGenerationSettings.h"  // TextAnchor: where children sit in the group
#include "runtime/engine/ui/LayoutElementInterface.h"
#include "runtime/engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

// Padding in local units, as whole numbers like the layouts of the templates.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    constexpr int Horizontal() const { return left + right; }
    constexpr int Vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

// A group drives the children it places: their anchors become the top-left corner (0, 1), and their
// anchored position (and size, where the group controls it). The children taking part are the active
// ones with a RectTransform that do not ignore layout, in sibling order. The group re-lays out when
// its own size changes (unless a parent group drives it), when a child joins, leaves, is activated or
// reordered (checked once per frame by the UI system), and when a child's sizes change.
class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    RectOffset Padding() const { return m_Padding; }
    void SetPadding(RectOffset padding) { SetProperty(m_Padding, padding); }
    TextAnchor ChildAlignment() const { return m_ChildAlignment; }
    void SetChildAlignment(TextAnchor alignment) { SetProperty(m_ChildAlignment, alignment); }

    // Collects the children taking part; subclasses call it first.
    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return m_TotalMin.x; }
    float PreferredWidth() const override { return m_TotalPreferred.x; }
    float FlexibleWidth() const override { return m_TotalFlexible.x; }
    float MinHeight() const override { return m_TotalMin.y; }
    float PreferredHeight() const override { return m_TotalPreferred.y; }
    float FlexibleHeight() const override { return m_TotalFlexible.y; }
    int LayoutPriority() const override { return 0; }

    // Marks the layout dirty when the set of children taking part changed since the last layout.
    void CheckChildren();

protected:
    LayoutGroup() = default;
    // A copy keeps the settings; it collects its own children at its first layout.
    LayoutGroup(const LayoutGroup& other)
        : UIBehaviour(other), m_Padding(other.m_Padding), m_ChildAlignment(other.m_ChildAlignment) {}

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;

    // Valid from CalculateLayoutInputHorizontal to the end of the same layout pass.
    const std::vector<RectTransform*>& RectChildren() const { return m_RectChildren; }
    float TotalMinSize(int axis) const { return axis == 0 ? m_TotalMin.x : m_TotalMin.y; }
    float TotalPreferredSize(int axis) const { return axis == 0 ? m_TotalPreferred.x : m_TotalPreferred.y; }
    float TotalFlexibleSize(int axis) const { return axis == 0 ? m_TotalFlexible.x : m_TotalFlexible.y; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // 0, 0.5 or 1 along the axis (0 = left or top) by the child alignment.
    float AlignmentOnAxis(int axis) const;
    // Where content of this size (padding excluded) starts along the axis, from the left or top edge.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places the child `position` units from the left (axis 0) or top (axis 1) edge, keeping its size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float scale = 1.0f);
    // The same, setting its size too.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size, float scale);
    void SetDirty();
    template <class T> void SetProperty(T& field, T value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }

private:
    std::uint64_t ChildSignature() const;
    bool IsRootGroup() const;

    RectOffset m_Padding;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> m_RectChildren;
    Vector2 m_TotalMin;
    Vector2 m_TotalPreferred;
    Vector2 m_TotalFlexible;
    std::uint64_t m_ChildSignature = 0;
};

}  // namespace engine
