// The OnLineTakInfo table's row. One step of the daily online-time reward: each day starts at the first row, a claim
// moves to the row with Id + 1, and a missing row ends the day's steps.
#pragma once

#include <string>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto OnLineTakInfoSchema = qk::MakeSchema("OnLineTakInfo", {
    {"Reward", qk::ColumnType::String},
    {"OnLineTime", qk::ColumnType::Int},
    {"LanguageId", qk::ColumnType::Int},
    {"Icon", qk::ColumnType::String},
});

class QKOnLineTakInfo final : public qk::QKDataRow<OnLineTakInfoSchema> {
public:
    // Reward list; its first item is the step's reward.
    const std::string& Reward() const { return String<"Reward">(); }
    // Seconds of online time needed to reach the step.
    int OnLineTime() const { return Int<"OnLineTime">(); }
    // Not read.
    int LanguageId() const { return Int<"LanguageId">(); }
    // Not read.
    const std::string& Icon() const { return String<"Icon">(); }
};

}  // namespace qk::main
