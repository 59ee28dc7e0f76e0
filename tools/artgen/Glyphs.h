// Icon pictures by name (coin, ticket, lock, star, ...), drawn into a square box in one main colour
// with lighter and darker shades of it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/artgen/Box.h"
#include "tools/artgen/Canvas.h"

namespace artgen {

// False when no glyph has that name. `variant` is a count where a glyph shows one (coin stacks,
// digits of "multiplier" and "digit").
bool DrawGlyph(Canvas& canvas, std::string_view glyph, Box box, Rgba colour, int variant);
// Every glyph name, for messages.
std::vector<std::string> GlyphNames();

}  // namespace artgen
