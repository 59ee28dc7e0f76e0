// Entity shows by the entity table: the row of the payload's type id names the asset.
#include "game/data/EntityExtension.h"

#include <string>
#include <unordered_map>

#include "framework/core/AssetUtility.h"
#include "framework/core/EntityData.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/ProcessStateResets.h"
#include "game/data/tables/QKEntityInfo.h"
#include "runtime/appfw/datatable/DataTableComponent.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/appfw/reference/ReferencePool.h"
#include "runtime/engine/core/Log.h"

namespace qk::main::EntityExtension {
namespace {

const QKEntityInfo* EntityRow(int typeId) {
    if (!GameEntryBase::DataTable) return nullptr;
    const appfw::DataTable<QKEntityInfo>* table = GameEntryBase::DataTable->GetDataTable<QKEntityInfo>();
    return table ? table->GetDataRow(typeId) : nullptr;
}

// Pickups and effects are shown by the hundred a minute: each row's asset path is built once and
// again only when the row names another asset (a reloaded table).
struct CachedPath {
    std::string assetName;
    std::string path;
};
std::unordered_map<int, CachedPath> g_AssetPaths;  // by row id
const bool kResetAdded = ProcessStateResets::Add(ResetLayer::Game, "EntityExtension", [] { g_AssetPaths.clear(); });

const std::string& EntityAssetPath(const QKEntityInfo& row) {
    CachedPath& entry = g_AssetPaths[row.Id()];
    if (entry.path.empty() || entry.assetName != row.AssetName()) {
        entry.assetName = row.AssetName();
        entry.path = AssetUtility::GetEntityAsset(row.AssetName(), false);
    }
    return entry.path;
}

// A refused payload never reaches the entity component, so nothing else would give it back.
int Refuse(qk::EntityData* data) {
    if (appfw::ReferencePool::IsInUse(data)) appfw::ReferencePool::Release(data);
    return 0;
}

}  // namespace

int ShowEntity(appfw::EntityComponent& entityComponent, const appfw::EntityLogicType& logicType,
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
    entityComponent.ShowEntity(entityId, logicType, EntityAssetPath(*row),
                               std::string(entityGroup), priority, data);
    return entityId;
}

bool ReserveEntities(appfw::EntityComponent& entityComponent, const appfw::EntityLogicType& logicType,
                     std::string_view entityGroup, int typeId, int count) {
    const QKEntityInfo* row = EntityRow(typeId);
    if (!row) {
        engine::Log::Warning("Can not load entity id '" + std::to_string(typeId) + "' from data table.");
        return false;
    }
    return entityComponent.ReserveEntities(logicType, EntityAssetPath(*row), std::string(entityGroup), count);
}

}  // namespace qk::main::EntityExtension
