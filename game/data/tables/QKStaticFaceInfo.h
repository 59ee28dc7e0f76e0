// The StaticFaceInfo table's row. One static face part (eyes or mouth). Its columns are declared once, in the schema
// below.
#pragma once

#include <string>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto StaticFaceInfoSchema = qk::MakeSchema("StaticFaceInfo", {
    {"Part", qk::ColumnType::Int},
    {"Atlas", qk::ColumnType::String},
    {"AssetPath", qk::ColumnType::String},
    {"Cost", qk::ColumnType::Int},
    {"Scale", qk::ColumnType::Float},
    {"Offset", qk::ColumnType::Float},
});

class QKStaticFaceInfo final : public qk::QKDataRow<StaticFaceInfoSchema> {
public:
    // 0 eyes, 1 mouth.
    int Part() const { return Int<"Part">(); }
    // Atlas of the part's sprite.
    const std::string& Atlas() const { return String<"Atlas">(); }
    // The part's sprite.
    const std::string& AssetPath() const { return String<"AssetPath">(); }
    // Coin price.
    int Cost() const { return Int<"Cost">(); }
    // Scale of the part on the head.
    float Scale() const { return Float<"Scale">(); }
    // Upward shift on the head, in hundredths of a unit.
    float Offset() const { return Float<"Offset">(); }
};

}  // namespace qk::main
