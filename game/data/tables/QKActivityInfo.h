// The ActivityInfo table's row. One reward box of the seasonal event (Ids 10501-10505, 10500 + box number); the
// event screens look the boxes up by these Ids.
#pragma once

#include <string>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto ActivityInfoSchema = qk::MakeSchema("ActivityInfo", {
    {"RewardData", qk::ColumnType::String},
    {"SkinId", qk::ColumnType::Int},
    {"FoodId", qk::ColumnType::Int},
    {"MapId", qk::ColumnType::Int},
    {"DucksNum", qk::ColumnType::Int},
    {"Ratio", qk::ColumnType::Float},
});

class QKActivityInfo final : public qk::QKDataRow<ActivityInfoSchema> {
public:
    // Reward list (JSON goods items): shown in the box's tip, granted when it opens.
    const std::string& RewardData() const { return String<"RewardData">(); }
    // Skin granted with the box when above 0.
    int SkinId() const { return Int<"SkinId">(); }
    // Not read.
    int FoodId() const { return Int<"FoodId">(); }
    // Not read.
    int MapId() const { return Int<"MapId">(); }
    // Event currency (goods 11014) the player must hold for the box to open.
    int DucksNum() const { return Int<"DucksNum">(); }
    // Not read.
    float Ratio() const { return Float<"Ratio">(); }
};

}  // namespace qk::main
