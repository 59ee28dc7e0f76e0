// The loading layer in the real start-up scene: the bar holds at 99%, the game is entered once, the
// layer hides on real time after the first screen is up, even with the game paused, and a layer shown
// again hears the start-up again; arguments of another class under its event are logged and ignored.
#include <gtest/gtest.h>

#include "game/data/events/UpdateResourceEventArgs.h"
#include "framework/ui/RollingBgService.h"
#include "game/startup/LoadingLayer.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/appfw/reference/ReferencePool.h"
#include "tests/game/startup/StartupTestWorld.h"

namespace qk::main {
namespace {

// A record of another class fired under the start-up resource event's id.
struct ForeignEventArgs : appfw::GameEventArgs {
    int Id() const override { return UpdateResourceEventArgs::EventId; }
    void Clear() override {}
};

void RunUntilHiddenOrOneSecond(testing::StartupTestWorld& world, const engine::GameObject& layer) {
    const float from = engine::Time::UnscaledTime();
    world.RunUntil([&] { return !layer.ActiveSelf() || engine::Time::UnscaledTime() > from + 1.0f; });
}

TEST(LoadingLayerTest, FillsEntersOnceAndHidesOnRealTime) {
    testing::StartupTestWorld world{testing::StartupTestWorld::EndAtMain{}};
    world.RunToMain();
    const LoadingLayer* found = world.Scene().GetComponentInChildren<LoadingLayer>();
    ASSERT_NE(found, nullptr);
    const LoadingLayer& layer = *found;
    engine::GameObject* layerObject = &layer.gameObject();

    world.RunUntil([] { return engine::Time::GetTime() >= 4.0f; });
    EXPECT_FLOAT_EQ(layer.Progress(), 0.99f);
    EXPECT_TRUE(layer.HasEnteredGame());
    // The background shows the scrolling copy of its material, scaled to the layer and moved each frame
    // of game time: 0.25 units a second since the layer started.
    const auto* background = layerObject->transform().Find("ImageBg")->gameObject().GetComponent<engine::Image>();
    ASSERT_NE(background, nullptr);
    const std::shared_ptr<engine::Material>& rolling = RollingBgService::Instance().BGMaterial();
    EXPECT_EQ(background->GetMaterial(), rolling);
    EXPECT_EQ(rolling->Kind(), engine::ShaderKind::ScrollingDetail);
    EXPECT_FALSE(rolling->GetTexture("_DetailTex").IsNone()) << "the scene's image names its pattern";
    const engine::Rect rect = layerObject->GetComponent<engine::RectTransform>()->GetRect();
    EXPECT_EQ(rolling->GetTextureScale("_DetailTex"), engine::Vector2(0.75f * rect.width, 0.75f * rect.height));
    const engine::Vector2 offset = rolling->GetTextureOffset("_DetailTex");
    EXPECT_NEAR(offset.x, 0.25f * engine::Time::GetTime(), 0.25f * 0.1f);
    EXPECT_EQ(offset.x, offset.y);
    const auto entries = [&world] {
        int count = 0;
        for (const auto& line : world.Log().Lines()) count += line.Message.starts_with("LoadingLayer: loading has finished");
        return count;
    };
    EXPECT_EQ(entries(), 1);
    world.Framework().Event().Fire(nullptr, UpdateResourceEventArgs::Create(UpdateResourceEventType::LoadResourceFinish));
    world.RunUntil([] { return true; });
    EXPECT_EQ(entries(), 1) << "the game is entered once";

    engine::Time::SetTimeScale(0.0f);
    world.Framework().Event().Fire(nullptr, UpdateResourceEventArgs::Create(UpdateResourceEventType::CloseLoading));
    world.RunUntil([] { return true; });
    EXPECT_FLOAT_EQ(layer.Progress(), 1.0f);
    EXPECT_TRUE(layerObject->ActiveSelf());
    const float closedAt = engine::Time::UnscaledTime();
    RunUntilHiddenOrOneSecond(world, *layerObject);
    EXPECT_FALSE(layerObject->ActiveSelf());
    EXPECT_LE(engine::Time::UnscaledTime() - closedAt, 0.15f);
}

TEST(LoadingLayerTest, ShownAgainAfterAHideItStillHearsAndIgnoresForeignArguments) {
    testing::StartupTestWorld world{testing::StartupTestWorld::EndAtMain{}};
    world.RunToMain();
    const LoadingLayer* layer = world.Scene().GetComponentInChildren<LoadingLayer>();
    ASSERT_NE(layer, nullptr);
    engine::GameObject& layerObject = layer->gameObject();
    appfw::EventComponent& events = world.Framework().Event();

    events.Fire(nullptr, UpdateResourceEventArgs::Create(UpdateResourceEventType::CloseLoading));
    RunUntilHiddenOrOneSecond(world, layerObject);
    ASSERT_FALSE(layerObject.ActiveSelf());

    layerObject.SetActive(true);
    events.Fire(nullptr, appfw::ReferencePool::Acquire<ForeignEventArgs>());
    world.RunUntil([] { return true; });
    EXPECT_TRUE(layerObject.ActiveSelf()) << "foreign arguments are not read as a resource report";
    int errors = 0;
    for (const auto& line : world.Log().Lines()) errors += line.Message.starts_with("LoadingLayer: event ");
    EXPECT_EQ(errors, 1);

    events.Fire(nullptr, UpdateResourceEventArgs::Create(UpdateResourceEventType::CloseLoading));
    RunUntilHiddenOrOneSecond(world, layerObject);
    EXPECT_FALSE(layerObject.ActiveSelf()) << "the layer shown again heard the close";
}

}  // namespace
}  // namespace qk::main
