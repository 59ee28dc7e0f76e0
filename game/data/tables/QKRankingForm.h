// The RankingForm table's row. One name and icon a generated opponent of the rank league can bear (a plain data
// table despite its name); the rank service pools all rows in file order (the Id is not used).
#pragma once

#include <string>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto RankingFormSchema = qk::MakeSchema("RankingForm", {
    {"Name", qk::ColumnType::String},
    {"Icon", qk::ColumnType::String},
    {"Score", qk::ColumnType::Int},
    {"Type", qk::ColumnType::Int},
});

class QKRankingForm final : public qk::QKDataRow<RankingFormSchema> {
public:
    // A name for the name pool.
    const std::string& Name() const { return String<"Name">(); }
    // An icon for the icon pool.
    const std::string& Icon() const { return String<"Icon">(); }
    // Not read.
    int Score() const { return Int<"Score">(); }
    // Not read.
    int Type() const { return Int<"Type">(); }
};

}  // namespace qk::main
