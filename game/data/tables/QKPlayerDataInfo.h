// The PlayerDataInfo table's row. One statistics counter of the statistics store (Id = counter id); challenges refer
// to counters by Id.
#pragma once


#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto PlayerDataInfoSchema = qk::MakeSchema("PlayerDataInfo", {
    {"DataType", qk::ColumnType::Int},
    {"SaveType", qk::ColumnType::Int},
    {"ResetType", qk::ColumnType::Int},
});

class QKPlayerDataInfo final : public qk::QKDataRow<PlayerDataInfoSchema> {
public:
    // The statistic that feeds the counter (1 kills ... 14 challenges claimed).
    int DataType() const { return Int<"DataType">(); }
    // How a new value changes it: 1 add, 2 keep the larger, 3 the smaller, 4 replace.
    int SaveType() const { return Int<"SaveType">(); }
    // Not used: counters are never reset.
    int ResetType() const { return Int<"ResetType">(); }
};

}  // namespace qk::main
