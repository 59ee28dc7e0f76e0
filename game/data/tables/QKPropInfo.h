// The PropInfo table's row. One in-battle power-up (Id = power-up id, also the pickup's buff id); map buffs are
// random rows, and the upgrade pages list the power-ups.
#pragma once

#include <string>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto PropInfoSchema = qk::MakeSchema("PropInfo", {
    {"PropName", qk::ColumnType::String},
    {"AssetName", qk::ColumnType::String},
    {"Icon", qk::ColumnType::String},
    {"Duration", qk::ColumnType::Float},
    {"Score", qk::ColumnType::Int},
    {"LanguageId", qk::ColumnType::Int},
});

class QKPropInfo final : public qk::QKDataRow<PropInfoSchema> {
public:
    // Not read.
    const std::string& PropName() const { return String<"PropName">(); }
    // Arena sprite of the pickup.
    const std::string& AssetName() const { return String<"AssetName">(); }
    // Icon in the battle's buff list and the upgrade lists.
    const std::string& Icon() const { return String<"Icon">(); }
    // Seconds the effect lasts (the player's snake adds its upgrade bonus).
    float Duration() const { return Float<"Duration">(); }
    // Score added to the snake that eats the pickup.
    int Score() const { return Int<"Score">(); }
    // Not read.
    int LanguageId() const { return Int<"LanguageId">(); }
};

}  // namespace qk::main
