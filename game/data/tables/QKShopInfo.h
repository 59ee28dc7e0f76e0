// The ShopInfo table's row. One shop offer; the shop finds rows by Id (row 8 is the daily free gift) and the holiday
// pack its row by FormId.
#pragma once

#include <string>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto ShopInfoSchema = qk::MakeSchema("ShopInfo", {
    {"ShopType", qk::ColumnType::Int},
    {"FormId", qk::ColumnType::Int},
    {"Name", qk::ColumnType::String},
    {"CoinsNum", qk::ColumnType::Int},
    {"OriginalCoins", qk::ColumnType::Int},
    {"IconAsset", qk::ColumnType::String},
    {"Tip", qk::ColumnType::String},
    {"PriceKey", qk::ColumnType::String},
    {"PriceValue", qk::ColumnType::String},
    {"Rank", qk::ColumnType::Int},
});

class QKShopInfo final : public qk::QKDataRow<ShopInfoSchema> {
public:
    // Not read.
    int ShopType() const { return Int<"ShopType">(); }
    // Read only to find the holiday pack: the first row holding 139.
    int FormId() const { return Int<"FormId">(); }
    // Not read.
    const std::string& Name() const { return String<"Name">(); }
    // Coins of a coin pack, shown on its cell and granted.
    int CoinsNum() const { return Int<"CoinsNum">(); }
    // Coins of the free gift's coin outcome.
    int OriginalCoins() const { return Int<"OriginalCoins">(); }
    // Icon of a coin pack, also in its reward pop-up.
    const std::string& IconAsset() const { return String<"IconAsset">(); }
    // Not read.
    const std::string& Tip() const { return String<"Tip">(); }
    // Not read.
    const std::string& PriceKey() const { return String<"PriceKey">(); }
    // Not read.
    const std::string& PriceValue() const { return String<"PriceValue">(); }
    // Not read.
    int Rank() const { return Int<"Rank">(); }
};

}  // namespace qk::main
