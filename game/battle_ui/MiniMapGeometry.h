// How the mini maps place things: world positions onto the mark area, the survival safe rectangle,
// the inscribed circle of the round map and its circle masks, all in the mark area's own units.
#pragma once

#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/math/Vector4.h"

namespace qk::main::MiniMapGeometry {

// World (0, 0), a corner of the arena, is the mark area's (0, 0); x and y scale by area size over
// arena size (world units). No clamping: a point outside the arena lands outside the area.
engine::Vector2 WorldToMiniPos(engine::Vector2 world, engine::Vector2 areaSize, engine::Vector2 mapSize);

// The next safe area on the map: its centre and size, from the world centre and the tile counts of the
// safe area over those of the whole map.
struct SafeRect {
    engine::Vector2 Center;
    engine::Vector2 Size;
};
SafeRect SafeAreaRect(engine::Vector2 worldCenter, int safeTilesX, int safeTilesY, int mapTilesX, int mapTilesY,
                      engine::Vector2 areaSize, engine::Vector2 mapSize);

// Whether a map position lies in the circle inscribed in a square map of side 2 r (the edge counts as in).
bool InsideMapCircle(engine::Vector2 mapPos, float r);

// A circle mask's "_Center" value (x, y, radius, 0) in the mark area's units: the world centre mapped
// as the marks are, and the radius (half the world diameter) scaled by the map's x scale.
engine::Vector4 MaskCircle(engine::Vector2 worldCenter, float worldDiameter, engine::Vector2 areaSize,
                           engine::Vector2 mapSize);

}  // namespace qk::main::MiniMapGeometry
