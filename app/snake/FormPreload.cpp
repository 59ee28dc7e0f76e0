// Form templates read ahead.
#include "app/snake/FormPreload.h"

#include <optional>
#include <string>

#include "game/ui/UIExtension.h"
#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/assets/templates/ObjectTemplate.h"
#include "runtime/engine/assets/templates/TemplateSprites.h"

namespace snake {

void PreloadFormTemplates(std::span<const qk::main::UIFormId> forms) {
    engine::AssetSystem* assets = engine::AssetSystem::Current();
    if (!assets) return;
    for (const qk::main::UIFormId id : forms) {
        const std::optional<std::string> path = qk::main::UIExtension::GetUIFormAsset(static_cast<int>(id));
        if (!path || !qk::main::UIExtension::HasUIFormTemplate(id)) continue;
        if (const auto* loaded = assets->LoadNow<engine::ObjectTemplate>(*path)) engine::LoadTemplateSpritesNow(*loaded, *assets);
    }
}

}  // namespace snake
