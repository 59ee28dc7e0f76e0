// The NewExpressionInfo table's row. One animated expression head and its tail (Id = a face id or a skin's own
// expression id); the expression service loads the templates named here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto NewExpressionInfoSchema = qk::MakeSchema("NewExpressionInfo", {
    {"Idle", qk::ColumnType::StringArray},
    {"Eat", qk::ColumnType::StringArray},
    {"Dead", qk::ColumnType::StringArray},
    {"KillingSpree", qk::ColumnType::StringArray},
    {"Masticate", qk::ColumnType::StringArray},
    {"Kill", qk::ColumnType::StringArray},
    {"TailPath", qk::ColumnType::String},
    {"FacePath", qk::ColumnType::String},
});

class QKNewExpressionInfo final : public qk::QKDataRow<NewExpressionInfoSchema> {
public:
    // Not read: the idle animation is always "NormalExpression".
    const std::vector<std::string>& Idle() const { return StringArray<"Idle">(); }
    // Not read: always "Eat".
    const std::vector<std::string>& Eat() const { return StringArray<"Eat">(); }
    // Animation names; one at random plays once when the snake dies.
    const std::vector<std::string>& Dead() const { return StringArray<"Dead">(); }
    // Not read: always "KillingSpree".
    const std::vector<std::string>& KillingSpree() const { return StringArray<"KillingSpree">(); }
    // Not read: always "Masticate".
    const std::vector<std::string>& Masticate() const { return StringArray<"Masticate">(); }
    // Animation names; one at random plays when the snake kills another.
    const std::vector<std::string>& Kill() const { return StringArray<"Kill">(); }
    // Tail template asset name; empty: no tail.
    const std::string& TailPath() const { return String<"TailPath">(); }
    // Head template asset name (screens load the "UISnake" twin of "Snake").
    const std::string& FacePath() const { return String<"FacePath">(); }

    // One of Dead or Kill drawn uniformly; empty when the list is empty or the drawn piece is (the
    // caller then plays nothing).
    std::string_view RandomDeadAnimation() const;
    std::string_view RandomKillAnimation() const;
};

}  // namespace qk::main
