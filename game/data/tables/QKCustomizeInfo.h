// The CustomizeInfo table's row. One colour of the customise page, in cell order (Id = body colour id appended to
// the custom skin's colours when its cell is tapped).
#pragma once

#include <string>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto CustomizeInfoSchema = qk::MakeSchema("CustomizeInfo", {
    {"Name", qk::ColumnType::String},
    {"IconAsset", qk::ColumnType::String},
    {"Cost", qk::ColumnType::Int},
});

class QKCustomizeInfo final : public qk::QKDataRow<CustomizeInfoSchema> {
public:
    // Not read.
    const std::string& Name() const { return String<"Name">(); }
    // Icon sprite of the colour cell.
    const std::string& IconAsset() const { return String<"IconAsset">(); }
    // Not used: a custom skin's price does not depend on it.
    int Cost() const { return Int<"Cost">(); }
};

}  // namespace qk::main
