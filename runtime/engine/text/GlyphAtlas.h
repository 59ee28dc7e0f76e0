// The glyph atlas: glyph bitmaps packed into RGBA pages (white, coverage in alpha), each glyph
// rasterised once per font, size, glyph and style, and the pages uploaded as render-backend textures.
// Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/engine/render/RenderBackend.h"
#include "runtime/engine/render/RgbaImage.h"
#include "runtime/engine/text/GlyphKey.h"

namespace engine {

class ShelfPacker;

struct AtlasGlyph {
    int page = -1;     // -1: draws nothing (a space, or a glyph that could not be made)
    PixelRect rect;    // where the bitmap lies in the page
    int left = 0;      // pixels from the pen to the bitmap's left edge
    int top = 0;       // pixels from the baseline up to the bitmap's top edge

    bool IsEmpty() const { return page < 0; }
};

class GlyphAtlas {
public:
    // Small pages: a page is made (and its texture uploaded) whole, and the first one is made during
    // the first frame that shows text, so its size is start-up time.
    static constexpr int DefaultPageSize = 512;  // pixels, square pages
    static constexpr int MaxPages = 64;          // 1 MB each at the default size: 64 MB in all

    // The rasteriser must outlive the atlas.
    explicit GlyphAtlas(GlyphRasteriser& rasteriser, int pageSize = DefaultPageSize);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph, rasterised and packed on its first use; later calls find the cached entry. A page
    // that is full makes a new one. A glyph that cannot be made or placed is logged once and comes back
    // empty from then on.
    AtlasGlyph Get(const GlyphKey& key);

    int PageSize() const { return m_PageSize; }
    int PageCount() const { return static_cast<int>(m_Pages.size()); }
    const RgbaImage& PagePixels(int page) const;
    std::size_t GlyphCount() const { return m_Glyphs.size(); }

    // Makes a texture for each new page and re-uploads pages that changed since the last call; a page
    // whose texture the backend lost is made again. Call before drawing text. False (logged) when the
    // backend refuses a texture.
    bool Upload(RenderBackend& backend);
    // The page's texture: none before its first upload.
    TextureId PageTexture(int page) const;
    // Destroys the page textures (the pixels stay, so a later Upload makes them again).
    void ReleaseTextures(RenderBackend& backend);

private:
    struct Page;
    struct KeyHash {
        std::size_t operator()(const GlyphKey& key) const;
    };

    // Room for a width x height bitmap, opening a page when the last one is full. None when it
    // cannot be had (logged).
    std::optional<std::pair<int, PixelRect>> Place(int width, int height);

    GlyphRasteriser& m_Rasteriser;
    int m_PageSize;
    std::vector<std::unique_ptr<Page>> m_Pages;
    std::unordered_map<GlyphKey, AtlasGlyph, KeyHash> m_Glyphs;  // looked up only, never walked
    GlyphBitmap m_Scratch;
    bool m_ReportedFull = false;
};

}  // namespace engine
