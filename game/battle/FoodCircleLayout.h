// Where a map tile puts its food circles each time it is shown or moved: one big circle, or two small
// ones, or a small and a big one, in opposite halves of the tile.
#pragma once

#include <array>

#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/math/Vector3.h"

namespace qk::main {

// x, y: a circle's centre in world units; z: its radius.
using FoodCircles = std::array<engine::Vector3, 2>;

// Lays out the circles of the tile centred at `tile` into `circles` and answers how many (0 to 2).
// Once the tutorial is done only tiles strictly inside the map's outer ring get circles. Every circle
// lies wholly inside its tile. Draws through engine::Random; sizes from the battle tuning values.
int LayoutFoodCircles(engine::Vector2 tile, bool tutorialDone, FoodCircles& circles);

// The most foods the circles of one tile hold (of the three layouts, the fullest), from the battle
// tuning values.
int MostFoodsOfTile();

}  // namespace qk::main
