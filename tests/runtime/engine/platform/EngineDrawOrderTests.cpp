// The run's drawing as the engine wires it: a screen-space canvas draws above the world, whatever the
// world sprite's sorting layer and order and the depth of the camera that draws it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/engine/platform/Engine.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/RgbaImage.h"
#include "runtime/engine/render/SortingLayer.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "runtime/engine/time/Time.h"
#include "runtime/engine/ui/Canvas.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/RectTransform.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// The output at the headless screen's size (1280 x 720), so canvas units are output pixels.
constexpr PixelSize kOutput{1280, 720};

// One world setup to draw beneath the canvas; the name becomes the test's suffix, so it must be
// unique and made of letters, digits or underscores.
struct WorldCase {
    const char* name;
    float cameraDepth;
    std::int32_t sortingOrder;
};

class EngineDrawOrder : public ::testing::TestWithParam<WorldCase> {
protected:
    // Sorting layers and time are static state that outlives the engine, so both are reset to keep
    // one case from leaking into the next.
    void TearDown() override {
        SortingLayer::ResetLayers();
        Time::Reset();
    }
};

TEST_P(EngineDrawOrder, AnOverlayCanvasCoversTheWorld) {
    support::TempFolder folder;
    // "Top" has to be registered as a layer before the sprite asks for it by name below.
    SortingLayer::SetLayers(std::vector<std::string>{"Default", "Top"});
    EngineSettings settings;
    settings.silent = true;
    settings.application.headless = true;
    settings.application.frameLimit = 2;
    settings.application.window.size = kOutput;
    settings.application.screenshotPath = (folder.Path() / "frame.png").string();
    const auto engine = Engine::Create(settings);
    ASSERT_NE(engine, nullptr);
    Scene& scene = engine->Loop().ActiveScene();

    GameObject& cameraObject = scene.CreateGameObject("Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    Camera& camera = cameraObject.AddComponent<Camera>();
    // Half the view's height: 20 units high, and at 1280 x 720 about 35.6 wide.
    camera.SetOrthographicSize(10.0f);
    camera.SetBackgroundColor(Color::Black());
    camera.SetDepth(GetParam().cameraDepth);

    // 4 x 4 pixels of four bytes each, all 255: opaque white, so the sprite's tint comes out as
    // pure green.
    const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
    Sprite solid;
    solid.name = "solid";
    solid.texture = engine->Renderer().CreateTexture({4, 4}, white);
    solid.textureSize = {4, 4};
    solid.rect = {0, 0, 4, 4};
    solid.pixelsPerUnit = 4.0f;
    GameObject& food = scene.CreateGameObject("Food");
    SpriteRenderer& sprite = food.AddComponent<SpriteRenderer>(solid);
    sprite.SetDrawMode(SpriteDrawMode::Sliced);
    // 100 units a side is far more than the camera's view of about 35.6 x 20, so green reaches
    // every corner.
    sprite.SetSize({100, 100});
    sprite.SetColor(Color::Green());
    sprite.SetSortingLayerName("Top");
    sprite.SetSortingOrder(GetParam().sortingOrder);

    GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& panel = scene.CreateGameObject("Panel", &canvas.transform());
    // With canvas units equal to output pixels, the panel takes 200 x 200 of 1280 x 720, which
    // leaves the corner pixel read below to the world.
    panel.AddComponent<RectTransform>().SetSizeDelta({200, 200});
    panel.AddComponent<Image>().SetColor(Color::Red());

    engine->Run();
    RgbaImage picture;
    // Read after Run has returned, so this is the picture the run left behind. The centre pixel
    // shows that the panel won; the corner proves the world was drawn at all, without which a red
    // centre would say nothing.
    ASSERT_TRUE(engine->Renderer().ReadPixels(picture));
    EXPECT_EQ(picture.PixelAt(kOutput.width / 2, kOutput.height / 2), (Color32{255, 0, 0, 255})) << "the panel";
    EXPECT_EQ(picture.PixelAt(2, 2), (Color32{0, 255, 0, 255})) << "the world around it";
}

// The cases go from a plain world, to a high sorting order, to that order with a deeper camera as
// well.
INSTANTIATE_TEST_SUITE_P(Worlds, EngineDrawOrder,
                         ::testing::Values(WorldCase{"MainCamera", 0.0f, 0}, WorldCase{"TopOfTheWorld", 0.0f, 32767},
                                           WorldCase{"LateCamera", 10.0f, 32767}),
                         [](const ::testing::TestParamInfo<WorldCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
