// The SnakeBodyColorInfo table's row. One body colour (Id = colour id). Its columns are declared once, in the schema
// below.
#pragma once

#include <string>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto SnakeBodyColorInfoSchema = qk::MakeSchema("SnakeBodyColorInfo", {
    {"AsssetName", qk::ColumnType::String},
});

class QKSnakeBodyColorInfo final : public qk::QKDataRow<SnakeBodyColorInfoSchema> {
public:
    // Segment sprite in the body-segment atlas (the name is spelled with three s).
    const std::string& AsssetName() const { return String<"AsssetName">(); }
};

}  // namespace qk::main
