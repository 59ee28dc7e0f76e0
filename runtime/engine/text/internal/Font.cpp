// Font faces per size over one in-memory copy of the file, and the two glyph rasterisers: SDL_ttf for
// code points, FreeType for shaped glyph indices. Both give white coverage on the same baseline.
#include "runtime/engine/text/internal/Font.h"

#include <algorithm>
#include <fstream>
#include <string_view>

#include FT_SYNTHESIS_H
#include <hb-ft.h>

#include "runtime/engine/core/Log.h"
#include "runtime/engine/platform/SdlPointers.h"
#include "runtime/engine/text/internal/Utf8.h"

namespace engine {
namespace {

// Opening a font checks just its size and signature; the first call that needs a face goes through
// HasData, which loads the whole file and settles for good whether the font is usable. Face and
// Shaping then build and cache one entry per size, and both kinds read straight from m_Data, so
// that buffer must stay unchanged while faces exist. Failed opens are cached as empty entries, so
// later calls give null, zero or false without trying again. Both rasterisers deliver unpadded
// rows of alpha, with left counted from the pen and top counted up from the baseline.
constexpr std::streamoff MaxFontFileBytes = 64 << 20;
constexpr int CoverageProbeSize = 16;  // any size answers "has this glyph"
// The same hinting SDL_ttf uses by default, so shaped and unshaped glyphs look alike.
constexpr FT_Int32 FreeTypeLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;

// The low bit holds the style, so sizes and styles cannot collide: 16 px gives 32 for regular and
// 33 for bold, and 17 px starts at 34.
int FaceKey(int pixelSize, bool syntheticBold) { return pixelSize * 2 + (syntheticBold ? 1 : 0); }

// Opens the file and gives its size, at the start; 0 (with `error`) when it cannot be opened or its
// size is out of bounds.
std::streamoff OpenSized(const std::string& path, std::ifstream& file, std::string& error) {
    // Opening at the end lets tellg give the size without a separate seek.
    file.open(path, std::ios::binary | std::ios::ate);
    if (!file) {
        error = "cannot open the file";
        return 0;
    }
    const std::streamoff size = file.tellg();
    // A failed tellg gives -1 and is caught here too. Zero therefore stays free to mean failure in
    // the return value.
    if (size <= 0 || size > MaxFontFileBytes) {
        error = "the file is empty or too large";
        return 0;
    }
    file.seekg(0);
    return size;
}

bool ReadFile(const std::string& path, std::vector<std::uint8_t>& data, std::string& error) {
    std::ifstream file;
    const std::streamoff size = OpenSized(path, file, error);
    if (size == 0) return false;
    data.resize(static_cast<std::size_t>(size));
    // A short read also fails the stream, so a file that shrank after it was measured is reported
    // rather than used half filled.
    if (!file.read(reinterpret_cast<char*>(data.data()), size)) {
        error = "cannot read the file";
        return false;
    }
    return true;
}

// TrueType (two forms), OpenType with CFF outlines, and collections.
bool IsFontSignature(std::string_view signature) {
    // The explicit length 4 is needed because this signature starts with a zero byte, at which a
    // plain C string would end.
    return signature == std::string_view("\0\1\0\0", 4) || signature == "true" || signature == "OTTO" ||
           signature == "ttcf";
}

// The stream reads the bytes in place, so data must outlive the returned font. Passing 1 hands the
// stream to SDL_ttf, which closes it even when opening fails. The cast to int holds because
// MaxFontFileBytes bounds the size.
TtfFontPtr OpenTtf(const std::vector<std::uint8_t>& data, int pixelSize, int faceIndex) {
    SDL_RWops* stream = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    if (!stream) return nullptr;
    return TtfFontPtr(TTF_OpenFontIndexRW(stream, 1, pixelSize, faceIndex));
}

}  // namespace

std::unique_ptr<Font> Font::Open(const std::string& path, int faceIndex, FT_Library freeType,
                                 std::string& error) {
    // Only the size and the signature now: the chain's fallback fonts (a 5 MB collection among them)
    // are read when a text first needs one of their glyphs, which a Latin-only run never does.
    std::ifstream file;
    if (OpenSized(path, file, error) == 0) return nullptr;
    char signature[4] = {};
    // A file shorter than four bytes fails the read and gets the same error as a wrong signature.
    if (!file.read(signature, sizeof signature) || !IsFontSignature(std::string_view(signature, sizeof signature))) {
        error = "not a font SDL_ttf can open: no TrueType, OpenType or collection signature";
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<Font>(new Font(path, faceIndex, freeType));
}

// The FreeType library is borrowed: it must outlive this object, whose destructor still closes
// faces that belong to it.
Font::Font(std::string path, int faceIndex, FT_Library freeType)
    : m_Path(std::move(path)), m_FaceIndex(faceIndex), m_FreeType(freeType) {}

bool Font::HasData() {
    if (m_DataState == DataState::Unread) {
        std::string error;
        // Set before the attempt, so both failure branches leave the font Broken and a later call
        // neither rereads the file nor logs again.
        m_DataState = DataState::Broken;
        if (!ReadFile(m_Path, m_Data, error)) {
            Log::Error("Font: cannot read '" + m_Path + "': " + error + "; its glyphs are not shown");
        } else if (!OpenTtf(m_Data, CoverageProbeSize, m_FaceIndex)) {
            Log::Error("Font: '" + m_Path + "' is not a font SDL_ttf can open: " + TTF_GetError() +
                       "; its glyphs are not shown");
            m_Data.clear();
        } else {
            m_DataState = DataState::Read;
        }
    }
    return m_DataState == DataState::Read;
}

Font::~Font() = default;

TTF_Font* Font::Face(int pixelSize, bool syntheticBold) {
    if (!HasData()) return nullptr;
    const int key = FaceKey(pixelSize, syntheticBold);
    auto it = m_Faces.find(key);
    if (it == m_Faces.end()) {
        TtfFontPtr face = OpenTtf(m_Data, pixelSize, m_FaceIndex);
        if (!face) {
            Log::Error("Font: cannot open '" + m_Path + "' at " + std::to_string(pixelSize) + " px: " + TTF_GetError());
        } else if (syntheticBold) {
            TTF_SetFontStyle(face.get(), TTF_STYLE_BOLD);
        }
        // A null face is stored as well, which keeps a failing size from being reopened and logged
        // on each call. The map keeps ownership, so callers must not close the pointer.
        it = m_Faces.emplace(key, std::move(face)).first;
    }
    return it->second.get();
}

bool Font::HasGlyph(char32_t c) {
    TTF_Font* face = Face(CoverageProbeSize, false);
    return face && TTF_GlyphIsProvided32(face, c) != 0;
}

FontMetrics Font::Metrics(int pixelSize) {
    TTF_Font* face = Face(pixelSize, false);
    if (!face) return {};
    // SDL_ttf gives the descent as a negative number below the baseline, so -4 becomes 4 here.
    return {TTF_FontAscent(face), -TTF_FontDescent(face), TTF_FontLineSkip(face)};
}

int Font::Advance(int pixelSize, bool syntheticBold, char32_t c) {
    TTF_Font* face = Face(pixelSize, syntheticBold);
    int minX, maxX, minY, maxY, advance = 0;
    if (!face || TTF_GlyphMetrics32(face, c, &minX, &maxX, &minY, &maxY, &advance) != 0) return 0;
    return advance;
}

int Font::Kerning(int pixelSize, char32_t left, char32_t right) {
    // Kerning comes from the regular face, so bold text gets the same pair values.
    TTF_Font* face = Face(pixelSize, false);
    return face ? TTF_GetFontKerningSizeGlyphs32(face, left, right) : 0;
}

bool Font::RenderCodepoint(int pixelSize, bool syntheticBold, char32_t c, GlyphBitmap& bitmap) {
    // Emptied first, so a reused bitmap keeps no old pixels. True with zero width means a glyph
    // that draws nothing; false means a failure.
    bitmap.width = bitmap.height = bitmap.left = bitmap.top = 0;
    bitmap.alpha.clear();
    TTF_Font* face = Face(pixelSize, syntheticBold);
    int minX, maxX, minY, maxY, advance;
    if (!face || TTF_GlyphMetrics32(face, c, &minX, &maxX, &minY, &maxY, &advance) != 0) return false;
    if (maxX <= minX || maxY <= minY) return true;  // draws nothing (a space)

    // SDL_ttf draws the glyph into a line-high surface: the pen starts at x = -min(0, minX) and the
    // baseline lies at y = ascent.
    SdlSurfacePtr rendered(TTF_RenderGlyph32_Blended(face, c, SDL_Color{255, 255, 255, 255}));
    if (!rendered) {
        Log::Error("Font: cannot draw " + CodepointName(c) + " of '" + m_Path +
                   "': " + TTF_GetError());
        return false;
    }
    // In this format alpha is the top byte of each 32-bit pixel, which is what alphaAt extracts.
    // Its row step uses the pitch in bytes, before the cast to pixels.
    SdlSurfacePtr surface(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!surface || SDL_LockSurface(surface.get()) != 0) return false;
    const auto alphaAt = [&](int x, int y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        return static_cast<std::uint8_t>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
    };
    // The box starts inside out, so the first covered pixel sets all four edges, and x1 still at
    // -1 afterwards means that nothing was covered.
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (alphaAt(x, y) == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    if (x1 >= 0) {
        bitmap.width = x1 - x0 + 1;
        bitmap.height = y1 - y0 + 1;
        // With minX = -2 the pen is at column 2, so ink from column 0 gives left = -2. With minX =
        // 1 the pen is at column 0, and ink from column 1 gives left = 1.
        bitmap.left = x0 - std::max(0, -minX);
        // With an ascent of 12 and the first inked row at 3, top is 9 pixels above the baseline.
        bitmap.top = TTF_FontAscent(face) - y0;
        bitmap.alpha.resize(static_cast<std::size_t>(bitmap.width * bitmap.height));
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                bitmap.alpha[static_cast<std::size_t>(y * bitmap.width + x)] = alphaAt(x0 + x, y0 + y);
            }
        }
    }
    SDL_UnlockSurface(surface.get());
    return true;
}

Font::ShapingFace* Font::Shaping(int pixelSize) {
    if (!HasData()) return nullptr;
    auto it = m_ShapingFaces.find(pixelSize);
    if (it != m_ShapingFaces.end()) return it->second.font ? &it->second : nullptr;
    // The entry exists before the face is opened, so a failure leaves it with a null font and the
    // lookup above then returns null quietly. Map entries do not move, so returned pointers
    // survive the adding of other sizes.
    ShapingFace& shaping = m_ShapingFaces[pixelSize];
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(m_FreeType, m_Data.data(), static_cast<FT_Long>(m_Data.size()), m_FaceIndex, &face) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        // The face can be open although setting its size failed, and no smart pointer owns it yet.
        if (face) FT_Done_Face(face);
        Log::Error("Font: FreeType cannot open '" + m_Path + "' at " + std::to_string(pixelSize) + " px");
        return nullptr;
    }
    shaping.face.reset(face);
    shaping.font.reset(hb_ft_font_create_referenced(face));
    // The same flags as in RenderGlyphIndex, so HarfBuzz measures glyphs with the hinting they are
    // drawn with.
    hb_ft_font_set_load_flags(shaping.font.get(), FreeTypeLoadFlags);
    return &shaping;
}

hb_font_t* Font::Shaper(int pixelSize) {
    ShapingFace* shaping = Shaping(pixelSize);
    return shaping ? shaping->font.get() : nullptr;
}

// The glyph number is an index into this font's own table, not a code point, so it has meaning
// only with the font that shaped it.
bool Font::RenderGlyphIndex(int pixelSize, bool syntheticBold, std::uint32_t glyph, GlyphBitmap& bitmap) {
    bitmap.width = bitmap.height = bitmap.left = bitmap.top = 0;
    bitmap.alpha.clear();
    ShapingFace* shaping = Shaping(pixelSize);
    if (!shaping) return false;
    FT_Face face = shaping->face.get();
    if (FT_Load_Glyph(face, glyph, FreeTypeLoadFlags) != 0) {
        Log::Error("Font: cannot load glyph " + std::to_string(glyph) + " of '" + m_Path + "'");
        return false;
    }
    // Must stay between loading and rendering: it thickens the loaded outline, which the renderer
    // then turns into pixels.
    if (syntheticBold) FT_GlyphSlot_Embolden(face->glyph);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        Log::Error("Font: cannot draw glyph " + std::to_string(glyph) + " of '" + m_Path + "'");
        return false;
    }
    // This bitmap belongs to the face's single glyph slot and is overwritten by the next load, so
    // its pixels are copied out below.
    const FT_Bitmap& source = face->glyph->bitmap;
    if (source.pixel_mode != FT_PIXEL_MODE_GRAY || source.width == 0 || source.rows == 0) return true;
    bitmap.width = static_cast<int>(source.width);
    bitmap.height = static_cast<int>(source.rows);
    bitmap.left = face->glyph->bitmap_left;
    bitmap.top = face->glyph->bitmap_top;
    bitmap.alpha.resize(static_cast<std::size_t>(bitmap.width * bitmap.height));
    for (int y = 0; y < bitmap.height; ++y) {
        // Source rows may be padded: with width 10 and pitch 12, row 2 is read from byte 24 and
        // written at 20.
        const std::uint8_t* row = source.buffer + static_cast<std::ptrdiff_t>(y) * source.pitch;
        std::copy(row, row + bitmap.width, bitmap.alpha.begin() + y * bitmap.width);
    }
    return true;
}

}  // namespace engine
