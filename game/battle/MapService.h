// The battle map's service: the tile geometry and the tile-window arithmetic, the skill buffs that lie
// on the map as records in a grid (shown as pickups only while their tile is in the window, moved now
// and then while out of sight, dropped at the battle's end) and the map light under the camera.
#pragma once

#include <map>
#include <memory_resource>
#include <vector>

#include "framework/core/Singleton.h"
#include "game/battle/GameBuffData.h"
#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/math/Vector2Int.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace qk::main {

// Tiles around the camera: X columns by Y rows.
struct MapShowSize {
    int x = 0;
    int y = 0;
    bool operator==(const MapShowSize&) const = default;
};

// Created on first use; main thread only. The buff records are the service's from SpawnBuff to their
// release; a pickup names its buff by the record's Serial, never by pointer, so a pickup that outlives
// its record (a battle cleared under it) finds nothing.
class MapService : public Singleton<MapService> {
public:
    // The buff notices on the notification channel.
    static constexpr int RefreshBuffNotificationId = 7001;

    MapShowSize ShowMapSize{5, 3};
    float BuffDensity = 0.12f;  // skill buffs per inner tile
    int BuffCount = 0;          // records in the grid
    // Records without a pickup at the moment, in the order they became so.
    std::vector<GameBuffData*> FarBuff;

    // Tiles a camera of this orthographic size shows on a viewport of this aspect, plus a margin of 2
    // each way (a tile is 1024 units, the orthographic size half the visible height). A viewport
    // without height counts as square.
    static MapShowSize ShowSizeFor(float orthographicSize, float viewportWidth, float viewportHeight);
    // The window at the battle camera's farthest zoom (the largest snake with the vision power-up) on
    // the main camera's viewport, at most the whole map; without a main camera the window of now.
    MapShowSize FarthestShowSize() const;

    // ---- Geometry (tile size and count from the battle tuning values)
    static engine::Vector2Int WorldPosToIndexPos(engine::Vector2 pos);
    // The tile's centre.
    static engine::Vector2 IndexPosToWorldPos(engine::Vector2Int pos);
    // The grid key: MapHorizontalCount * y + x.
    static int IndexPosToMapIndex(engine::Vector2Int pos);
    static int GetMapIndex(engine::Vector2 pos) { return IndexPosToMapIndex(WorldPosToIndexPos(pos)); }

    // ---- Tile window of ShowMapSize (W, H)
    // Slot (x mod W) + W * (y mod H), remainders taken non-negative: the W x H tiles of any window all
    // have different slots, also left of or below the map's origin.
    int IndexPosToMapId(engine::Vector2Int pos) const;
    int WorldPosToMapId(engine::Vector2 pos) const { return IndexPosToMapId(WorldPosToIndexPos(pos)); }
    // Offset id k in [0, W * H): (k mod W - W / 2, k / W - H / 2).
    engine::Vector2Int OffsetIdToOffset(int offsetId) const;
    engine::Vector2Int OffsetIdToOffset(engine::Vector2Int centre, int offsetId) const {
        return centre + OffsetIdToOffset(offsetId);
    }
    engine::Vector2 OffsetIdToWorldPos(engine::Vector2Int centre, int offsetId) const {
        return IndexPosToWorldPos(OffsetIdToOffset(centre, offsetId));
    }
    int OffsetIdToMapId(engine::Vector2Int centre, int offsetId) const {
        return IndexPosToMapId(OffsetIdToOffset(centre, offsetId));
    }
    // The tile of `pos` is in the window around the main camera's tile; false without a main camera.
    bool CheckInShowMap(engine::Vector2 pos) const;

    // ---- Skill buffs
    // Buffs a battle keeps on the map: ceil(BuffDensity * inner tiles).
    int BattleBuffCount() const;
    // Once the tutorial is done: ceil(BuffDensity * inner tiles) buffs at random places, then "RefreshBuff".
    // The roster builder calls it at every battle start, after the previous battle's buffs were cleared,
    // so a battle has its buffs whether or not a mini map opens; the mini maps only draw them.
    void InitGame();
    // At least one tile inside every edge.
    static engine::Vector2 RandomBuffPos();
    // A prop row id; the last row never, in survival the second row never. 0 without prop rows.
    int RandomBuffId();
    GameBuffData* SpawnBuff(engine::Vector2 position, int buffId, bool pushNotify);
    // Takes the record out of the grid (when there), notifies "RemoveBuff" at once, releases it, and
    // during a battle places a replacement (shown at once when its tile is in the window).
    void DespawnBuff(GameBuffData* data, bool pushNotify);
    // Moves one uniformly drawn far buff elsewhere.
    void RandomResetBuff();
    // A pickup for a record that has none.
    void SpawnBuffEntity(GameBuffData& data);
    void ShowMapBuff(engine::Vector2 pos);
    // Hides the pickups of that tile's buffs; a pickup still loading is cancelled and its record goes
    // back to the far list at once.
    void HideMapBuff(engine::Vector2 pos);
    // During a battle the record goes back on the far list.
    void OnDespawnBuffEntity(GameBuffData& data);
    // The pickup's unbind notice for the record of that serial; a record gone meanwhile is ignored.
    void UnbindBuff(int serial, int entityId, bool removeData);
    // Appends every record of the grid (tile key order).
    void GameBuffDataList(std::vector<GameBuffData*>& list) const;
    // The record of that serial in the grid, or null.
    GameBuffData* FindBuff(int serial) const;
    // The records of the tile with that grid key, or null.
    const std::vector<GameBuffData*>* BuffsOfTile(int mapIndex) const;

    // Releases every record, empties the grid and the far list, and pushes "ClearBuff" (queued).
    void Clear();
    void EndGame() { Clear(); }

    // Entity ids of the tile entities by window slot, kept across a revive in one battle.
    std::vector<int>& MapIdArr() { return mMapIdArr; }

    // Starts reading the tile entity's template, so that the first window shows its tiles together
    // with the player's snake rather than some frames later. Nothing without the resource component
    // or the entity row.
    static void PreloadTile();

    // ---- The map light: the child "MapLight" of the main camera, sized to the camera's view.
    void ShowMapLight(bool show);
    void UpdateLightSize();

private:
    friend class Singleton<MapService>;
    MapService() = default;
    // The records still in the grid go back to the pool (no notice: nobody listens any more).
    ~MapService();
    void ReleaseRecords();

    engine::SpriteRenderer* MapLight();
    // Grid keys repeat beyond the map's sides (tile (15, y) has the key of (0, y + 1)): a tile's
    // buffs are the records of its key that lie on that very tile.
    static bool OnTile(const GameBuffData& data, engine::Vector2Int tile);

    std::pmr::unsynchronized_pool_resource mGridMemory;
    // Grid key -> the buffs on that tile; lists come from and go back to the list pool.
    std::pmr::map<int, std::vector<GameBuffData*>> BuffMap{&mGridMemory};
    std::vector<int> m_PropInfoArray;  // prop row ids in table order, read on first use
    std::vector<int> mMapIdArr;
    engine::Ref<engine::SpriteRenderer> m_MapLight;
    int m_NextSerial = 0;
};

}  // namespace qk::main
