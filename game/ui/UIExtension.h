// Opening, closing and finding forms by form id, as far as the start-up services and the platform
// reach them so far.
#pragma once

#include <any>
#include <optional>
#include <string_view>

#include "framework/core/FrameworkComponents.h"
#include "game/ui/UIFormId.h"

namespace qk::main {

// Main thread only. A form id names its row of the UI form table of the registered data-table
// component; the row names the form's template.
class UIExtension {
public:
    // The framework's serial id of the opening form, or nothing when the open is refused. Until the form
    // table's lookup and the UI component's open join this class with the UI foundation, every open is
    // refused with a warning naming the form id.
    static std::optional<int> OpenUIForm(appfw::UIComponent* uiComponent, UIFormId uiFormId, std::any userData);
    // Whether a form with the template of that id's row is open (in the named group, or in any when the
    // name is empty); false without the component, the table or the row.
    static bool HasUIForm(appfw::UIComponent* uiComponent, UIFormId uiFormId, std::string_view uiGroupName = {});
    // Whether a form of that id's template is being loaded; false without the component, table or row.
    static bool IsLoadingUIForm(appfw::UIComponent* uiComponent, UIFormId uiFormId);
    // Closes the open form of that id; a warning when it is not open.
    static void CloseUIForm(appfw::UIComponent* uiComponent, UIFormId uiFormId);
};

}  // namespace qk::main
