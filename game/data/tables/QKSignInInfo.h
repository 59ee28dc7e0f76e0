// The SignInInfo table's row. One sign-in day. Its columns are declared once, in the schema below.
#pragma once


#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto SignInInfoSchema = qk::MakeSchema("SignInInfo", {
    {"Coin", qk::ColumnType::Int},
    {"Skin", qk::ColumnType::Int},
});

class QKSignInInfo final : public qk::QKDataRow<SignInInfoSchema> {
public:
    // Coins granted for signing in on that day.
    int Coin() const { return Int<"Coin">(); }
    // Above 0: the skin granted that day instead of the coins.
    int Skin() const { return Int<"Skin">(); }
};

}  // namespace qk::main
