// Entity shows by the entity table, and the entity group and logic class of each kind of entity.
#include "game/data/EntityExtension.h"

#include <string>

#include "framework/core/AssetUtility.h"
#include "framework/core/EntityData.h"
#include "framework/core/GameEntryBase.h"
#include "game/battle/AIEntity.h"
#include "game/battle/BorderEntity.h"
#include "game/battle/BorderRoundEntity.h"
#include "game/battle/EffectData.h"
#include "game/battle/EffectEntity.h"
#include "game/battle/HomeSnakeEntity.h"
#include "game/battle/MapEntity.h"
#include "game/battle/NumberData.h"
#include "game/battle/NumberEntiy.h"
#include "game/battle/PlayerEntity.h"
#include "game/battle/PropEffectData.h"
#include "game/battle/PropsData.h"
#include "game/battle/PropsEffectEntity.h"
#include "game/battle/PropsEntity.h"
#include "game/battle/SnakeDieEntity.h"
#include "game/battle/SnakeSpawnData.h"
#include "game/battle/SnakeSpawnEntity.h"
#include "game/battle_ui/BattleGoldEffectEntity.h"
#include "game/data/entities/ArenaEntityData.h"
#include "game/data/entities/BattleGoldEffectEntityData.h"
#include "game/data/entities/SnakeEntityData.h"
#include "game/data/tables/QKEntityInfo.h"
#include "game/menus/UIEffectEntityData.h"
#include "game/menus/UIGoldEffectEntity.h"
#include "game/menus/UIPropEffectEntity.h"
#include "game/wardrobe/ModelSnakeEntity.h"
#include "runtime/appfw/datatable/DataTableComponent.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/appfw/reference/ReferencePool.h"
#include "runtime/engine/core/Log.h"

namespace qk::main {
namespace {

constexpr int ShowPriority = 0;

const QKEntityInfo* EntityRow(int typeId) {
    if (!GameEntryBase::DataTable) return nullptr;
    const appfw::DataTable<QKEntityInfo>* table = GameEntryBase::DataTable->GetDataTable<QKEntityInfo>();
    return table ? table->GetDataRow(typeId) : nullptr;
}

// A refused payload never reaches the entity component, so nothing else would give it back.
int Refuse(qk::EntityData* data) {
    if (appfw::ReferencePool::IsInUse(data)) appfw::ReferencePool::Release(data);
    return 0;
}

template <class Logic>
int Show(appfw::EntityComponent& entityComponent, std::string_view group, qk::EntityData* data) {
    return EntityExtension::ShowEntity(entityComponent, appfw::EntityLogicType::Of<Logic>(), group, ShowPriority,
                                       data);
}

}  // namespace

int EntityExtension::ShowEntity(appfw::EntityComponent& entityComponent, const appfw::EntityLogicType& logicType,
                                std::string_view entityGroup, int priority, qk::EntityData* data) {
    if (!data) {
        engine::Log::Warning("Data is invalid.");
        return 0;
    }
    const QKEntityInfo* row = EntityRow(data->TypeId());
    if (!row) {
        engine::Log::Warning("Can not load entity id '" + std::to_string(data->TypeId()) + "' from data table.");
        return Refuse(data);
    }
    const int entityId = data->Id();
    entityComponent.ShowEntity(entityId, logicType, AssetUtility::GetEntityAsset(row->AssetName(), false),
                               std::string(entityGroup), priority, data);
    return entityId;
}

int EntityExtension::ShowMapEntity(appfw::EntityComponent& entityComponent, MapEntityData* data) {
    return Show<MapEntity>(entityComponent, MapGroup, data);
}
int EntityExtension::ShowBorderEntity(appfw::EntityComponent& entityComponent, BorderEntityData* data) {
    return Show<BorderEntity>(entityComponent, MapGroup, data);
}
int EntityExtension::ShowBorderRoundEntity(appfw::EntityComponent& entityComponent, BorderRoundEntityData* data) {
    return Show<BorderRoundEntity>(entityComponent, MapGroup, data);
}
int EntityExtension::ShowPropEntity(appfw::EntityComponent& entityComponent, PropsData* data) {
    return Show<PropsEntity>(entityComponent, PropGroup, data);
}
int EntityExtension::ShowPropEffectEntity(appfw::EntityComponent& entityComponent, PropEffectData* data) {
    return Show<PropsEffectEntity>(entityComponent, PropGroup, data);
}
int EntityExtension::ShowSpawnEntity(appfw::EntityComponent& entityComponent, SnakeSpawnData* data) {
    return Show<SnakeSpawnEntity>(entityComponent, PropGroup, data);
}
int EntityExtension::ShowPlayerEntity(appfw::EntityComponent& entityComponent, SnakeEntityDataNew* data) {
    return Show<PlayerEntity>(entityComponent, PlayerGroup, data);
}
int EntityExtension::ShowAIEntity(appfw::EntityComponent& entityComponent, SnakeEntityDataNew* data) {
    return Show<AIEntity>(entityComponent, PlayerGroup, data);
}
int EntityExtension::ShowHomeSnakeEntity(appfw::EntityComponent& entityComponent, HomeSnakeEntityData* data) {
    return Show<HomeSnakeEntity>(entityComponent, PlayerGroup, data);
}
int EntityExtension::ShowModelEntity(appfw::EntityComponent& entityComponent, ModelSnakeEntityData* data) {
    return Show<ModelSnakeEntity>(entityComponent, PlayerGroup, data);
}
int EntityExtension::ShowEffectEntity(appfw::EntityComponent& entityComponent, EffectData* data) {
    return Show<EffectEntity>(entityComponent, EffectGroup, data);
}
int EntityExtension::ShowNumberEntity(appfw::EntityComponent& entityComponent, NumberData* data) {
    return Show<NumberEntiy>(entityComponent, EffectGroup, data);
}
int EntityExtension::ShowSnakeDieEntity(appfw::EntityComponent& entityComponent, EffectData* data) {
    return Show<SnakeDieEntity>(entityComponent, EffectGroup, data);
}
int EntityExtension::ShowUIGoldEntity(appfw::EntityComponent& entityComponent, UIGoldEffectEntityData* data) {
    return Show<UIGoldEffectEntity>(entityComponent, UIGroup, data);
}
int EntityExtension::ShowUIPropEntity(appfw::EntityComponent& entityComponent, UIPropEffectEntityData* data) {
    return Show<UIPropEffectEntity>(entityComponent, UIGroup, data);
}
int EntityExtension::ShowBattleGoldEntity(appfw::EntityComponent& entityComponent,
                                          BattleGoldEffectEntityData* data) {
    return Show<BattleGoldEffectEntity>(entityComponent, UIGroup, data);
}

}  // namespace qk::main
