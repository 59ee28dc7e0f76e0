// Form opens refused, and said so, until the UI foundation's form helpers are in place.
#include "game/ui/UIExtension.h"

#include <string>

#include "runtime/engine/core/Log.h"

namespace qk::main {

std::optional<int> UIExtension::OpenUIForm(appfw::UIComponent* uiComponent, UIFormId uiFormId, std::any userData) {
    engine::Log::Warning("Can not open UI form '" + std::to_string(static_cast<int>(uiFormId)) +
                         "': the form helpers are not in place yet.");
    return std::nullopt;
}

}  // namespace qk::main
