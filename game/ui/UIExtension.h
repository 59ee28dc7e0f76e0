// Opening forms by form id, as far as the start-up services reach it so far.
#pragma once

#include <any>
#include <optional>

#include "framework/core/FrameworkComponents.h"
#include "game/ui/UIFormId.h"

namespace qk::main {

class UIExtension {
public:
    // The framework's serial id of the opening form, or nothing when the open is refused. Until the form
    // table's lookup and the UI component's open join this class with the UI foundation, every open is
    // refused with a warning naming the form id.
    static std::optional<int> OpenUIForm(appfw::UIComponent* uiComponent, UIFormId uiFormId, std::any userData);
};

}  // namespace qk::main
