// The ExpressionInfo table's row. An older expression table: loaded and kept by the expression service, but no
// column is read (the expressions in use come from NewExpressionInfo).
#pragma once

#include <string>
#include <vector>

#include "game/data/tables/ExpressionAnimationRow.h"

namespace qk::main {

inline constexpr auto ExpressionInfoSchema = qk::MakeSchema("ExpressionInfo", ExpressionAnimationColumns, {
    {"Tail", qk::ColumnType::StringArray},
});

class QKExpressionInfo final : public ExpressionAnimationRow<ExpressionInfoSchema> {
public:
    // Not read.
    const std::vector<std::string>& Tail() const { return StringArray<"Tail">(); }
};

}  // namespace qk::main
