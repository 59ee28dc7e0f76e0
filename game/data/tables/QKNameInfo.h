// The NameInfo table's row. One name a simulated opponent can bear, drawn uniformly over the rows. Its text form
// differs from the common layout: Name is in cell 2 and Type in cell 3 (the Id is not used).
#pragma once

#include <string>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto NameInfoSchema = qk::MakeSchema("NameInfo", {
    {"Name", qk::ColumnType::String, 2},
    {"Type", qk::ColumnType::Int},
});

class QKNameInfo final : public qk::QKDataRow<NameInfoSchema> {
public:
    // The opponent's name.
    const std::string& Name() const { return String<"Name">(); }
    // Not read.
    int Type() const { return Int<"Type">(); }
};

}  // namespace qk::main
