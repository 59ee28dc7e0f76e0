// The window of map tiles the player's snake keeps centred on its head: laid out at its show (or taken
// over from an earlier life in the battle), slid tile by tile as the head travels, re-laid when the
// camera changes the window's size.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "framework/core/QKEventArgs.h"
#include "game/battle/EntityShows.h"
#include "game/battle/MapEntity.h"
#include "game/battle/MapService.h"
#include "game/battle/PlayerEntity.h"
#include "game/data/entities/ArenaEntityData.h"
#include "runtime/appfw/entity/EntityComponent.h"

namespace qk::main {
namespace {

MapEntity* TileOf(int entityId) {
    const appfw::EntityComponent* entities = GameEntryBase::Entity;
    return entities ? dynamic_cast<MapEntity*>(entities->GetEntity(entityId)) : nullptr;
}

engine::Vector2Int TileUnder(const engine::GameObject& object) {
    const engine::Vector3 at = object.transform().Position();
    return MapService::WorldPosToIndexPos({at.x, at.y});
}

int SlotCount() {
    const MapShowSize size = MapService::Instance().ShowMapSize;
    return size.x * size.y;
}

}  // namespace

int PlayerEntity::ShowTile(int slot, engine::Vector2Int tile) {
    appfw::EntityComponent* entities = GameEntryBase::Entity;
    if (!entities) return 0;
    const engine::Vector2 centre = MapService::IndexPosToWorldPos(tile);
    return EntityExtension::ShowMapEntity(*entities, MapEntityData::Create(slot, engine::Vector3(centre.x, centre.y, 0.0f)));
}

void PlayerEntity::InitMap() {
    const engine::GameObject* head = GetSnakeHead();
    if (!head) return;
    MapService& map = MapService::Instance();
    const int slots = SlotCount();
    mMapIdDict.resize(static_cast<std::size_t>(slots));
    CurIndexPos = TileUnder(*head);
    mMapDict.clear();
    if (!map.MapIdArr().empty()) {
        mMapIdDict = map.MapIdArr();
        // The camera may have resized the window while this snake was away.
        if (static_cast<int>(mMapIdDict.size()) != slots) ChangeMapNums();
        CheckMap(true);
        return;
    }
    for (int k = 0; k < slots; ++k) {
        const engine::Vector2Int tile = map.OffsetIdToOffset(CurIndexPos, k);
        const int slot = map.IndexPosToMapId(tile);
        mMapIdDict[static_cast<std::size_t>(slot)] = ShowTile(slot, tile);
    }
    map.MapIdArr() = mMapIdDict;
}

void PlayerEntity::CheckMap(bool refreshMap) {
    const engine::GameObject* head = GetSnakeHead();
    if (!head || mMapIdDict.empty()) return;
    MapService& map = MapService::Instance();
    if (static_cast<int>(mMapIdDict.size()) != SlotCount()) ChangeMapNums();
    if (mMapDict.size() < mMapIdDict.size()) {
        const appfw::EntityComponent* entities = GameEntryBase::Entity;
        for (std::size_t slot = 0; slot < mMapIdDict.size(); ++slot) {
            const int id = mMapIdDict[slot];
            if (MapEntity* tile = TileOf(id)) {
                mMapDict[static_cast<int>(slot)] = *tile;
                continue;
            }
            // Still loading: next frame. Neither shown nor loading (its show was refused or it was
            // hidden under us): a fresh tile takes the slot, so the window never keeps a hole.
            if (!entities || !entities->IsLoadingEntity(id)) {
                mMapIdDict[slot] = ShowTile(static_cast<int>(slot), CurIndexPos);
                map.MapIdArr() = mMapIdDict;
                refreshMap = true;
            }
            mMapDict.clear();
            return;
        }
        refreshMap = true;
    }
    const engine::Vector2Int tile = TileUnder(*head);
    if (tile == CurIndexPos && !refreshMap) return;
    CurIndexPos = tile;
    const int slots = static_cast<int>(mMapIdDict.size());
    for (int k = 0; k < slots; ++k) {
        const auto it = mMapDict.find(map.OffsetIdToMapId(CurIndexPos, k));
        if (MapEntity* entity = it != mMapDict.end() ? it->second.Get() : nullptr)
            entity->RefreshPos(map.OffsetIdToWorldPos(CurIndexPos, k));
    }
}

void PlayerEntity::ChangeMapNums() {
    const int slots = SlotCount();
    if (static_cast<int>(mMapIdDict.size()) == slots) return;
    appfw::EntityComponent* entities = GameEntryBase::Entity;
    if (!entities) return;
    MapService& map = MapService::Instance();
    if (const engine::GameObject* head = GetSnakeHead()) CurIndexPos = TileUnder(*head);
    // Standing tiles by their tile index (ordered: the leftovers are hidden in a fixed order). A tile
    // still loading has no place yet: its load is cancelled rather than left to appear unmanaged.
    std::map<std::pair<int, int>, MapEntity*> standing;
    for (const int id : mMapIdDict) {
        if (MapEntity* tile = TileOf(id)) {
            const engine::Vector2Int at = TileUnder(tile->gameObject());
            standing[{at.x, at.y}] = tile;
        } else if (entities->IsLoadingEntity(id)) {
            entities->HideEntity(id);
        }
    }
    std::vector<int> ids(static_cast<std::size_t>(slots), 0);
    for (int k = 0; k < slots; ++k) {
        const engine::Vector2Int tile = map.OffsetIdToOffset(CurIndexPos, k);
        const int slot = map.IndexPosToMapId(tile);
        if (const auto it = standing.find({tile.x, tile.y}); it != standing.end()) {
            it->second->MapId = slot;
            ids[static_cast<std::size_t>(slot)] = it->second->EntityId();
            standing.erase(it);
        } else {
            ids[static_cast<std::size_t>(slot)] = ShowTile(slot, tile);
        }
    }
    const bool grew = slots > static_cast<int>(mMapIdDict.size());
    for (const auto& [at, tile] : standing) {
        tile->CloseCircle();
        entities->HideEntity(tile->EntityId());
    }
    if (grew && !standing.empty())
        QKDebug::Log("-----------回收未纳入管理的地图：" + std::to_string(standing.size()));
    mMapDict.clear();
    mMapIdDict = std::move(ids);
    map.MapIdArr() = mMapIdDict;
}

MapEntity* PlayerEntity::GeyMapEntity(int mapId) const {
    const auto it = mMapDict.find(mapId);
    return it != mMapDict.end() ? it->second.Get() : nullptr;
}

void PlayerEntity::OnMapBuffNotice(appfw::EventSender, const QKEventArgs& e) {
    if (e.EventType != "RefreshBuff") return;
    MapService& map = MapService::Instance();
    for (const int id : mMapIdDict) {
        if (const MapEntity* tile = TileOf(id)) {
            const engine::Vector3 at = tile->transform().Position();
            map.ShowMapBuff({at.x, at.y});
        }
    }
}

}  // namespace qk::main
