// The ExpressionInfo table's row. An older expression table: loaded and kept by the expression service, but no
// column is read (the expressions in use come from NewExpressionInfo).
#pragma once

#include <string>
#include <vector>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto ExpressionInfoSchema = qk::MakeSchema("ExpressionInfo", {
    {"Idle", qk::ColumnType::StringArray},
    {"Eat", qk::ColumnType::StringArray},
    {"Dead", qk::ColumnType::StringArray},
    {"KillingSpree", qk::ColumnType::StringArray},
    {"Masticate", qk::ColumnType::StringArray},
    {"Kill", qk::ColumnType::StringArray},
    {"Tail", qk::ColumnType::StringArray},
});

class QKExpressionInfo final : public qk::QKDataRow<ExpressionInfoSchema> {
public:
    // Not read.
    const std::vector<std::string>& Idle() const { return StringArray<"Idle">(); }
    // Not read.
    const std::vector<std::string>& Eat() const { return StringArray<"Eat">(); }
    // Not read.
    const std::vector<std::string>& Dead() const { return StringArray<"Dead">(); }
    // Not read.
    const std::vector<std::string>& KillingSpree() const { return StringArray<"KillingSpree">(); }
    // Not read.
    const std::vector<std::string>& Masticate() const { return StringArray<"Masticate">(); }
    // Not read.
    const std::vector<std::string>& Kill() const { return StringArray<"Kill">(); }
    // Not read.
    const std::vector<std::string>& Tail() const { return StringArray<"Tail">(); }
};

}  // namespace qk::main
