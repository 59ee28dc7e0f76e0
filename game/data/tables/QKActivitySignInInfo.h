// The ActivitySignInInfo table's row. One day of an event's limited-time sign-in; the running event's rows are those
// whose ActivityId is its id, keyed by Sort (the Id is not used).
#pragma once

#include <string>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto ActivitySignInInfoSchema = qk::MakeSchema("ActivitySignInInfo", {
    {"RewardIcon", qk::ColumnType::String},
    {"PropId", qk::ColumnType::Int},
    {"PropNum", qk::ColumnType::Int},
    {"ActivityId", qk::ColumnType::Int},
    {"Sort", qk::ColumnType::Int},
});

class QKActivitySignInInfo final : public qk::QKDataRow<ActivitySignInInfoSchema> {
public:
    // Icon sprite of the day's reward in the sign-in list.
    const std::string& RewardIcon() const { return String<"RewardIcon">(); }
    // Goods id of the day's reward.
    int PropId() const { return Int<"PropId">(); }
    // Count of the day's reward.
    int PropNum() const { return Int<"PropNum">(); }
    // Event id the row belongs to.
    int ActivityId() const { return Int<"ActivityId">(); }
    // Day number from 1: the event's start date plus Sort - 1 days.
    int Sort() const { return Int<"Sort">(); }
};

}  // namespace qk::main
