// The AItypeInfo table's row. One behaviour type of computer-driven snakes (Id = AI type id); the battle's AI type
// drawings weight the rows in file order, and the rank and test-AI weight arrays go by that order.
#pragma once

#include <string>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto AItypeInfoSchema = qk::MakeSchema("AItypeInfo", {
    {"AIType", qk::ColumnType::String},
    {"FindInterval", qk::ColumnType::Int},
    {"AvoidDis", qk::ColumnType::Float},
    {"AcceleratDis", qk::ColumnType::Float},
    {"DodgeInterval", qk::ColumnType::Int},
    {"IsSpeedup", qk::ColumnType::Int},
    {"Weight0", qk::ColumnType::Int},
    {"Weight1", qk::ColumnType::Int},
    {"Weight2", qk::ColumnType::Int},
    {"WeightTeam", qk::ColumnType::Int},
});

class QKAItypeInfo final : public qk::QKDataRow<AItypeInfoSchema> {
public:
    // Name given to the AI snake's scene object.
    const std::string& AIType() const { return String<"AIType">(); }
    // Updates between two scans for foods and enemy parts.
    int FindInterval() const { return Int<"FindInterval">(); }
    // Dodge distance, times the snake's scale.
    float AvoidDis() const { return Float<"AvoidDis">(); }
    // Distance, times the snake's scale, within which a dodge boosts.
    float AcceleratDis() const { return Float<"AcceleratDis">(); }
    // Updates between two dodge checks.
    int DodgeInterval() const { return Int<"DodgeInterval">(); }
    // 1: boosts toward food dropped by a snake; other values never.
    int IsSpeedup() const { return Int<"IsSpeedup">(); }
    // Weight in the general AI type drawing.
    int Weight0() const { return Int<"Weight0">(); }
    // Not read.
    int Weight1() const { return Int<"Weight1">(); }
    // Not read.
    int Weight2() const { return Int<"Weight2">(); }
    // Weight in the team-mode drawing.
    int WeightTeam() const { return Int<"WeightTeam">(); }
};

}  // namespace qk::main
