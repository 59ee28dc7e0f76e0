// The FxInfo table's row. An effect asset row; no code reads it. Its columns are declared once, in the schema below.
#pragma once

#include <string>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto FxInfoSchema = qk::MakeSchema("FxInfo", {
    {"AssetsPath", qk::ColumnType::String},
});

class QKFxInfo final : public qk::QKDataRow<FxInfoSchema> {
public:
    // Not read.
    const std::string& AssetsPath() const { return String<"AssetsPath">(); }
};

}  // namespace qk::main
