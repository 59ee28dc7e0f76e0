// The TaskInfo table's row. One task: the seven-day tasks and the in-battle task. Its columns are declared once, in
// the schema below.
#pragma once

#include <string>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto TaskInfoSchema = qk::MakeSchema("TaskInfo", {
    {"Reward", qk::ColumnType::String},
    {"CommonReward", qk::ColumnType::String},
    {"SeniorReward", qk::ColumnType::String},
    {"TaskClassify", qk::ColumnType::Int},
    {"EventId", qk::ColumnType::Int},
    {"Count", qk::ColumnType::Int},
    {"LanguageId", qk::ColumnType::Int},
    {"Icon", qk::ColumnType::String},
    {"ActivityId", qk::ColumnType::Int},
});

class QKTaskInfo final : public qk::QKDataRow<TaskInfoSchema> {
public:
    // Reward list, shown on the task and granted when it is claimed.
    const std::string& Reward() const { return String<"Reward">(); }
    // Not read.
    const std::string& CommonReward() const { return String<"CommonReward">(); }
    // Not read.
    const std::string& SeniorReward() const { return String<"SeniorReward">(); }
    // Task type; type 1 progress is cleared at each battle end while not done.
    int TaskClassify() const { return Int<"TaskClassify">(); }
    // The kind of progress that counts.
    int EventId() const { return Int<"EventId">(); }
    // Progress needed.
    int Count() const { return Int<"Count">(); }
    // Text id of the task's name.
    int LanguageId() const { return Int<"LanguageId">(); }
    // Sprite of the task's icon.
    const std::string& Icon() const { return String<"Icon">(); }
    // Only rows with 0 are drawn as seven-day tasks.
    int ActivityId() const { return Int<"ActivityId">(); }
};

}  // namespace qk::main
