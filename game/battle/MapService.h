// The battle map's service: how many tiles are laid out around the camera, and the skill buffs that
// lie on the map (moved now and then during a battle, dropped at its end).
#pragma once

#include "framework/core/Singleton.h"

namespace qk::main {

// Tiles around the camera: X columns by Y rows.
struct MapShowSize {
    int x = 0;
    int y = 0;
    bool operator==(const MapShowSize&) const = default;
};

// Created on first use; main thread only.
class MapService : public Singleton<MapService> {
public:
    // The buff notices on the notification channel.
    static constexpr int RefreshBuffNotificationId = 7001;

    MapShowSize ShowMapSize;

    // Tiles a camera of this orthographic size shows on a viewport of this aspect, plus a margin of 2
    // each way (a tile is 1024 units, the orthographic size half the visible height). A viewport
    // without height counts as square.
    static MapShowSize ShowSizeFor(float orthographicSize, float viewportWidth, float viewportHeight);

    // Moves one far buff elsewhere. No buff is placed on the map yet, so nothing moves.
    void RandomResetBuff() {}
    // Drops every buff and pushes the "ClearBuff" notice (queued).
    void Clear();
    void EndGame() { Clear(); }

private:
    friend class Singleton<MapService>;
    MapService() = default;
};

}  // namespace qk::main
