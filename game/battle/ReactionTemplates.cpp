// Reaction templates by resource load, their instances as expression items.
#include "game/battle/ReactionTemplates.h"

#include "framework/core/GameEntryBase.h"
#include "game/battle/ExpressionItem.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/appfw/resource/ResourceComponent.h"
#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/assets/templates/ObjectTemplate.h"
#include "runtime/engine/assets/templates/TemplateInstantiator.h"
#include "runtime/engine/scene/GameObject.h"

namespace qk::main {

// The loaded asset is not handed on: the caller only hears that the load succeeded, and
// Instantiate later looks the template up by the same path. Either callback may be empty.
void ReactionTemplates::Load(const std::string& path, std::function<void()> loaded,
                             std::function<void(const std::string& message)> failed) {
    appfw::ResourceComponent* resources = GameEntryBase::Resource;
    // This answer comes before Load returns, so a caller must have its own state ready before
    // calling.
    if (!resources) {
        // Answered like a failed load, so that the waiting requests hear of it.
        if (failed) failed("the resource component is not running");
        return;
    }
    resources->LoadAsset(
        path, engine::AssetType::ObjectTemplate, 0, [loaded = std::move(loaded)](const engine::Asset&) {
            if (loaded) loaded();
        },
        [failed = std::move(failed)](const engine::AssetFailure& failure) {
            if (failed) failed(failure.message);
        });
}

// Starts no load: a path whose template the asset system cannot give answers null.
engine::GameObject* ReactionTemplates::Instantiate(const std::string& path, engine::Transform& parent) {
    engine::AssetSystem* assets = engine::AssetSystem::Current();
    const engine::ObjectTemplate* objectTemplate = assets ? assets->Get<engine::ObjectTemplate>(path) : nullptr;
    appfw::EntityComponent* entities = GameEntryBase::Entity;
    // Checked before anything is built, so a null answer leaves nothing under the parent.
    if (!objectTemplate || !entities) return nullptr;
    engine::GameObject& instance = engine::InstantiateTemplate(*objectTemplate, entities->Registry(), parent);
    // A template may bring its own ExpressionItem; it is reused, and one is added only when
    // missing, so SetData finds one on each instance made here.
    ExpressionItem* item = instance.GetComponent<ExpressionItem>();
    if (!item) item = &instance.AddComponent<ExpressionItem>();
    item->path = path;
    return &instance;
}

void ReactionTemplates::SetData(engine::GameObject& item, const ReactionData& data) {
    // An object without an ExpressionItem is left unchanged. The two type numbers are cast as they
    // are, so they must already match the enum values.
    if (ExpressionItem* expression = item.GetComponent<ExpressionItem>())
        expression->SetData(ExpressionData{data.id, static_cast<SpineType>(data.type1),
                                           static_cast<ExpressionType>(data.type2), data.uiPrefab});
}

}  // namespace qk::main
