// Grid layout: the group's sizes from the cell count, and the cell of each child by start corner,
// start axis and constraint.
#include "runtime/engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "runtime/engine/math/Mathf.h"
#include "runtime/engine/ui/RectTransform.h"

namespace engine {
namespace {

// Works in two stages per axis: the Calculate methods turn the child count into a row or column
// count and report the space it needs, then SetCellsAlongAxis sizes the children in the horizontal
// pass and positions them on both axes in the vertical one. The horizontal pass must come first,
// since a flexible grid derives its row count from the width the group has by then.
int CeilDiv(int count, int per) { return per > 0 ? count / per + (count % per != 0 ? 1 : 0) : count; }

// How many cells of `cell` with `spacing` fit into `extent` (at least 1).
int CellsThatFit(float extent, float cell, float spacing) {
    // Avoids a division by zero or a negative count. INT_MAX acts as "no limit": CeilDiv then
    // gives one line for a non-empty group, and SetCellsAlongAxis clamps it to the child count.
    if (cell + spacing <= 0.0f) return INT_MAX;
    // The spacing is added to the extent because n cells have only n - 1 gaps: 320 with cells of
    // 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps such an exact fit from rounding down
    // to 2.
    return std::max(1, Mathf::FloorToInt((extent + spacing + 0.001f) / (cell + spacing)));
}

}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(RectChildren().size());
    int minColumns = 1;
    int preferredColumns = 1;
    if (m_Constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = m_ConstraintCount;
    } else if (m_Constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, m_ConstraintCount);
    } else {
        // Prefers a roughly square grid, so 10 children ask for 4 columns, while the minimum stays
        // at one column.
        preferredColumns = Mathf::CeilToInt(std::sqrt(static_cast<double>(count)));
    }
    const float padding = static_cast<float>(Padding().Horizontal());
    SetLayoutInputForAxis(padding + (m_CellSize.x + m_Spacing.x) * static_cast<float>(minColumns) - m_Spacing.x,
                          padding + (m_CellSize.x + m_Spacing.x) * static_cast<float>(preferredColumns) - m_Spacing.x,
                          -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(RectChildren().size());
    int minRows = 1;
    if (m_Constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, m_ConstraintCount);
    } else if (m_Constraint == Constraint::FixedRowCount) {
        minRows = m_ConstraintCount;
    } else {
        // Reads the current width, so the horizontal layout must already be applied. With room for
        // 3 columns, 7 children need 3 rows.
        const float width = rectTransform().GetRect().width - static_cast<float>(Padding().Horizontal());
        minRows = CeilDiv(count, CellsThatFit(width, m_CellSize.x, m_Spacing.x));
    }
    const float space = static_cast<float>(Padding().Vertical()) +
                        (m_CellSize.y + m_Spacing.y) * static_cast<float>(minRows) - m_Spacing.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const std::vector<RectTransform*>& children = RectChildren();
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        for (RectTransform* child : children) {
            // With both anchors on the same point the size delta is the child's size itself,
            // whatever the size of the group.
            child->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
            child->SetSizeDelta(m_CellSize);
        }
        return;
    }
    // An empty group must leave here: std::clamp below needs an upper bound of at least 1.
    if (count == 0) return;
    const Rect rect = rectTransform().GetRect();
    int cellsX = 1;
    int cellsY = 1;
    if (m_Constraint == Constraint::FixedColumnCount) {
        cellsX = m_ConstraintCount;
        if (count > cellsX) cellsY = CeilDiv(count, cellsX);
    } else if (m_Constraint == Constraint::FixedRowCount) {
        cellsY = m_ConstraintCount;
        if (count > cellsY) cellsX = CeilDiv(count, cellsY);
    } else {
        cellsX = CellsThatFit(rect.width - static_cast<float>(Padding().Horizontal()), m_CellSize.x, m_Spacing.x);
        cellsY = CellsThatFit(rect.height - static_cast<float>(Padding().Vertical()), m_CellSize.y, m_Spacing.y);
    }
    // Relies on the order of the Corner values: odd ones are on the right, the last two at the
    // bottom.
    const int cornerX = static_cast<int>(m_StartCorner) % 2;
    const int cornerY = static_cast<int>(m_StartCorner) / 2;
    int perMainAxis = 0;
    int actualX = 0;
    int actualY = 0;
    if (m_StartAxis == Axis::Horizontal) {
        perMainAxis = cellsX;
        // Counts the cells really used, so that the alignment places the filled block and not the
        // empty cells: 2 children with room for 5 columns make a block of 2 by 1.
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
    }
    const Vector2 required{static_cast<float>(actualX) * m_CellSize.x + static_cast<float>(actualX - 1) * m_Spacing.x,
                           static_cast<float>(actualY) * m_CellSize.y + static_cast<float>(actualY - 1) * m_Spacing.y};
    const Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int x = m_StartAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = m_StartAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Mirrors within the used block: in 3 columns from a right corner the first child gets
        // column 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (m_CellSize.x + m_Spacing.x) * static_cast<float>(x), m_CellSize.x, 1.0f);
        SetChildAlongAxis(child, 1, start.y + (m_CellSize.y + m_Spacing.y) * static_cast<float>(y), m_CellSize.y, 1.0f);
    }
}

}  // namespace engine
