// Turns one paragraph of styled characters into positioned glyphs: picks each character's font from
// the chain, splits runs by font, size, script and direction, and shapes complex-script runs with
// HarfBuzz while the rest go by per-character advance plus kerning.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "runtime/engine/text/FontChain.h"
#include "runtime/engine/text/FontLibrary.h"
#include "runtime/engine/text/GlyphKey.h"
#include "runtime/engine/text/internal/FontHandles.h"
#include "runtime/engine/text/internal/RichText.h"
#include "runtime/engine/text/internal/UnicodeClasses.h"

namespace engine {

struct ShapedGlyph {
    GlyphKey key;
    bool image = false;      // an inline image place (quad tag): key unused
    float advance = 0.0f;    // pixels
    float offsetX = 0.0f;    // pixels from the pen, shaping adjustments
    float offsetY = 0.0f;    // pixels up from the baseline
    int charIndex = 0;       // index into the styled characters
    std::uint8_t level = 0;  // bidirectional level
};

// Per-character results, indexed like the styled characters.
struct ShapedChars {
    std::vector<float> advance;              // pixels: the advances of the glyphs the character starts
    std::vector<std::uint8_t> clusterStart;  // 0 when drawn as part of an earlier character
    std::vector<std::uint8_t> level;         // bidirectional level
    std::vector<int> pixelSize;              // em size the character is set in

    void Resize(std::size_t count);
};

class TextShaper {
public:
    explicit TextShaper(FontLibrary& fonts);

    // Shapes characters [begin, end) of text (one paragraph, no line feeds) at basePixelSize, with
    // size tags scaled by scale. Appends glyphs in logical order (ascending charIndex) and fills chars
    // for the range; chars must already be sized for the whole text.
    void ShapeParagraph(const RichText& text, std::span<const char32_t> codepoints, int begin, int end,
                        const FontChain& chain, int basePixelSize, float scale, std::vector<ShapedGlyph>& glyphs,
                        ShapedChars& chars);

private:
    struct CharFont {
        FontChoice choice;
        ComplexScript script;
    };

    void ShapeSimple(const RichText& text, int begin, int end, const FontChoice& choice,
                     std::vector<ShapedGlyph>& glyphs, ShapedChars& chars);
    // False when the font has no HarfBuzz face at the size (the caller falls back to ShapeSimple).
    bool ShapeComplex(std::span<const char32_t> paragraph, int paragraphBegin, int begin, int end,
                      const FontChoice& choice, std::vector<ShapedGlyph>& glyphs, ShapedChars& chars);

    FontLibrary& m_Fonts;
    HarfBuzzBufferPtr m_Buffer;
    std::vector<CharFont> m_CharFonts;
    std::vector<BidiClass> m_BidiScratch;
};

}  // namespace engine
