// The SurvivalGameInfo table's row. One stage of survival mode's shrinking safe area. Its columns are declared once,
// in the schema below.
#pragma once

#include <string>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto SurvivalGameInfoSchema = qk::MakeSchema("SurvivalGameInfo", {
    {"Name", qk::ColumnType::String},
    {"Width", qk::ColumnType::Float},
    {"Height", qk::ColumnType::Float},
    {"MinAiReduce", qk::ColumnType::Float},
    {"MaxAiReduce", qk::ColumnType::Float},
    {"TargetAiNum", qk::ColumnType::Int},
});

class QKSurvivalGameInfo final : public qk::QKDataRow<SurvivalGameInfoSchema> {
public:
    // Not read.
    const std::string& Name() const { return String<"Name">(); }
    // Width of the stage's safe area, in map tiles.
    float Width() const { return Float<"Width">(); }
    // Height of the stage's safe area, in map tiles.
    float Height() const { return Float<"Height">(); }
    // Shortest wait, seconds, before the next AI player is taken out.
    float MinAiReduce() const { return Float<"MinAiReduce">(); }
    // Longest such wait, seconds.
    float MaxAiReduce() const { return Float<"MaxAiReduce">(); }
    // AI players are taken out while the roster holds more than this.
    int TargetAiNum() const { return Int<"TargetAiNum">(); }
};

}  // namespace qk::main
