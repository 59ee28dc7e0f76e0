// Showing and hiding the showcase snake entity.
#include "game/battle/ShowcaseSnake.h"

#include "framework/core/EntityExtensionBase.h"
#include "framework/core/GameEntryBase.h"
#include "game/battle/EntityShows.h"
#include "game/data/entities/SnakeEntityData.h"
#include "runtime/appfw/entity/EntityComponent.h"

namespace qk::main::ShowcaseSnake {

int Show(int skinId) {
    appfw::EntityComponent* entities = GameEntryBase::Entity;
    if (!entities) return 0;
    // The serial id comes from the same component that then shows the entity.
    ModelSnakeEntityData* data = ModelSnakeEntityData::Create(EntityExtensionBase::GenerateSerialId(entities), TypeId, skinId);
    return EntityExtension::ShowModelEntity(*entities, data);
}

bool IsShown(int entityId) {
    // 0 is what Show answers on failure, so it counts as not shown without a lookup.
    const appfw::EntityComponent* entities = GameEntryBase::Entity;
    return entities && entityId != 0 && entities->HasEntity(entityId);
}

void Hide(int& entityId) {
    appfw::EntityComponent* entities = GameEntryBase::Entity;
    // A snake still loading is hidden too; otherwise it could appear after its id was forgotten.
    if (entities && entityId != 0 && (entities->HasEntity(entityId) || entities->IsLoadingEntity(entityId)))
        entities->HideEntity(entityId);
    // Cleared even when nothing was hidden, so a second Hide on the same variable does nothing.
    entityId = 0;
}

}  // namespace qk::main::ShowcaseSnake
