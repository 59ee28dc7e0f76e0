// The window of map tiles kept centred on a point (the player's head): laid out once, slid tile by tile
// as the point travels (only the row or column that leaves the window moves), re-laid when the
// window's size changes, and taken over by a later life of the player in the same battle.
#pragma once

#include <vector>

#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/math/Vector2Int.h"
#include "runtime/engine/scene/Ref.h"

namespace qk::main {

class MapEntity;

// Main thread only. The tiles are entities of the registered entity component, shown and hidden
// through it; the window holds their ids by slot and, once all of them exist, checked handles.
class MapTileWindow {
public:
    engine::Vector2Int CurIndexPos;  // the centre's map tile at the last check
    std::vector<int> mMapIdDict;     // entity id of the tile in each window slot
    // The tile of each window slot (none: not found yet), complete once every tile exists. Kept with
    // its storage as the window slides and resizes, so that its checks allocate nothing.
    std::vector<engine::Ref<MapEntity>> mMapDict;

    // Lays the window out around `centre`, or takes over the map service's slot array of an earlier
    // life (re-laid when the window's size changed meanwhile). Nothing without an entity component.
    void InitMap(engine::Vector2 centre);
    // Moves the tiles when `centre` entered another tile (or always with refreshMap). Waits while tiles
    // still load; a slot whose tile is gone gets a new one.
    void CheckMap(engine::Vector2 centre, bool refreshMap);
    // The window's size changed: tiles already on a tile of the new window keep it, the others are
    // closed and hidden, new ones fill the gaps. Tiles still loading are cancelled.
    void ChangeMapNums(engine::Vector2 centre);
    // The tile in that slot, or null.
    MapEntity* GeyMapEntity(int mapId) const;
    // Shows the map buffs of every tile in the window.
    void ShowMapBuffs() const;

private:
    // A tile entity for that slot at the centre of that tile; its entity id, 0 when refused.
    static int ShowTile(int slot, engine::Vector2Int tile);

    // A standing tile of a resize, by the map tile it stands on.
    struct StandingTile {
        engine::Vector2Int at;
        MapEntity* tile = nullptr;
        bool kept = false;  // it took a slot of the new window
        int order = 0;      // its place in the old window, which breaks ties of the sort
    };

    bool m_TilesReady = false;  // mMapDict holds every slot's tile
    // A resize's scratch lists, kept for their storage.
    std::vector<StandingTile> m_Standing;
    std::vector<int> m_NextIds;
};

}  // namespace qk::main
