// The LuckyWheelInfo table's row. One slot of the lucky wheel: slot i shows row i in file order; a spin draws a row
// by Weight1 (normal) or Weight2 (advanced) over all rows.
#pragma once

#include <string>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto LuckyWheelInfoSchema = qk::MakeSchema("LuckyWheelInfo", {
    {"RewardData1", qk::ColumnType::String},
    {"RewardData2", qk::ColumnType::String},
    {"Weight1", qk::ColumnType::Int},
    {"CorrespondingId", qk::ColumnType::Int},
    {"DoubleRewardData", qk::ColumnType::String},
    {"Weight2", qk::ColumnType::Int},
});

class QKLuckyWheelInfo final : public qk::QKDataRow<LuckyWheelInfoSchema> {
public:
    // Reward list; its first item is the slot's prize.
    const std::string& RewardData1() const { return String<"RewardData1">(); }
    // Reward list; its first item replaces a skin or face prize already owned.
    const std::string& RewardData2() const { return String<"RewardData2">(); }
    // Weight in a normal spin.
    int Weight1() const { return Int<"Weight1">(); }
    // Skin or face id granted by a skin or face prize.
    int CorrespondingId() const { return Int<"CorrespondingId">(); }
    // Reward list; its first item replaces a countable prize in an advanced spin.
    const std::string& DoubleRewardData() const { return String<"DoubleRewardData">(); }
    // Weight in an advanced spin.
    int Weight2() const { return Int<"Weight2">(); }
};

}  // namespace qk::main
