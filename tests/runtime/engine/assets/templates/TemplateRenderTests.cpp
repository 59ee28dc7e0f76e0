// A small template (a zoomed camera and two tinted sprites of a generated atlas on two orders) drawn
// offscreen by the render system and checked by pixels: what the game's scenes built from templates rely on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "runtime/engine/assets/AssetFolder.h"
#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/assets/templates/EngineComponents.h"
#include "runtime/engine/assets/templates/TemplateInstantiator.h"
#include "runtime/engine/assets/templates/TemplateSprites.h"
#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/render/RenderSystem.h"
#include "runtime/engine/render/RenderWorld.h"
#include "runtime/engine/render/SdlRenderBackend.h"
#include "runtime/engine/time/Time.h"
#include "tests/runtime/engine/assets/AssetTestSupport.h"

namespace engine {
namespace {

constexpr PixelSize kOutput{64, 32};
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

// Orthographic size 4: 4 pixels per unit, x from -8 to 8 and y from -4 to 4. The solid white sprite is
// sliced to 6 x 4 units: red covers x -4..2 (pixels 16..40), blue 2 units right (pixels 24..48), both
// 16 pixels high (rows 8..24). Red comes first in the tree but has the higher order, so it covers blue.
constexpr const char* kTwoSprites = R"({"name": "Scene", "children": [
    {"name": "Camera", "transform": {"position": [0, 0, -10]}, "components": [
        {"type": "Camera", "fields": {"orthographicSize": 4, "backgroundColor": "#000000"}}]},
    {"name": "Red", "transform": {"position": [-1, 0]}, "components": [{"type": "SpriteRenderer", "fields": {
        "sprite": {"atlas": "Assets/GameMain/QKResources/UI/Common/Atlas/Common.spriteatlas", "name": "ui_Common_white"},
        "drawMode": "sliced", "size": [6, 4], "color": "#ff0000", "sortingOrder": 2}}]},
    {"name": "Blue", "transform": {"position": [1, 0]}, "components": [{"type": "SpriteRenderer", "fields": {
        "sprite": {"atlas": "Assets/GameMain/QKResources/UI/Common/Atlas/Common.spriteatlas", "name": "ui_Common_white"},
        "drawMode": "sliced", "size": [6, 4], "color": "#0000ff", "sortingOrder": 1}}]}
]})";

TEST(TemplateRender, ZoomedCameraShowsTwoAtlasSpritesInTheirOrder) {
    const char* root = std::getenv("SNAKE_ASSETS");
    ASSERT_NE(root, nullptr) << "ctest sets SNAKE_ASSETS to the build's asset folder";
    test::LogCapture log;
    Time::Reset();
    Time::SetFixedStep(1.0f / 60.0f);
    MainThreadQueue queue;
    const std::unique_ptr<SdlRenderBackend> backend = SdlRenderBackend::CreateOffscreen(kOutput);
    ASSERT_TRUE(backend);
    AssetSystem assets(std::make_unique<AssetFolder>(root), backend.get(), queue);
    FrameLoop loop;
    RenderSystem system(*backend, &loop);
    ComponentRegistry registry;
    RegisterEngineComponents(registry);

    std::string error;
    std::vector<std::string> problems;
    const std::unique_ptr<ObjectTemplate> scene =
        ParseObjectTemplate(kTwoSprites, "Assets/GameMain/QKResources/Scenes/TwoSprites.template", error, problems);
    ASSERT_TRUE(scene) << error;
    ASSERT_TRUE(LoadTemplateSpritesNow(*scene, assets));
    InstantiateTemplate(*scene, registry, loop.ActiveScene());

    backend->BeginFrame(Color::Black());
    loop.Step(1.0f / 60.0f);
    RgbaImage image;
    ASSERT_TRUE(backend->ReadPixels(image));
    backend->EndFrame();

    struct Probe {
        int x;
        int y;
        Color32 expected;
    };
    for (const Probe probe : {Probe{8, 16, kBlack}, Probe{17, 16, kRed}, Probe{32, 16, kRed}, Probe{20, 23, kRed},
                              Probe{44, 16, kBlue}, Probe{56, 16, kBlack}, Probe{32, 4, kBlack}, Probe{32, 27, kBlack}}) {
        EXPECT_EQ(image.PixelAt(probe.x, probe.y), probe.expected) << "pixel " << probe.x << ", " << probe.y;
    }
    EXPECT_EQ(system.LastFrame().renderersDrawn, 2);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();

    Time::Reset();
    RenderWorld::SetScreenSize({1280, 720});
}

}  // namespace
}  // namespace engine
