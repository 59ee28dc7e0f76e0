// Laying out, sliding and resizing the window of map tiles.
#include "game/battle/MapTileWindow.h"

#include <algorithm>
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
    // Room for the farthest zoom's window, so that the window's lists never grow in play.
    const MapShowSize farthest = map.FarthestShowSize();
    const auto most = static_cast<std::size_t>(std::max(farthest.x, 0) * std::max(farthest.y, 0));
    for (std::vector<int>* ids : {&mMapIdDict, &m_NextIds, &map.MapIdArr()}) ids->reserve(most);
    mMapDict.reserve(most);
    m_Standing.reserve(most);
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
        mMapDict.resize(mMapIdDict.size());
        for (std::size_t slot = 0; slot < mMapIdDict.size(); ++slot) {
            const int id = mMapIdDict[slot];
            if (id == 0) continue;  // its show was refused (logged): the slot stays empty
            if (MapEntity* tile = TileOf(id)) {
                mMapDict[slot] = *tile;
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
    // Standing tiles by their tile index (sorted, so the leftovers go in a fixed order; of two on one
    // tile the later one is kept there). A tile still loading has no place yet: its load is cancelled
    // rather than left to appear unmanaged.
    m_Standing.clear();
    for (const int id : mMapIdDict) {
        if (MapEntity* tile = TileOf(id)) {
            m_Standing.push_back({MapService::WorldPosToIndexPos(PositionOf(*tile)), tile, false,
                                  static_cast<int>(m_Standing.size())});
        } else if (entities->IsLoadingEntity(id)) {
            entities->HideEntity(id);
        }
    }
    // Ties go by the old order, as a stable sort would keep them, without its buffer.
    const auto before = [](const StandingTile& a, const StandingTile& b) {
        if (a.at.x != b.at.x) return a.at.x < b.at.x;
        return a.at.y != b.at.y ? a.at.y < b.at.y : a.order < b.order;
    };
    std::sort(m_Standing.begin(), m_Standing.end(), before);
    const auto last = std::unique(m_Standing.rbegin(), m_Standing.rend(),
                                  [](const StandingTile& a, const StandingTile& b) { return a.at == b.at; });
    m_Standing.erase(m_Standing.begin(), last.base());
    m_NextIds.assign(static_cast<std::size_t>(slots), 0);
    for (int k = 0; k < slots; ++k) {
        const engine::Vector2Int tile = map.OffsetIdToOffset(CurIndexPos, k);
        const int slot = map.IndexPosToMapId(tile);
        const auto it = std::lower_bound(m_Standing.begin(), m_Standing.end(), StandingTile{tile, nullptr, false, 0}, before);
        if (it != m_Standing.end() && it->at == tile && !it->kept) {
            it->tile->MapId = slot;
            m_NextIds[static_cast<std::size_t>(slot)] = it->tile->EntityId();
            it->kept = true;
        } else {
            m_NextIds[static_cast<std::size_t>(slot)] = ShowTile(slot, tile);
        }
    }
    const bool grew = slots > static_cast<int>(mMapIdDict.size());
    std::size_t leftovers = 0;
    for (const StandingTile& standing : m_Standing) {
        if (standing.kept) continue;
        ++leftovers;
        standing.tile->CloseCircle();
        entities->HideEntity(standing.tile->EntityId());
    }
    if (grew && leftovers > 0) QKDebug::Log("-----------回收未纳入管理的地图：" + std::to_string(leftovers));
    mMapDict.clear();
    m_TilesReady = false;
    std::swap(mMapIdDict, m_NextIds);
    map.MapIdArr() = mMapIdDict;
}

MapEntity* MapTileWindow::GeyMapEntity(int mapId) const {
    MapEntity* tile = mapId >= 0 && mapId < static_cast<int>(mMapDict.size()) ? mMapDict[static_cast<std::size_t>(mapId)].Get() : nullptr;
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
