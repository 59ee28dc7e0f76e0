// The NewExpressionInfo table's row. One animated expression head and its tail (Id = a face id or a skin's own
// expression id); the expression service loads the templates named here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/data/tables/ExpressionAnimationRow.h"

namespace qk::main {

inline constexpr auto NewExpressionInfoSchema = qk::MakeSchema("NewExpressionInfo", ExpressionAnimationColumns, {
    {"TailPath", qk::ColumnType::String},
    {"FacePath", qk::ColumnType::String},
});

class QKNewExpressionInfo final : public ExpressionAnimationRow<NewExpressionInfoSchema> {
public:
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
