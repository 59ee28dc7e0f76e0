// Atlas pages: CPU pixels, a shelf packer and a texture each; glyphs keep one pixel of clear border
// so that filtering never picks up a neighbour.
#include "runtime/engine/text/GlyphAtlas.h"

#include <cassert>

#include "runtime/engine/core/Log.h"
#include "runtime/engine/text/internal/ShelfPacker.h"

namespace engine {
namespace {

// Gives each glyph key a fixed place in a set of square pages. On a miss, Get has the rasteriser
// fill the shared scratch bitmap, asks Place for a padded cell, copies the coverage in and marks
// the page dirty. Upload then brings the textures up to date, so it belongs after the Get calls
// and before drawing. Pages and entries are not removed, so a returned place holds for the atlas's
// life.
constexpr int Padding = 1;  // clear pixels around each glyph

}  // namespace

struct GlyphAtlas::Page {
    explicit Page(int size) : packer({size, size}) {
        pixels.Resize({size, size});
        for (std::size_t i = 0; i < pixels.pixels.size(); i += 4) {
            // White everywhere, so filtering at glyph edges blends white, never black.
            pixels.pixels[i] = pixels.pixels[i + 1] = pixels.pixels[i + 2] = 255;
            // Unused space and padding stay transparent; Get later writes this alpha byte and
            // leaves the colour alone.
            pixels.pixels[i + 3] = 0;
        }
    }
    RgbaImage pixels;
    ShelfPacker packer;
    TextureId texture;
    bool dirty = true;
};

std::size_t GlyphAtlas::KeyHash::operator()(const GlyphKey& key) const {
    std::size_t h = key.font.index;
    h = h * 31 + key.pixelSize;
    h = h * 31 + static_cast<std::size_t>(key.kind);
    h = h * 31 + (key.syntheticBold ? 1 : 0);
    h = h * 1000003 + key.id;
    return h;
}

GlyphAtlas::GlyphAtlas(GlyphRasteriser& rasteriser, int pageSize) : m_Rasteriser(rasteriser), m_PageSize(pageSize) {
    assert(pageSize > 2 * Padding);
}

// Defined here because destroying the pages needs the complete Page type.
GlyphAtlas::~GlyphAtlas() = default;

const RgbaImage& GlyphAtlas::PagePixels(int page) const {
    assert(page >= 0 && page < PageCount());
    return m_Pages[static_cast<std::size_t>(page)]->pixels;
}

std::optional<std::pair<int, PixelRect>> GlyphAtlas::Place(int width, int height) {
    const int paddedWidth = width + 2 * Padding;
    const int paddedHeight = height + 2 * Padding;
    // With 512 px pages the largest glyph is 510 x 510.
    if (paddedWidth > m_PageSize || paddedHeight > m_PageSize) return std::nullopt;
    if (!m_Pages.empty()) {
        // Space left on earlier pages is not searched again once a newer page exists.
        if (auto rect = m_Pages.back()->packer.Pack(paddedWidth, paddedHeight)) {
            return std::make_pair(PageCount() - 1, *rect);
        }
    }
    if (PageCount() >= MaxPages) {
        if (!m_ReportedFull) Log::Error("GlyphAtlas: all " + std::to_string(MaxPages) + " pages are full");
        m_ReportedFull = true;
        return std::nullopt;
    }
    m_Pages.push_back(std::make_unique<Page>(m_PageSize));
    // Dereferenced unchecked: this relies on an empty page taking any cell that passed the size
    // test above.
    auto rect = m_Pages.back()->packer.Pack(paddedWidth, paddedHeight);
    return std::make_pair(PageCount() - 1, *rect);
}

AtlasGlyph GlyphAtlas::Get(const GlyphKey& key) {
    if (const auto it = m_Glyphs.find(key); it != m_Glyphs.end()) return it->second;

    AtlasGlyph glyph;
    if (m_Rasteriser.Rasterise(key, m_Scratch) && m_Scratch.width > 0 && m_Scratch.height > 0) {
        const auto place = Place(m_Scratch.width, m_Scratch.height);
        if (!place) {
            Log::Error("GlyphAtlas: no room for a " + std::to_string(m_Scratch.width) + "x" +
                       std::to_string(m_Scratch.height) + " glyph at " + std::to_string(key.pixelSize) + " px");
        } else {
            Page& page = *m_Pages[static_cast<std::size_t>(place->first)];
            glyph.page = place->first;
            // The packed cell includes the padding, so the glyph itself starts one pixel in.
            glyph.rect = {place->second.x + Padding, place->second.y + Padding, m_Scratch.width, m_Scratch.height};
            glyph.left = m_Scratch.left;
            glyph.top = m_Scratch.top;
            for (int y = 0; y < m_Scratch.height; ++y) {
                for (int x = 0; x < m_Scratch.width; ++x) {
                    // Four bytes per pixel, alpha last: pixel (1, 1) of a 512 px page is at (512 +
                    // 1) * 4 + 3 = 2055.
                    const std::size_t at =
                        (static_cast<std::size_t>(glyph.rect.y + y) * static_cast<std::size_t>(m_PageSize) +
                         static_cast<std::size_t>(glyph.rect.x + x)) * 4 + 3;
                    page.pixels.pixels[at] = m_Scratch.alpha[static_cast<std::size_t>(y * m_Scratch.width + x)];
                }
            }
            page.dirty = true;
        }
    }
    // Failures and blank glyphs are stored too, so they are not rasterised or logged again.
    m_Glyphs.emplace(key, glyph);
    return glyph;
}

bool GlyphAtlas::Upload(RenderBackend& backend) {
    bool ok = true;
    for (const auto& page : m_Pages) {
        // Creating sends the full pixels, so a new or lost texture needs no update afterwards.
        if (page->texture.IsNone() || !backend.IsValid(page->texture)) {
            page->texture = backend.CreateTexture(page->pixels.size, page->pixels.pixels);
            if (page->texture.IsNone()) {
                Log::Error("GlyphAtlas: the render backend refused a glyph page texture");
                ok = false;
                continue;
            }
        } else if (page->dirty && !backend.UpdateTexture(page->texture, page->pixels.pixels)) {
            Log::Error("GlyphAtlas: cannot update a glyph page texture");
            ok = false;
            // Skips clearing the dirty flag, so the next Upload tries this page again; the other
            // pages still get their turn.
            continue;
        }
        page->dirty = false;
    }
    return ok;
}

TextureId GlyphAtlas::PageTexture(int page) const {
    if (page < 0 || page >= PageCount()) return {};
    return m_Pages[static_cast<std::size_t>(page)]->texture;
}

void GlyphAtlas::ReleaseTextures(RenderBackend& backend) {
    for (const auto& page : m_Pages) {
        if (!page->texture.IsNone()) backend.DestroyTexture(page->texture);
        page->texture = {};
        page->dirty = true;
    }
}

}  // namespace engine
