// The TaskSystemInfo table's row. One challenge level over the statistics counters. Its text form differs from the
// common layout: TaskType is in cell 2, cell 3 is not read, the other columns follow from cell 4.
#pragma once

#include <string>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto TaskSystemInfoSchema = qk::MakeSchema("TaskSystemInfo", {
    {"TaskType", qk::ColumnType::Int, 2},
    {"PlayerDataId", qk::ColumnType::Int, 4},
    {"PoolType", qk::ColumnType::Int},
    {"TaskNameKey", qk::ColumnType::String},
    {"TaskTarget", qk::ColumnType::Int},
    {"Reward", qk::ColumnType::String},
    {"SystemType", qk::ColumnType::Int},
    {"ResetTime", qk::ColumnType::Int},
    {"ResetType", qk::ColumnType::Int},
    {"Refresh", qk::ColumnType::Bool},
    {"Progress", qk::ColumnType::Bool},
    {"Double", qk::ColumnType::Bool},
    {"EnergyReward", qk::ColumnType::Int},
    {"ProTarget", qk::ColumnType::Int},
    {"ProReward", qk::ColumnType::String},
    {"Popup", qk::ColumnType::Int},
    {"Show", qk::ColumnType::Int},
});

class QKTaskSystemInfo final : public qk::QKDataRow<TaskSystemInfoSchema> {
public:
    // The challenge chain the row belongs to.
    int TaskType() const { return Int<"TaskType">(); }
    // The statistics counter measured (PlayerDataInfo id).
    int PlayerDataId() const { return Int<"PlayerDataId">(); }
    // Not read.
    int PoolType() const { return Int<"PoolType">(); }
    // Text id of the challenge's name, a decimal integer.
    const std::string& TaskNameKey() const { return String<"TaskNameKey">(); }
    // Counter value that completes the challenge.
    int TaskTarget() const { return Int<"TaskTarget">(); }
    // Reward list.
    const std::string& Reward() const { return String<"Reward">(); }
    // The task system of the row; the challenge manager takes 1.
    int SystemType() const { return Int<"SystemType">(); }
    // Not read.
    int ResetTime() const { return Int<"ResetTime">(); }
    // Not read.
    int ResetType() const { return Int<"ResetType">(); }
    // Not read.
    bool Refresh() const { return Bool<"Refresh">(); }
    // Not read.
    bool Progress() const { return Bool<"Progress">(); }
    // Not read.
    bool Double() const { return Bool<"Double">(); }
    // Not read.
    int EnergyReward() const { return Int<"EnergyReward">(); }
    // Not read.
    int ProTarget() const { return Int<"ProTarget">(); }
    // Not read.
    const std::string& ProReward() const { return String<"ProReward">(); }
    // Whether progress opens the challenge pop-up: 3 never.
    int Popup() const { return Int<"Popup">(); }
    // 0 or less: left out of the challenge list.
    int Show() const { return Int<"Show">(); }
};

}  // namespace qk::main
