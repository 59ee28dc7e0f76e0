// The SkinInfo table's row. One skin (Id = skin id). Its columns are declared once, in the schema below.
#pragma once

#include <vector>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto SkinInfoSchema = qk::MakeSchema("SkinInfo", {
    {"IconAsset", qk::ColumnType::IntArray},
    {"ExpressionID", qk::ColumnType::Int},
    {"HasTail", qk::ColumnType::Bool},
    {"CostType", qk::ColumnType::Int},
    {"UnLockTaskId", qk::ColumnType::Int},
    {"Cost", qk::ColumnType::Int},
    {"TryUse", qk::ColumnType::Bool},
    {"ActivityId", qk::ColumnType::Int},
    {"NewProductReminder", qk::ColumnType::Int},
});

class QKSkinInfo final : public qk::QKDataRow<SkinInfoSchema> {
public:
    // The skin's body colours (SnakeBodyColorInfo ids), in body order.
    const std::vector<int>& IconAsset() const { return IntArray<"IconAsset">(); }
    // The skin's own expression head (NewExpressionInfo id); 0 or less: none.
    int ExpressionID() const { return Int<"ExpressionID">(); }
    // The skin has a tail piece.
    bool HasTail() const { return Bool<"HasTail">(); }
    // 0 free, 1 coins, 2 ad pieces, 3 sign-in; above 3 counts as 2 and allows a trial.
    int CostType() const { return Int<"CostType">(); }
    // Not read.
    int UnLockTaskId() const { return Int<"UnLockTaskId">(); }
    // Coin price (type 1) or ad pieces needed (type 2).
    int Cost() const { return Int<"Cost">(); }
    // The skin may be tried for 12 hours.
    bool TryUse() const { return Bool<"TryUse">(); }
    // Not read.
    int ActivityId() const { return Int<"ActivityId">(); }
    // Above 0: the skin's cell carries a "new" mark.
    int NewProductReminder() const { return Int<"NewProductReminder">(); }
};

}  // namespace qk::main
