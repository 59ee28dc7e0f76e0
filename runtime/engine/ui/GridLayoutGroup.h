// GridLayoutGroup: children in a grid of equal cells, filled from a start corner along a start axis,
// with a free column count or a fixed number of columns or rows.
#pragma once

#include <cstdint>

#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/ui/LayoutGroup.h"

namespace engine {

// Every child is sized to the cell. Flexible: as many columns (or rows, along a vertical start axis)
// as fit the group's rectangle. The grid as a whole is placed in the group by the child alignment.
class GridLayoutGroup final : public Behaviour<GridLayoutGroup, LayoutGroup> {
public:
    enum class Corner : std::uint8_t { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis : std::uint8_t { Horizontal, Vertical };
    enum class Constraint : std::uint8_t { Flexible, FixedColumnCount, FixedRowCount };

    Corner StartCorner() const { return m_StartCorner; }
    void SetStartCorner(Corner corner) { SetProperty(m_StartCorner, corner); }
    // The axis filled first: Horizontal fills a row before the next.
    Axis StartAxis() const { return m_StartAxis; }
    void SetStartAxis(Axis axis) { SetProperty(m_StartAxis, axis); }
    Vector2 CellSize() const { return m_CellSize; }  // default (100, 100)
    void SetCellSize(Vector2 size) { SetProperty(m_CellSize, size); }
    Vector2 Spacing() const { return m_Spacing; }
    void SetSpacing(Vector2 spacing) { SetProperty(m_Spacing, spacing); }
    Constraint GetConstraint() const { return m_Constraint; }
    void SetConstraint(Constraint constraint) { SetProperty(m_Constraint, constraint); }
    // Columns or rows for the fixed constraints; at least 1.
    int ConstraintCount() const { return m_ConstraintCount; }
    void SetConstraintCount(int count) { SetProperty(m_ConstraintCount, count < 1 ? 1 : count); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    // Sizes only; positions are set in the vertical pass, once the group's height is known.
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);

    Corner m_StartCorner = Corner::UpperLeft;
    Axis m_StartAxis = Axis::Horizontal;
    Vector2 m_CellSize{100.0f, 100.0f};
    Vector2 m_Spacing;
    Constraint m_Constraint = Constraint::Flexible;
    int m_ConstraintCount = 2;
};

}  // namespace engine
