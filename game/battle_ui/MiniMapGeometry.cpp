// The mini maps' placement arithmetic (see the header).
#include "game/battle_ui/MiniMapGeometry.h"

namespace qk::main::MiniMapGeometry {
namespace {

// Scales world places and lengths to mark-area units, one ratio per axis, with a zero whole giving
// 0 rather than a division by zero, so a zero arena size puts every mark at the origin.
float Ratio(float part, float whole) { return whole != 0.0f ? part / whole : 0.0f; }

}  // namespace

engine::Vector2 WorldToMiniPos(engine::Vector2 world, engine::Vector2 areaSize, engine::Vector2 mapSize) {
    return {world.x * Ratio(areaSize.x, mapSize.x), world.y * Ratio(areaSize.y, mapSize.y)};
}

SafeRect SafeAreaRect(engine::Vector2 worldCenter, int safeTilesX, int safeTilesY, int mapTilesX, int mapTilesY,
                      engine::Vector2 areaSize, engine::Vector2 mapSize) {
    // The counts become floats before dividing, since whole-number division would give 0: 20 of 80
    // tiles on an area 200 wide is 50.
    return {WorldToMiniPos(worldCenter, areaSize, mapSize),
            {Ratio(static_cast<float>(safeTilesX), static_cast<float>(mapTilesX)) * areaSize.x,
             Ratio(static_cast<float>(safeTilesY), static_cast<float>(mapTilesY)) * areaSize.y}};
}

bool InsideMapCircle(engine::Vector2 mapPos, float r) {
    const float dx = mapPos.x - r;
    const float dy = mapPos.y - r;
    // Squares spare a root: with r 100, (20, 20) gives 12800 over 10000, so outside.
    return dx * dx + dy * dy <= r * r;
}

engine::Vector4 MaskCircle(engine::Vector2 worldCenter, float worldDiameter, engine::Vector2 areaSize,
                           engine::Vector2 mapSize) {
    const engine::Vector2 center = WorldToMiniPos(worldCenter, areaSize, mapSize);
    return {center.x, center.y, worldDiameter * 0.5f * Ratio(areaSize.x, mapSize.x), 0.0f};
}

}  // namespace qk::main::MiniMapGeometry
