// The framework's UI form table row: where a form's template lives and how it opens. The game's
// UIFormInfo table row class adds nothing to it; its columns are declared here, once.
#pragma once

#include <string>

#include "framework/datatable/QKDataRow.h"

namespace qk {

inline constexpr auto UIFormInfoSchema = MakeSchema("UIFormInfo", {
    {"ModuleName", ColumnType::String},
    {"AssetName", ColumnType::String},
    {"UIGroupName", ColumnType::String},
    {"AllowMultiInstance", ColumnType::Bool},
    {"PauseCoveredUIForm", ColumnType::Bool},
});

// Id: the form id (a UIFormId value). Read-only like every row: tables are never changed after loading.
class QKUIFormInfoBase : public QKDataRow<UIFormInfoSchema> {
public:
    // Module folder of the template; empty: the template lies directly in the UI folder.
    const std::string& ModuleName() const { return String<"ModuleName">(); }
    // Template name.
    const std::string& AssetName() const { return String<"AssetName">(); }
    // Form group it opens in; the group "Third" shows one form at a time.
    const std::string& UIGroupName() const { return String<"UIGroupName">(); }
    // A further instance may open while one is open or loading.
    bool AllowMultiInstance() const { return Bool<"AllowMultiInstance">(); }
    // Handed to the UI component: the forms this form covers are paused.
    bool PauseCoveredUIForm() const { return Bool<"PauseCoveredUIForm">(); }
};

}  // namespace qk
