// The FoodInfo table's row. One food look and value (Id = food id); foods are grouped into sets by Type and a
// spawned food is a random row of the chosen set.
#pragma once

#include <string>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto FoodInfoSchema = qk::MakeSchema("FoodInfo", {
    {"AssetName", qk::ColumnType::String},
    {"Score", qk::ColumnType::Int},
    {"Type", qk::ColumnType::Int},
});

class QKFoodInfo final : public qk::QKDataRow<FoodInfoSchema> {
public:
    // The arena sprite is "Food_" followed by this name.
    const std::string& AssetName() const { return String<"AssetName">(); }
    // Score for eating it, times the pickup's score factor.
    int Score() const { return Int<"Score">(); }
    // The food set.
    int Type() const { return Int<"Type">(); }
};

}  // namespace qk::main
