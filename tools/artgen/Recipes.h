// Sprite recipes: how each kind of placeholder art is drawn (snake parts, food, panels, buttons,
// icons, medals, map tiles, ...), selected by the catalog's "recipe" name.
#pragma once

#include <string>
#include <vector>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Catalog.h"

namespace artgen {

// Draws the sprite into a canvas of its size. False (with `error`) for an unknown recipe or glyph.
bool DrawSprite(const SpriteSpec& spec, Canvas& canvas, std::string& error);
std::vector<std::string> RecipeNames();

}  // namespace artgen
