// Real pixels: a line laid out, its atlas page uploaded and drawn on the offscreen software renderer
// (no display) lands inside the box the layout reports, in the colours its tags give.
#include <gtest/gtest.h>

#include <memory>

#include "runtime/engine/render/SdlRenderBackend.h"
#include "runtime/engine/text/FontLibrary.h"
#include "runtime/engine/text/GlyphAtlas.h"
#include "runtime/engine/text/TextDrawer.h"
#include "runtime/engine/text/TextGenerator.h"

namespace engine {
namespace {

TEST(OffscreenText, SampleLineDrawsInsideItsBox) {
    auto backend = SdlRenderBackend::CreateOffscreen({240, 80});
    ASSERT_TRUE(backend);
    FontLibrary fonts;
    GlyphAtlas atlas(fonts);
    TextGenerator generator(fonts, atlas);
    TextGenerationSettings settings;
    settings.font = fonts.DefaultChain();
    settings.fontSize = 20;
    settings.generationExtents = {200, 40};
    settings.pivot = {0, 1};  // the rectangle hangs from its top-left corner
    TextGeneration out;
    ASSERT_TRUE(generator.Populate("Snake <color=#FF0000>贪吃蛇</color> ok", settings, out));
    ASSERT_EQ(out.lines.size(), 1u);
    ASSERT_TRUE(atlas.Upload(*backend));

    const Vector2 corner{20, 30};
    backend->BeginFrame(Color::Black());
    TextDrawer drawer;
    ASSERT_TRUE(drawer.Draw(*backend, atlas, out.quads, corner));
    RgbaImage image;
    ASSERT_TRUE(backend->ReadPixels(image));

    const int boxLeft = static_cast<int>(corner.x) - 1;
    const int boxRight = static_cast<int>(corner.x + out.lines[0].width) + 1;
    const int boxTop = static_cast<int>(corner.y);
    const int boxBottom = static_cast<int>(corner.y + out.lines[0].height);
    int inside = 0, outside = 0, red = 0;
    for (int y = 0; y < image.size.height; ++y) {
        for (int x = 0; x < image.size.width; ++x) {
            const Color32 p = image.PixelAt(x, y);
            if (p.r < 64 && p.g < 64 && p.b < 64) continue;
            const bool inBox = x >= boxLeft && x <= boxRight && y >= boxTop && y <= boxBottom;
            (inBox ? inside : outside)++;
            if (p.r > 128 && p.g < 32 && p.b < 32) ++red;
        }
    }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(red, 60) << "the tagged CJK words are red";
    EXPECT_LT(red, inside - 60) << "the rest stays white";
}

}  // namespace
}  // namespace engine
