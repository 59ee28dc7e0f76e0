// Form templates read ahead.
#include "app/snake/FormPreload.h"

#include <optional>
#include <string>

#include "framework/core/AssetUtility.h"
#include "framework/core/GameEntryBase.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKEntityInfo.h"
#include "game/ui/UIExtension.h"
#include "runtime/appfw/ui/UIComponent.h"
#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/assets/templates/ObjectTemplate.h"
#include "runtime/engine/assets/templates/TemplateSprites.h"

namespace snake {
namespace {

// Turns form ids and entity rows into template paths and reads those templates synchronously. Both
// preload functions go through LoadTemplateNow, while ReserveFormInstances reads nothing and
// depends on the form's template having been loaded before. The sprites come second because the
// loaded template is what names them.
void LoadTemplateNow(engine::AssetSystem& assets, const std::string& path) {
    if (const auto* loaded = assets.LoadNow<engine::ObjectTemplate>(path)) engine::LoadTemplateSpritesNow(*loaded, assets);
}

}  // namespace

void PreloadFormTemplates(std::span<const qk::main::UIFormId> forms) {
    engine::AssetSystem* assets = engine::AssetSystem::Current();
    if (!assets) return;
    for (const qk::main::UIFormId id : forms) {
        const std::optional<std::string> path = qk::main::UIExtension::GetUIFormAsset(static_cast<int>(id));
        // An id that lacks a path or a template is skipped, and the rest of the list is still
        // read.
        if (!path || !qk::main::UIExtension::HasUIFormTemplate(id)) continue;
        LoadTemplateNow(*assets, *path);
    }
}

void ReserveFormInstances(qk::main::UIFormId form, int count) {
    appfw::UIComponent* ui = qk::GameEntryBase::UI;
    const std::optional<std::string> path = qk::main::UIExtension::GetUIFormAsset(static_cast<int>(form));
    // Only the path is handed over, so call PreloadFormTemplates for the form first.
    if (ui && path) ui->ReserveUIForm(*path, count);
}

void PreloadEntityTemplates(std::span<const int> entityTypeIds) {
    engine::AssetSystem* assets = engine::AssetSystem::Current();
    if (!assets) return;
    for (const int typeId : entityTypeIds) {
        // An id without a table row gives null and is passed over.
        if (const qk::main::QKEntityInfo* row = qk::main::GameTables::Find<qk::main::QKEntityInfo>(typeId))
            LoadTemplateNow(*assets, qk::AssetUtility::GetEntityAsset(row->AssetName(), false));
    }
}

}  // namespace snake
