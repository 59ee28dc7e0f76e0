// The fonts of the game: loads font files by path (with fallback paths), builds the default chain
// that covers every language the game ships, picks the font of each character, and rasterises glyphs
// for the atlas. Main thread only; needs no display (SDL_ttf and FreeType work without SDL video).
#pragma once

#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "runtime/engine/text/FontChain.h"
#include "runtime/engine/text/GlyphKey.h"

struct FT_LibraryRec_;

namespace engine {

class Font;

struct FontChoice {
    FontId font;                 // the main font when no font of the chain has the character
    bool syntheticBold = false;  // bold asked for and the chosen face is not a bold one
    bool found = false;          // false: show a placeholder box
};

// Hollow box shown for characters no font has, in pixels at a pixel size.
struct PlaceholderBox {
    int width;
    int height;
    int border;
    int left;     // gap before the box
    int advance;
    static PlaceholderBox AtSize(int pixelSize);
};

class FontLibrary final : public GlyphRasteriser {
public:
    FontLibrary();
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False when SDL_ttf or FreeType could not start (logged): no font loads then.
    bool IsReady() const { return m_TtfStarted && m_FreeType; }

    // Loads the first candidate that opens as a font; faceIndex picks a face of a collection (.ttc).
    // Loading the same file and face again gives the same id. None, with an error naming every path
    // tried, when no candidate opens.
    FontId Load(std::span<const std::string> candidates, int faceIndex = 0);
    FontId Load(const std::string& path, int faceIndex = 0);

    // DejaVu Sans (regular and bold: Latin, Greek, Cyrillic, Arabic, Hebrew), Noto Sans Thai,
    // Devanagari and Bengali, then WenQuanYi Micro Hei (Chinese, Japanese, Korean). Loaded on the first
    // call; a family whose files are missing is left out (logged), so the chain may be shorter or empty.
    const FontChain& DefaultChain();

    // Null for none and unknown ids.
    Font* Find(FontId id);

    // The font for character c of a text in the chain. preferred is the font of the character
    // before: spaces, digits, punctuation and marks stay in it when it has them, so runs do not
    // break up at every space.
    FontChoice Choose(const FontChain& chain, char32_t c, bool bold, const FontChoice& preferred);

    // Logs, once per code point for the library's life, that no font of a chain has it.
    void ReportMissingGlyph(char32_t c);

    bool Rasterise(const GlyphKey& key, GlyphBitmap& bitmap) override;

private:
    bool m_TtfStarted = false;
    struct FreeTypeDeleter {
        void operator()(FT_LibraryRec_* library) const;
    };
    std::unique_ptr<FT_LibraryRec_, FreeTypeDeleter> m_FreeType;
    std::vector<std::unique_ptr<Font>> m_Fonts;       // FontId index - 1
    std::map<std::pair<std::string, int>, FontId> m_ByPath;
    std::set<char32_t> m_ReportedMissing;
    FontChain m_DefaultChain;
    bool m_DefaultChainLoaded = false;
};

}  // namespace engine
