// Forms found and closed by their form-table row; opens refused, and said so, until the UI
// foundation's form helpers are in place.
#include "game/ui/UIExtension.h"

#include <string>

#include "framework/core/AssetUtility.h"
#include "framework/core/GameEntryBase.h"
#include "framework/platform/QKConstant.h"
#include "game/data/tables/QKUIFormInfo.h"
#include "runtime/appfw/datatable/DataTableComponent.h"
#include "runtime/appfw/ui/UIComponent.h"
#include "runtime/appfw/ui/UIFormLogic.h"
#include "runtime/appfw/ui/UIGroup.h"
#include "runtime/engine/core/Log.h"

namespace qk::main {
namespace {

std::string IdText(UIFormId uiFormId) { return std::to_string(static_cast<int>(uiFormId)); }

// The template of the form's row, or nothing without the table or the row.
std::optional<std::string> FormAsset(UIFormId uiFormId) {
    const appfw::DataTable<QKUIFormInfo>* table =
        GameEntryBase::DataTable ? GameEntryBase::DataTable->GetDataTable<QKUIFormInfo>() : nullptr;
    const QKUIFormInfo* row = table ? table->GetDataRow(static_cast<int>(uiFormId)) : nullptr;
    if (!row) return std::nullopt;
    return AssetUtility::GetUIFormAsset(row->AssetName(), row->ModuleName(), QKConstant::Standard::PATH_UI);
}

}  // namespace

std::optional<int> UIExtension::OpenUIForm(appfw::UIComponent* uiComponent, UIFormId uiFormId, std::any userData) {
    engine::Log::Warning("Can not open UI form '" + IdText(uiFormId) + "': the form helpers are not in place yet.");
    return std::nullopt;
}

bool UIExtension::HasUIForm(appfw::UIComponent* uiComponent, UIFormId uiFormId, std::string_view uiGroupName) {
    const std::optional<std::string> asset = FormAsset(uiFormId);
    if (!uiComponent || !asset) return false;
    if (uiGroupName.empty()) return uiComponent->HasUIForm(*asset);
    const appfw::UIGroup* group = uiComponent->GetUIGroup(uiGroupName);
    return group && group->HasUIForm(*asset);
}

bool UIExtension::IsLoadingUIForm(appfw::UIComponent* uiComponent, UIFormId uiFormId) {
    const std::optional<std::string> asset = FormAsset(uiFormId);
    return uiComponent && asset && uiComponent->IsLoadingUIForm(*asset);
}

void UIExtension::CloseUIForm(appfw::UIComponent* uiComponent, UIFormId uiFormId) {
    const std::optional<std::string> asset = FormAsset(uiFormId);
    appfw::UIFormLogic* form = uiComponent && asset ? uiComponent->GetUIForm(*asset) : nullptr;
    if (!form) {
        engine::Log::Warning("UI form '" + IdText(uiFormId) + "' is not open.");
        return;
    }
    uiComponent->CloseUIForm(*form);
}

}  // namespace qk::main
