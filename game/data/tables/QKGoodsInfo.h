// The GoodsInfo table's row. One kind of goods the player can hold or be given (Id = goods id: 11001 coins, ...);
// every reward item names its goods by this Id.
#pragma once

#include <string>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto GoodsInfoSchema = qk::MakeSchema("GoodsInfo", {
    {"Type", qk::ColumnType::Int},
    {"Name", qk::ColumnType::String},
    {"Icon", qk::ColumnType::String},
    {"LanguageId", qk::ColumnType::Int},
});

class QKGoodsInfo final : public qk::QKDataRow<GoodsInfoSchema> {
public:
    // 1 countable goods, 2 a skin, 3 a face.
    int Type() const { return Int<"Type">(); }
    // Not read.
    const std::string& Name() const { return String<"Name">(); }
    // Icon sprite in reward lists, box tips, wheel slots and item buttons.
    const std::string& Icon() const { return String<"Icon">(); }
    // Text id of the goods' name.
    int LanguageId() const { return Int<"LanguageId">(); }
};

}  // namespace qk::main
