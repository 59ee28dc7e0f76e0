// The UIFormInfo table's row. One form (Id = UIFormId value): where its template lives and how it opens. The row is
// the framework's UI form row as it stands.
#pragma once

#include <string>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto UIFormInfoSchema = qk::MakeSchema("UIFormInfo", {
    {"ModuleName", qk::ColumnType::String},
    {"AssetName", qk::ColumnType::String},
    {"UIGroupName", qk::ColumnType::String},
    {"AllowMultiInstance", qk::ColumnType::Bool},
    {"PauseCoveredUIForm", qk::ColumnType::Bool},
});

class QKUIFormInfo final : public qk::QKDataRow<UIFormInfoSchema> {
public:
    // Module folder of the template; empty: directly in the UI folder.
    const std::string& ModuleName() const { return String<"ModuleName">(); }
    // Template name.
    const std::string& AssetName() const { return String<"AssetName">(); }
    // Form group it opens in; the group "Third" shows one form at a time.
    const std::string& UIGroupName() const { return String<"UIGroupName">(); }
    // May open again while open or loading.
    bool AllowMultiInstance() const { return Bool<"AllowMultiInstance">(); }
    // Opening it pauses the forms it covers.
    bool PauseCoveredUIForm() const { return Bool<"PauseCoveredUIForm">(); }
};

}  // namespace qk::main
