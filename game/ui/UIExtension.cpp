// Form opens refused, and said so, while the framework has no UI component.
#include "game/ui/UIExtension.h"

#include <string>

#include "runtime/engine/core/Log.h"

namespace qk::main {

std::optional<int> UIExtension::OpenUIForm(appfw::UIComponent* uiComponent, UIFormId uiFormId, std::any userData) {
    engine::Log::Warning("Can not open UI form '" + std::to_string(static_cast<int>(uiFormId)) +
                         "': there is no UI component.");
    return std::nullopt;
}

}  // namespace qk::main
