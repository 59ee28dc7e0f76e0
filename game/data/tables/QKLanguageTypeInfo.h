// The LanguageTypeInfo table's row. One language the player can choose (Id = language number); the settings'
// language page lists the rows in file order.
#pragma once

#include <string>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto LanguageTypeInfoSchema = qk::MakeSchema("LanguageTypeInfo", {
    {"Icon", qk::ColumnType::String},
    {"Name", qk::ColumnType::String},
    {"LanguageName", qk::ColumnType::String},
});

class QKLanguageTypeInfo final : public qk::QKDataRow<LanguageTypeInfoSchema> {
public:
    // Not shown.
    const std::string& Icon() const { return String<"Icon">(); }
    // The language's name, shown as written.
    const std::string& Name() const { return String<"Name">(); }
    // Not read.
    const std::string& LanguageName() const { return String<"LanguageName">(); }
};

}  // namespace qk::main
