// Real pixels from the offscreen software renderer (no display, no SDL video): draw order and alpha,
// render targets used as textures, clip rectangles with additive blending, and PNG channel order.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "runtime/engine/render/RenderQueue.h"
#include "runtime/engine/render/SdlRenderBackend.h"

namespace engine {
namespace {

constexpr PixelSize OutputSize{40, 20};

// Drawing fixture: a 40x20 output viewed at one pixel per unit, so world (0, 0) is pixel (20, 10).
class OffscreenRender : public testing::Test {
protected:
    void SetUp() override {
        backend = SdlRenderBackend::CreateOffscreen(OutputSize);
        ASSERT_TRUE(backend);
        queue.SetView(View2D{{0, 0}, 1.0f, OutputSize});
    }

    static QuadItem Rect(Vector2 center, Vector2 size, Color tint, std::int16_t order) {
        QuadItem item;
        item.position = center;
        item.size = size;
        item.tint = tint;
        item.sortingOrder = order;
        return item;
    }

    Color32 PixelAt(int x, int y) {
        EXPECT_TRUE(backend->ReadPixels(image));
        return image.PixelAt(x, y);
    }

    std::unique_ptr<SdlRenderBackend> backend;
    RenderQueue queue;
    RgbaImage image;
};

TEST_F(OffscreenRender, OverlappingQuadsShowSortOrderAndAlphaBlend) {
    backend->BeginFrame(Color::Black());
    // Red is submitted first but has the higher order, so it covers blue where they overlap.
    queue.Submit(Rect({-6, 0}, {16, 10}, {1, 0, 0, 1}, 1));
    queue.Submit(Rect({6, 0}, {16, 10}, {0, 0, 1, 1}, 0));
    queue.Submit(Rect({17, 8}, {4, 2}, {1, 1, 1, 0.5f}, 2));  // half-transparent white over black
    queue.Flush(*backend);

    EXPECT_EQ(PixelAt(8, 10), (Color32{255, 0, 0, 255}));    // red only
    EXPECT_EQ(PixelAt(20, 10), (Color32{255, 0, 0, 255}));   // overlap: red on top
    EXPECT_EQ(PixelAt(32, 10), (Color32{0, 0, 255, 255}));   // blue only
    EXPECT_EQ(PixelAt(2, 17), (Color32{0, 0, 0, 255}));      // clear colour
    const Color32 grey = PixelAt(37, 1);
    EXPECT_NEAR(grey.r, 128, 2);
    EXPECT_EQ(grey.r, grey.b);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "offscreen rendering must not need a display";
}

// An 8x8 texture (red left half, green right half) on a 10x10 quad turned a quarter either way: the
// red half must end up below or above, never left or right as a rectangle copy would draw it.
TEST_F(OffscreenRender, QuarterTurnedTexturedQuadIsTurnedNotFlipped) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) pixels.insert(pixels.end(), {std::uint8_t(x < 4 ? 255 : 0), std::uint8_t(x < 4 ? 0 : 255), 0, 255});
    const TextureId texture = backend->CreateTexture({8, 8}, pixels);
    struct Case {
        float rotation;
        bool redBelow;
    };
    for (const Case c : {Case{90.0f, true}, Case{-90.0f, false}}) {
        SCOPED_TRACE(c.rotation);
        backend->BeginFrame(Color::Black());
        QuadItem item = Rect({0, 0}, {10, 10}, Color::White(), 0);
        item.texture = texture;
        item.rotation = c.rotation;
        queue.Submit(item);
        queue.Flush(*backend);
        const Color32 below = PixelAt(20, 13);
        const Color32 above = PixelAt(20, 7);
        EXPECT_EQ(below.r > 200, c.redBelow);
        EXPECT_EQ(above.r > 200, !c.redBelow);
        EXPECT_EQ(above.g > 200, c.redBelow);
    }
}

TEST_F(OffscreenRender, RenderTargetIsDrawnIntoThenUsedAsTexture) {
    const TextureId target = backend->CreateRenderTarget({8, 8});
    ASSERT_TRUE(backend->SetRenderTarget(target));
    backend->Clear({0, 1, 0, 1});
    RenderQueue targetQueue;
    targetQueue.SetView(View2D{{0, 0}, 1.0f, {8, 8}});
    targetQueue.Submit(Rect({2, 0}, {4, 8}, {1, 0, 0, 1}, 0));  // right half red
    targetQueue.Flush(*backend);
    EXPECT_EQ(PixelAt(6, 4), (Color32{255, 0, 0, 255}));  // read back from the target itself

    backend->BeginFrame(Color::Black());
    QuadItem shown = Rect({0, 0}, {40, 20}, Color::White(), 0);
    shown.texture = target;
    queue.Submit(shown);
    queue.Flush(*backend);
    EXPECT_EQ(PixelAt(5, 10), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(35, 10), (Color32{255, 0, 0, 255}));
}

TEST_F(OffscreenRender, ClipRectLimitsAdditiveQuad) {
    backend->BeginFrame({0, 0, 1, 1});
    QuadItem glow = Rect({0, 0}, {40, 20}, {1, 0, 0, 1}, 0);
    glow.blend = BlendMode::Additive;
    glow.clipRect = PixelRect{0, 0, 20, 20};
    queue.Submit(glow);
    queue.Flush(*backend);
    EXPECT_EQ(PixelAt(10, 10), (Color32{255, 0, 255, 255}));  // red added onto blue
    EXPECT_EQ(PixelAt(30, 10), (Color32{0, 0, 255, 255}));    // outside the clip
}

// A draw whose every corner is fully transparent is passed over; one with a single visible corner is not,
// under either blend mode.
TEST_F(OffscreenRender, OnlyFullyTransparentDrawsArePassedOver) {
    const std::vector<RenderIndex> indices{0, 1, 2, 0, 2, 3};
    for (const BlendMode blend : {BlendMode::Alpha, BlendMode::Additive}) {
        for (const std::uint8_t cornerAlpha : {std::uint8_t{0}, std::uint8_t{255}}) {
            const Color32 clear{255, 255, 255, 0};
            const Color32 corner{255, 255, 255, cornerAlpha};
            const std::vector<Vertex> quad{{{0, 0}, clear, {}}, {{40, 0}, clear, {}}, {{40, 20}, corner, {}}, {{0, 20}, clear, {}}};
            backend->BeginFrame(Color::Black());
            ASSERT_TRUE(backend->DrawGeometry(quad, indices, TextureId{}, blend));
            const Color32 nearCorner = PixelAt(38, 18);
            if (cornerAlpha == 0)
                EXPECT_EQ(nearCorner, (Color32{0, 0, 0, 255}));
            else
                EXPECT_GT(nearCorner.r, 150) << "the visible corner must still be drawn";
        }
    }
}

TEST_F(OffscreenRender, SavedPngKeepsChannelOrder) {
    backend->BeginFrame({1.0f, 0.5f, 0.0f, 1.0f});
    const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "offscreen_render_test.png";
    ASSERT_TRUE(backend->SavePng(path.string()));

    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, OutputSize.width);
    const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
    EXPECT_EQ((Color32{bytes[0], bytes[1], bytes[2], bytes[3]}), (Color32{255, 128, 0, 255}));
    SDL_FreeSurface(rgba);
    std::filesystem::remove(path);
}


// A screen-sized quad showing a small far corner of a big atlas: SDL's software filler overflows on
// it unless the backend cuts it (it read outside the texture and crashed). Straight and slightly
// turned, the whole screen shows the corner's colour.
TEST(OffscreenRenderLarge, AScreenSizedQuadOverAFarCornerOfABigAtlasDraws) {
    constexpr PixelSize screen{1280, 720};
    constexpr PixelSize atlas{1024, 658};
    for (const float turn : {0.0f, 0.5f}) {
        SCOPED_TRACE(turn);
        std::unique_ptr<SdlRenderBackend> backend = SdlRenderBackend::CreateOffscreen(screen);
        ASSERT_TRUE(backend);
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(atlas.width) * atlas.height * 4, 0);
        for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i + 1] = pixels[i + 3] = 255;  // opaque green
        const TextureId texture = backend->CreateTexture(atlas, pixels);
        ASSERT_FALSE(texture.IsNone());
        const Color32 white{255, 255, 255, 255};
        const float u0 = 660.0f / 1024, u1 = 668.0f / 1024, v0 = 592.0f / 658, v1 = 600.0f / 658;
        const std::vector<Vertex> quad{{{turn, 720}, white, {u0, v1}},
                                       {{0, 0}, white, {u0, v0}},
                                       {{1280, turn}, white, {u1, v0}},
                                       {{1280, 720}, white, {u1, v1}}};
        const std::vector<RenderIndex> indices{0, 1, 2, 2, 3, 0};
        backend->BeginFrame(Color::Black());
        ASSERT_TRUE(backend->DrawGeometry(quad, indices, texture, BlendMode::Alpha));
        RgbaImage image;
        ASSERT_TRUE(backend->ReadPixels(image));
        for (const auto& [x, y] : {std::pair{640, 360}, std::pair{5, 5}, std::pair{1274, 714}, std::pair{1000, 100}})
            EXPECT_EQ(image.PixelAt(x, y), (Color32{0, 255, 0, 255})) << x << "," << y;
    }
}

}  // namespace
}  // namespace engine
