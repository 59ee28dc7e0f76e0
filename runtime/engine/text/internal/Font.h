// One font file in memory, opened at each pixel size a text asks for: SDL_ttf faces for coverage,
// metrics, advances, kerning and code-point glyphs; a FreeType face with a HarfBuzz font for shaped
// scripts, whose glyphs are addressed by glyph index.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/engine/text/GlyphKey.h"
#include "runtime/engine/text/internal/FontHandles.h"

namespace engine {

// Pixels at one size.
struct FontMetrics {
    int ascent = 0;      // baseline to the top of the tallest glyphs
    int descent = 0;     // baseline down to the bottom of the lowest glyphs (positive)
    int lineHeight = 0;  // recommended distance between baselines
};

class Font {
public:
    // Checks the file (faceIndex picks a face of a .ttc collection) and reads it at the first call
    // that needs its glyphs; one that fails then logs an error once and provides no glyph. Null, with
    // the reason in error, when it cannot be opened, is empty or too large, or is not a font file.
    static std::unique_ptr<Font> Open(const std::string& path, int faceIndex, FT_Library freeType,
                                      std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return m_Path; }
    bool HasGlyph(char32_t c);
    FontMetrics Metrics(int pixelSize);

    // Code-point path (scripts that need no shaping). Advances and kerning in whole pixels.
    int Advance(int pixelSize, bool syntheticBold, char32_t c);
    int Kerning(int pixelSize, char32_t left, char32_t right);
    bool RenderCodepoint(int pixelSize, bool syntheticBold, char32_t c, GlyphBitmap& bitmap);

    // Shaping path. The HarfBuzz font at the size, made on first use; null (logged) on failure.
    hb_font_t* Shaper(int pixelSize);
    bool RenderGlyphIndex(int pixelSize, bool syntheticBold, std::uint32_t glyph, GlyphBitmap& bitmap);

private:
    struct ShapingFace {
        FreeTypeFacePtr face;
        HarfBuzzFontPtr font;  // holds its own reference to face
    };

    Font(std::string path, int faceIndex, FT_Library freeType);
    // Reads the file on the first call; false once reading or opening it failed.
    bool HasData();
    // The SDL_ttf face at the size and style, opened on first use; null (logged once) on failure.
    TTF_Font* Face(int pixelSize, bool syntheticBold);
    ShapingFace* Shaping(int pixelSize);

    std::string m_Path;
    int m_FaceIndex;
    FT_Library m_FreeType;
    enum class DataState : std::uint8_t { Unread, Read, Broken };
    DataState m_DataState = DataState::Unread;
    std::vector<std::uint8_t> m_Data;  // the whole file once read: every face reads from here
    // Keyed by pixel size * 2 + synthetic bold. Declared after m_Data, so destroyed before it.
    std::map<int, TtfFontPtr> m_Faces;
    std::map<int, ShapingFace> m_ShapingFaces;
};

}  // namespace engine
