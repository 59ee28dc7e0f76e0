// The ReactionGroupInfo table's row. One reaction group: a set of reaction animations a snake can show. Its columns
// are declared once, in the schema below.
#pragma once

#include <string>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto ReactionGroupInfoSchema = qk::MakeSchema("ReactionGroupInfo", {
    {"AssetPath", qk::ColumnType::String},
    {"Cost", qk::ColumnType::Int},
    {"CostType", qk::ColumnType::Int},
    {"Prefab", qk::ColumnType::String},
});

class QKReactionGroupInfo final : public qk::QKDataRow<ReactionGroupInfoSchema> {
public:
    // Atlas of the group's icons (sprites "1", "2", ... by cell position).
    const std::string& AssetPath() const { return String<"AssetPath">(); }
    // Price: coins when CostType is 1, ads to watch when it is 2.
    int Cost() const { return Int<"Cost">(); }
    // 0 owned from the start, 1 bought with coins, 2 earned by ads.
    int CostType() const { return Int<"CostType">(); }
    // Asset name of the group's animation.
    const std::string& Prefab() const { return String<"Prefab">(); }
};

}  // namespace qk::main
