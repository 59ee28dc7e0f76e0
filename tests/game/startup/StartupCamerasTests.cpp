// The start-up scene's two cameras: the battle world's layers are drawn by the main camera alone, which
// follows the player; the UI camera, standing at the world's origin, draws the UI layer only.
#include <gtest/gtest.h>

#include <string_view>

#include "framework/core/GameEntryBase.h"
#include "game/data/ConstantLayer.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/scene/LayerMask.h"
#include "tests/game/startup/StartupTestWorld.h"

namespace qk::main {
namespace {

using testing::StartupTestWorld;
using L = Constant::Layer;

TEST(StartupCameras, TheWorldIsDrawnByTheMainCameraAloneAndTheUIByTheUICamera) {
    StartupTestWorld world;
    world.RunUntil([] { return GameEntryBase::UICamera.Get() && GameEntryBase::MainCamera.Get(); });
    const engine::Camera* ui = GameEntryBase::UICamera.Get();
    const engine::Camera* main = GameEntryBase::MainCamera.Get();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(main, nullptr);

    EXPECT_TRUE(ui->Shows(engine::LayerMask::NameToLayer(L::UILayerName)));
    // The layers of walls, pickups, snakes and effects.
    constexpr std::string_view kWorldLayers[] = {L::DefaultLayerName,   L::BorderLayerName,    L::FoodLayerName,
                                                 "Prop",                L::SnakeHeadLayerName, L::SnakeBodyLayerName,
                                                 L::SnakeTailLayerName, L::EffectTopLayerName};
    for (const std::string_view name : kWorldLayers) {
        const int layer = engine::LayerMask::NameToLayer(name);
        ASSERT_GE(layer, 0) << name;
        EXPECT_TRUE(main->Shows(layer)) << name;
        EXPECT_FALSE(ui->Shows(layer)) << name << ": the UI camera draws it over the battle, where the world's origin is";
    }
}

}  // namespace
}  // namespace qk::main
