// Rasterising a text's glyphs ahead: its font at its size laid out with a set of characters, so that a
// later string of them (a score counting up, a name in a ranking) draws from glyphs already in the
// atlas instead of rendering and filing them in the frame it first shows.
#pragma once

#include <string_view>

namespace engine {

class Text;
class Transform;

// Lays `characters` out with the text's own font, size and style on its canvas, unbounded and at its own
// size, then puts its string and settings back (its mesh is built again when next drawn). Nothing
// without the UI system's fonts.
void WarmTextGlyphs(Text& text, std::string_view characters);
// The same for every text under `root`, active or not.
void WarmTextGlyphsUnder(const Transform& root, std::string_view characters);

// The printable ASCII characters, space to tilde.
inline constexpr std::string_view PrintableAscii =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

}  // namespace engine
