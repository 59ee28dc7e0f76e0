// What names one rasterised glyph (font, pixel size, glyph, synthetic bold) and the alpha bitmap a
// rasteriser makes of it: the contract between fonts and the glyph atlas.
#pragma once

#include <compare>
#include <cstdint>
#include <vector>

namespace engine {

// A font loaded into a FontLibrary. Fonts stay loaded for the library's life, so an id only needs to
// say which one; 0 means none.
struct FontId {
    std::uint32_t index = 0;  // slot + 1

    constexpr bool IsValid() const { return index != 0; }
    constexpr auto operator<=>(const FontId&) const = default;
};

enum class GlyphKind : std::uint8_t {
    Codepoint,    // id is a Unicode code point, drawn from the font's character map
    GlyphIndex,   // id is a glyph index inside the font (shaped scripts: Arabic, Indic, Thai)
    Placeholder,  // a hollow box for characters no font of the chain has; font and id unused
};

// Largest em size glyphs are made at; larger requests are drawn at this size.
inline constexpr int MaxGlyphPixelSize = 2048;

struct GlyphKey {
    FontId font;
    std::uint16_t pixelSize = 0;  // em size in pixels
    GlyphKind kind = GlyphKind::Codepoint;
    bool syntheticBold = false;   // emboldened by the rasteriser (the chain had no bold face)
    std::uint32_t id = 0;

    constexpr auto operator<=>(const GlyphKey&) const = default;
};

// A white glyph as coverage (alpha) bytes, rows top to bottom, placed relative to the pen on the
// baseline. Empty (0 x 0) for glyphs that draw nothing, such as spaces.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;  // pixels from the pen to the bitmap's left edge
    int top = 0;   // pixels from the baseline up to the bitmap's top edge
    std::vector<std::uint8_t> alpha;  // width * height bytes
};

// Turns glyph keys into bitmaps: implemented by FontLibrary, faked in atlas tests.
class GlyphRasteriser {
public:
    virtual ~GlyphRasteriser() = default;
    // Fills bitmap (reusing its buffer). False, logged, when the glyph cannot be made.
    virtual bool Rasterise(const GlyphKey& key, GlyphBitmap& bitmap) = 0;
};

}  // namespace engine
