// The animation columns both expression tables hold (ExpressionInfo and NewExpressionInfo), declared and
// read once here; each table's row adds its own columns after them.
#pragma once

#include <string>
#include <vector>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

// In cell order, ahead of each table's own columns.
inline constexpr qk::ColumnDecl ExpressionAnimationColumns[] = {
    {"Idle", qk::ColumnType::StringArray},
    {"Eat", qk::ColumnType::StringArray},
    {"Dead", qk::ColumnType::StringArray},
    {"KillingSpree", qk::ColumnType::StringArray},
    {"Masticate", qk::ColumnType::StringArray},
    {"Kill", qk::ColumnType::StringArray},
};

// Animation names of a face's moments. Only NewExpressionInfo's Dead and Kill are read (one drawn at
// random when the snake dies or kills); the other moments always play "NormalExpression", "Eat",
// "KillingSpree" and "Masticate", and no column of the older ExpressionInfo is read.
template <const auto& TableSchemaOfRow>
class ExpressionAnimationRow : public qk::QKDataRow<TableSchemaOfRow> {
public:
    const std::vector<std::string>& Idle() const { return this->template StringArray<"Idle">(); }
    const std::vector<std::string>& Eat() const { return this->template StringArray<"Eat">(); }
    const std::vector<std::string>& Dead() const { return this->template StringArray<"Dead">(); }
    const std::vector<std::string>& KillingSpree() const { return this->template StringArray<"KillingSpree">(); }
    const std::vector<std::string>& Masticate() const { return this->template StringArray<"Masticate">(); }
    const std::vector<std::string>& Kill() const { return this->template StringArray<"Kill">(); }
};

}  // namespace qk::main
