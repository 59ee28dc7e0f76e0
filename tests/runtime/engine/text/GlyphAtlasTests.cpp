// Glyph atlas with a fake rasteriser (solid boxes of a size set per glyph): caching, page overflow,
// placement without overlap, and uploads through the null backend.
#include <gtest/gtest.h>

#include <map>

#include "runtime/engine/render/NullRenderBackend.h"
#include "runtime/engine/text/GlyphAtlas.h"
#include "runtime/engine/text/internal/ShelfPacker.h"
#include "tests/support/LogRecorder.h"

namespace engine {
namespace {

class BoxRasteriser : public GlyphRasteriser {
public:
    bool Rasterise(const GlyphKey& key, GlyphBitmap& bitmap) override {
        ++calls;
        if (key.id == 0) return false;  // id 0: a glyph that cannot be made
        const int side = static_cast<int>(key.id);
        bitmap.width = bitmap.height = side;
        bitmap.left = 1;
        bitmap.top = side;
        bitmap.alpha.assign(static_cast<std::size_t>(side * side), static_cast<std::uint8_t>(key.pixelSize));
        return true;
    }
    int calls = 0;
};

GlyphKey Box(std::uint32_t side, std::uint16_t tag = 200) { return {FontId{1}, tag, GlyphKind::Codepoint, false, side}; }

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(GlyphAtlas, CachesEachGlyphOnceAndCopiesItsCoverage) {
    BoxRasteriser rasteriser;
    GlyphAtlas atlas(rasteriser, 64);
    const AtlasGlyph first = atlas.Get(Box(10));
    const AtlasGlyph again = atlas.Get(Box(10));
    EXPECT_EQ(rasteriser.calls, 1);
    EXPECT_EQ(first.page, again.page);
    EXPECT_EQ(first.rect, again.rect);
    EXPECT_EQ(first.left, 1);
    EXPECT_EQ(first.top, 10);
    const AtlasGlyph other = atlas.Get(Box(10, 77));  // same glyph at another size: its own entry
    EXPECT_EQ(rasteriser.calls, 2);
    EXPECT_FALSE(Overlap(first.rect, other.rect));

    const RgbaImage& page = atlas.PagePixels(0);
    EXPECT_EQ(page.PixelAt(first.rect.x, first.rect.y), (Color32{255, 255, 255, 200}));
    EXPECT_EQ(page.PixelAt(other.rect.x + 9, other.rect.y + 9), (Color32{255, 255, 255, 77}));
    EXPECT_EQ(page.PixelAt(first.rect.x - 1, first.rect.y).a, 0) << "a clear border around each glyph";

    // A failed glyph is asked for once and stays empty.
    EXPECT_TRUE(atlas.Get(Box(0)).IsEmpty());
    EXPECT_TRUE(atlas.Get(Box(0)).IsEmpty());
    EXPECT_EQ(rasteriser.calls, 3);
}

TEST(GlyphAtlas, OpensANewPageWhenFullAndNeverOverlaps) {
    BoxRasteriser rasteriser;
    GlyphAtlas atlas(rasteriser, 64);
    // 18x18 with the border: three per shelf, three shelves per 64-pixel page.
    std::map<int, std::vector<PixelRect>> byPage;
    for (std::uint16_t i = 0; i < 12; ++i) {
        const AtlasGlyph glyph = atlas.Get(Box(16, static_cast<std::uint16_t>(i + 1)));
        ASSERT_FALSE(glyph.IsEmpty());
        for (const PixelRect& placed : byPage[glyph.page]) EXPECT_FALSE(Overlap(placed, glyph.rect));
        EXPECT_LE(glyph.rect.x + glyph.rect.width, 64);
        EXPECT_LE(glyph.rect.y + glyph.rect.height, 64);
        byPage[glyph.page].push_back(glyph.rect);
    }
    EXPECT_EQ(atlas.PageCount(), 2);
    EXPECT_EQ(byPage[0].size(), 9u);
    EXPECT_EQ(byPage[1].size(), 3u);
    support::LogRecorder log;
    EXPECT_TRUE(atlas.Get(Box(70)).IsEmpty()) << "larger than a page";
    EXPECT_TRUE(log.HasError({"no room for a 70x70 glyph"}));
    EXPECT_EQ(atlas.PageCount(), 2);
}

TEST(GlyphAtlas, UploadsNewAndChangedPagesAndRemakesLostTextures) {
    BoxRasteriser rasteriser;
    GlyphAtlas atlas(rasteriser, 32);
    NullRenderBackend backend;
    atlas.Get(Box(8));
    EXPECT_TRUE(atlas.PageTexture(0).IsNone());
    ASSERT_TRUE(atlas.Upload(backend));
    const TextureId texture = atlas.PageTexture(0);
    EXPECT_TRUE(backend.IsValid(texture));
    EXPECT_EQ(backend.TextureSize(texture), (PixelSize{32, 32}));

    atlas.Get(Box(8, 9));
    ASSERT_TRUE(atlas.Upload(backend));
    EXPECT_EQ(atlas.PageTexture(0), texture) << "a changed page is updated in place";

    backend.DestroyTexture(texture);
    ASSERT_TRUE(atlas.Upload(backend));
    EXPECT_TRUE(backend.IsValid(atlas.PageTexture(0)));
    EXPECT_EQ(backend.TextureCount(), 1u);

    atlas.ReleaseTextures(backend);
    EXPECT_EQ(backend.TextureCount(), 0u);
    EXPECT_TRUE(atlas.PageTexture(0).IsNone());
}

TEST(ShelfPacker, PutsGlyphsOnTheShortestShelfThatFits) {
    ShelfPacker packer({20, 20});
    EXPECT_EQ(packer.Pack(5, 10), (PixelRect{0, 0, 5, 10}));
    EXPECT_EQ(packer.Pack(5, 4), (PixelRect{0, 10, 5, 4}));   // too short for the tall shelf
    EXPECT_EQ(packer.Pack(5, 3), (PixelRect{5, 10, 5, 3}));   // the short shelf, not the tall one
    EXPECT_EQ(packer.Pack(5, 8), (PixelRect{5, 0, 5, 8}));
    EXPECT_EQ(packer.Pack(20, 6), (PixelRect{0, 14, 20, 6}));  // no shelf has room: a new one
    EXPECT_FALSE(packer.Pack(25, 1).has_value());               // wider than the page
    EXPECT_FALSE(packer.Pack(11, 3).has_value());               // the page is full
    EXPECT_EQ(packer.Pack(10, 3), (PixelRect{10, 10, 10, 3}));  // full page: any shelf with room
}

}  // namespace
}  // namespace engine
