// The CultivateInfo table's row. One upgrade level of the in-battle power-ups (Id = level, 1 to 10, the same rows
// for every power-up): level L + 1 prices the upgrade from L, level L gives the bonus at L.
#pragma once


#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto CultivateInfoSchema = qk::MakeSchema("CultivateInfo", {
    {"UpdateMethod", qk::ColumnType::Int},
    {"CostCount", qk::ColumnType::Int},
    {"Exp", qk::ColumnType::Int},
    {"Increase", qk::ColumnType::Int},
});

class QKCultivateInfo final : public qk::QKDataRow<CultivateInfoSchema> {
public:
    // 0: the upgrade to this level can be paid with coins; other: ad only.
    int UpdateMethod() const { return Int<"UpdateMethod">(); }
    // Coins (goods 11001) the upgrade to this level costs.
    int CostCount() const { return Int<"CostCount">(); }
    // Not read.
    int Exp() const { return Int<"Exp">(); }
    // Seconds added to a power-up's duration at this level.
    int Increase() const { return Int<"Increase">(); }
};

}  // namespace qk::main
