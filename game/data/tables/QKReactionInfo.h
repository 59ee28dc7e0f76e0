// The ReactionInfo table's row. One single reaction. Its columns are declared once, in the schema below.
#pragma once

#include <string>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto ReactionInfoSchema = qk::MakeSchema("ReactionInfo", {
    {"AssetPath", qk::ColumnType::String},
    {"Cost", qk::ColumnType::Int},
});

class QKReactionInfo final : public qk::QKDataRow<ReactionInfoSchema> {
public:
    // Icon sprite in the atlas "Common_Reaction".
    const std::string& AssetPath() const { return String<"AssetPath">(); }
    // Coin price.
    int Cost() const { return Int<"Cost">(); }
};

}  // namespace qk::main
