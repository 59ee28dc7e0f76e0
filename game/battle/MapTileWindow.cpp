// Laying out, sliding and resizing the window of map tiles.
#include "game/battle/MapTileWindow.h"

#include <string>
#include <utility>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "game/battle/EntityShows.h"
#include "game/battle/MapEntity.h"
#include "game/battle/MapService.h"
#include "game/data/entities/ArenaEntityData.h"
#include "runtime/appfw/entity/EntityComponent.h"

namespace qk::main {
namespace {

MapEntity* TileOf(int entityId) {
    const appfw::EntityComponent* entities = GameEntryBase::Entity;
    return entities ? dynamic_cast<MapEntity*>(entities->GetEntity(entityId)) : nullptr;
}

engine::Vector2 PositionOf(const MapEntity& tile) {
    const engine::Vector3 at = tile.transform().Position();
    return {at.x, at.y};
}

int SlotCount() {
    const MapShowSize size = MapService::Instance().ShowMapSize;
    return size.x * size.y;
}

}  // namespace

int MapTileWindow::ShowTile(int slot, engine::Vector2Int tile) {
    appfw::EntityComponent* entities = GameEntryBase::Entity;
    if (!entities) return 0;
    const engine::Vector2 centre = MapService::IndexPosToWorldPos(tile);
    return EntityExtension::ShowMapEntity(*entities, MapEntityData::Create(slot, engine::Vector3(centre.x, centre.y, 0.0f)));
}

void MapTileWindow::InitMap(engine::Vector2 centre) {
    if (!GameEntryBase::Entity) return;
    MapService& map = MapService::Instance();
    const int slots = SlotCount();
    mMapIdDict.assign(static_cast<std::size_t>(slots), 0);
    CurIndexPos = MapService::WorldPosToIndexPos(centre);
    mMapDict.clear();
    m_TilesReady = false;
    if (!map.MapIdArr().empty()) {
        mMapIdDict = map.MapIdArr();
        CheckMap(centre, true);
        return;
    }
    for (int k = 0; k < slots; ++k) {
        const engine::Vector2Int tile = map.OffsetIdToOffset(CurIndexPos, k);
        const int slot = map.IndexPosToMapId(tile);
        mMapIdDict[static_cast<std::size_t>(slot)] = ShowTile(slot, tile);
    }
    map.MapIdArr() = mMapIdDict;
}

void MapTileWindow::CheckMap(engine::Vector2 centre, bool refreshMap) {
    if (mMapIdDict.empty()) return;
    const appfw::EntityComponent* entities = GameEntryBase::Entity;
    if (!entities) return;
    MapService& map = MapService::Instance();
    // The camera may have resized the window since (also while this snake was away).
    if (static_cast<int>(mMapIdDict.size()) != SlotCount()) ChangeMapNums(centre);
    if (!m_TilesReady) {
        for (std::size_t slot = 0; slot < mMapIdDict.size(); ++slot) {
            const int id = mMapIdDict[slot];
            if (id == 0) continue;  // its show was refused (logged): the slot stays empty
            if (MapEntity* tile = TileOf(id)) {
                mMapDict[static_cast<int>(slot)] = *tile;
                continue;
            }
            // Still loading: next frame. Neither shown nor loading (hidden under the window): a fresh
            // tile takes the slot, so the window keeps no hole.
            if (!entities->IsLoadingEntity(id)) {
                mMapIdDict[slot] = ShowTile(static_cast<int>(slot), CurIndexPos);
                map.MapIdArr() = mMapIdDict;
            }
            mMapDict.clear();
            return;
        }
        m_TilesReady = true;
        // Tiles that were loading, or were taken over, may stand anywhere.
        refreshMap = true;
    }
    const engine::Vector2Int tile = MapService::WorldPosToIndexPos(centre);
    if (tile == CurIndexPos && !refreshMap) return;
    CurIndexPos = tile;
    const int slots = static_cast<int>(mMapIdDict.size());
    for (int k = 0; k < slots; ++k) {
        const int slot = map.OffsetIdToMapId(CurIndexPos, k);
        if (MapEntity* entity = GeyMapEntity(slot)) {
            entity->RefreshPos(map.OffsetIdToWorldPos(CurIndexPos, k));
        } else if (mMapIdDict[static_cast<std::size_t>(slot)] != 0) {
            m_TilesReady = false;  // hidden under the window: the next check replaces it
        }
    }
}

void MapTileWindow::ChangeMapNums(engine::Vector2 centre) {
    const int slots = SlotCount();
    if (static_cast<int>(mMapIdDict.size()) == slots) return;
    appfw::EntityComponent* entities = GameEntryBase::Entity;
    if (!entities) return;
    MapService& map = MapService::Instance();
    CurIndexPos = MapService::WorldPosToIndexPos(centre);
    // Standing tiles by their tile index (ordered, so the leftovers go in a fixed order). A tile still
    // loading has no place yet: its load is cancelled rather than left to appear unmanaged.
    std::map<std::pair<int, int>, MapEntity*> standing;
    for (const int id : mMapIdDict) {
        if (MapEntity* tile = TileOf(id)) {
            const engine::Vector2Int at = MapService::WorldPosToIndexPos(PositionOf(*tile));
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
    if (grew && !standing.empty()) QKDebug::Log("-----------回收未纳入管理的地图：" + std::to_string(standing.size()));
    mMapDict.clear();
    m_TilesReady = false;
    mMapIdDict = std::move(ids);
    map.MapIdArr() = mMapIdDict;
}

MapEntity* MapTileWindow::GeyMapEntity(int mapId) const {
    const auto it = mMapDict.find(mapId);
    MapEntity* tile = it != mMapDict.end() ? it->second.Get() : nullptr;
    // A pooled tile object may since show another tile, or lie parked.
    const bool current = tile && tile->IsVisible() && mapId >= 0 && mapId < static_cast<int>(mMapIdDict.size()) &&
                         tile->EntityId() == mMapIdDict[static_cast<std::size_t>(mapId)];
    return current ? tile : nullptr;
}

void MapTileWindow::ShowMapBuffs() const {
    MapService& map = MapService::Instance();
    for (const int id : mMapIdDict)
        if (const MapEntity* tile = TileOf(id)) map.ShowMapBuff(PositionOf(*tile));
}

}  // namespace qk::main
