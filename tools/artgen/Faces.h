// Face parts: pairs of eyes and mouths in many variants (the face shop's eyes and mouths, the snake
// heads, the reaction faces), chosen by a variant number so that every id looks different.
#pragma once

#include "tools/artgen/Box.h"
#include "tools/artgen/Canvas.h"

namespace artgen {

// Two eyes side by side across the box. `iris` tints the eyes; variants repeat after 84.
void DrawEyes(Canvas& canvas, Box box, int variant, Rgba iris);
// A mouth across the box; `lip` is its line colour; variants repeat after 48.
void DrawMouth(Canvas& canvas, Box box, int variant, Rgba lip);

}  // namespace artgen
