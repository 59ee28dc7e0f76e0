// A small scene drawn offscreen by the render system and checked by pixels: sorting layers, orders
// and z deciding what covers what, a camera zooming in, and a camera rendering into a texture that
// another camera then shows on a sprite (what the wardrobe's preview does).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RenderSceneSupport.h"
#include "runtime/engine/render/RenderSystem.h"
#include "runtime/engine/render/SdlRenderBackend.h"

namespace engine::test {
namespace {

constexpr PixelSize kOutput{64, 32};
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kYellow{255, 255, 0, 255};

class SceneRender : public RenderSceneTest {
protected:
    void SetUp() override {
        RenderSceneTest::SetUp();
        backend = SdlRenderBackend::CreateOffscreen(kOutput);
        ASSERT_TRUE(backend);
        system = std::make_unique<RenderSystem>(*backend, &loop);
        const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
        solid = WholeTexture(backend->CreateTexture({4, 4}, white), {4, 4}, 4.0f);
    }
    void TearDown() override {
        system.reset();
        RenderSceneTest::TearDown();
    }

    // One frame; then the output's pixels along the middle row.
    void Frame() {
        backend->BeginFrame(Color::Black());
        loop.Step(kStep);
        ASSERT_TRUE(backend->ReadPixels(image));
        backend->EndFrame();
    }
    Color32 Middle(int x) const { return image.PixelAt(x, kOutput.height / 2); }

    std::unique_ptr<SdlRenderBackend> backend;
    std::unique_ptr<RenderSystem> system;
    Sprite solid;
    RgbaImage image;
};

TEST_F(SceneRender, DrawOrderFollowsLayerThenOrderThenZAndTheCameraZooms) {
    Camera& camera = AddCamera({0, 0, -10}, 8.0f, "MainCamera");  // 2 pixels per unit, x in [-16, 16]
    AddRectangle(solid, {0, 0, 0}, {8, 8}, Color::Red(), "Top", 0);      // pixels 24..40
    AddRectangle(solid, {4, 0, 0}, {8, 8}, Color::Blue(), "Default", 100);  // 32..48: under red despite its order
    AddRectangle(solid, {-4, 0, 0}, {8, 8}, Color::Green(), "Default", 5);  // 16..32: nearer than yellow
    AddRectangle(solid, {-6, 0, 1}, {8, 8}, {1, 1, 0, 1}, "Default", 5);     // 12..28: farther (larger z)
    Frame();
    struct Probe {
        int x;
        Color32 expected;
    };
    for (const Probe probe : {Probe{6, kBlack}, Probe{13, kYellow}, Probe{18, kGreen}, Probe{26, kRed}, Probe{36, kRed},
                              Probe{44, kBlue}, Probe{52, kBlack}}) {
        EXPECT_EQ(Middle(probe.x), probe.expected) << "x " << probe.x;
    }
    EXPECT_EQ(image.PixelAt(30, 2), kBlack) << "the rectangles are 16 pixels high, centred";

    camera.SetOrthographicSize(4.0f);  // 4 pixels per unit: red now covers 16..48
    Frame();
    for (const Probe probe : {Probe{4, kGreen}, Probe{14, kGreen}, Probe{18, kRed}, Probe{46, kRed}, Probe{52, kBlue}}) {
        EXPECT_EQ(Middle(probe.x), probe.expected) << "zoomed, x " << probe.x;
    }
    EXPECT_EQ(image.PixelAt(30, 1), kRed) << "now 32 pixels high";
    EXPECT_EQ(system->LastFrame().renderersDrawn, 4);
}

TEST_F(SceneRender, CameraRendersIntoATextureThatASpriteShows) {
    const RenderTexture preview = RenderTexture::Create(*backend, {16, 16}, "Wardrobe");
    ASSERT_TRUE(preview.IsCreated());
    constexpr int kPreviewLayer = 8;

    // The preview camera films layer 8 only: green background, red on the right half.
    Camera& filming = AddCamera({0, 0, -10}, 8.0f);  // 1 pixel per unit on the 16 x 16 texture
    filming.SetTargetTexture(preview);
    filming.SetCullingMask(1 << kPreviewLayer);
    filming.SetBackgroundColor(Color::Green());
    filming.SetDepth(-1.0f);
    AddRectangle(solid, {4, 0, 0}, {8, 16}, Color::Red(), "Default", 0, kPreviewLayer);

    // The main camera shows everything but layer 8, including a sprite of the texture on pixels 0..32.
    Camera& main = AddCamera({0, 0, -10}, 8.0f, "MainCamera");
    main.SetCullingMask(~(1 << kPreviewLayer));
    AddRectangle(WholeTexture(preview.texture, preview.size, 1.0f), {-8, 0, 0}, {16, 16}, Color::White());
    Frame();

    EXPECT_EQ(Middle(4), kGreen);
    EXPECT_EQ(Middle(12), kGreen);
    EXPECT_EQ(Middle(20), kRed);
    EXPECT_EQ(Middle(28), kRed);
    EXPECT_EQ(Middle(40), kBlack) << "the main camera does not show the preview layer";
    EXPECT_EQ(system->LastFrame().cameras, 2);
}

TEST_F(SceneRender, PartialViewportDrawsOnlyInsideItsRectangle) {
    Camera& camera = AddCamera({0, 0, -10}, 8.0f);
    camera.SetRect({0.5f, 0.0f, 0.5f, 1.0f});  // the right half: 32 x 32 pixels, 2 pixels per unit
    camera.SetBackgroundColor(Color::Blue());
    AddRectangle(solid, {0, 0, 0}, {40, 4}, Color::Red());  // wider than the viewport
    Frame();
    EXPECT_EQ(Middle(20), kBlack) << "left of the viewport";
    EXPECT_EQ(Middle(36), kRed);
    EXPECT_EQ(Middle(60), kRed);
    EXPECT_EQ(image.PixelAt(48, 2), kBlue) << "the viewport's background";
    EXPECT_EQ(image.PixelAt(20, 2), kBlack);
    // The camera's position sits at the viewport's middle: pixel 48.
    const Vector3 screen = camera.WorldToScreenPoint({0, 0, 0});
    EXPECT_FLOAT_EQ(screen.x, 48.0f);
}

}  // namespace
}  // namespace engine::test
