// HorizontalLayoutGroup and VerticalLayoutGroup: children in one row or one column with spacing, each
// child sized between its min and preferred size and sharing the surplus by its flexible size.
#pragma once

#include "runtime/engine/scene/Component.h"
#include "runtime/engine/ui/LayoutGroup.h"

namespace engine {

// Along the row (or column) the children get min + (preferred - min) * t each, with t chosen so they
// fill the group when it is smaller than their preferred total, then the rest of the space by
// flexible shares; without flexible children the row is placed by the child alignment. Across it each
// child fills the inner space within its min and (if not flexible) preferred size, placed by the
// alignment. "Control child size" sets the children's sizes; without it they keep theirs and only
// move. "Force expand" gives every child a flexible share of at least 1.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return m_Spacing; }
    void SetSpacing(float spacing) { SetProperty(m_Spacing, spacing); }
    bool ChildForceExpandWidth() const { return m_ChildForceExpandWidth; }  // default true
    void SetChildForceExpandWidth(bool value) { SetProperty(m_ChildForceExpandWidth, value); }
    bool ChildForceExpandHeight() const { return m_ChildForceExpandHeight; }  // default true
    void SetChildForceExpandHeight(bool value) { SetProperty(m_ChildForceExpandHeight, value); }
    bool ChildControlWidth() const { return m_ChildControlWidth; }  // default true
    void SetChildControlWidth(bool value) { SetProperty(m_ChildControlWidth, value); }
    bool ChildControlHeight() const { return m_ChildControlHeight; }  // default true
    void SetChildControlHeight(bool value) { SetProperty(m_ChildControlHeight, value); }
    // The children's local scale multiplies their sizes in the layout.
    bool ChildScaleWidth() const { return m_ChildScaleWidth; }
    void SetChildScaleWidth(bool value) { SetProperty(m_ChildScaleWidth, value); }
    bool ChildScaleHeight() const { return m_ChildScaleHeight; }
    void SetChildScaleHeight(bool value) { SetProperty(m_ChildScaleHeight, value); }
    // Last child first.
    bool ReverseArrangement() const { return m_ReverseArrangement; }
    void SetReverseArrangement(bool value) { SetProperty(m_ReverseArrangement, value); }

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    struct ChildSizes {
        float min, preferred, flexible;
    };
    ChildSizes GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand) const;
    bool ControlSize(int axis) const { return axis == 0 ? m_ChildControlWidth : m_ChildControlHeight; }
    bool ForceExpand(int axis) const { return axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight; }
    bool UseScale(int axis) const { return axis == 0 ? m_ChildScaleWidth : m_ChildScaleHeight; }

    float m_Spacing = 0.0f;
    bool m_ChildForceExpandWidth = true;
    bool m_ChildForceExpandHeight = true;
    bool m_ChildControlWidth = true;
    bool m_ChildControlHeight = true;
    bool m_ChildScaleWidth = false;
    bool m_ChildScaleHeight = false;
    bool m_ReverseArrangement = false;
};

class HorizontalLayoutGroup final : public Behaviour<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup final : public Behaviour<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace engine
