// The image caches over a real asset folder: waiting targets hidden and served in request order by one
// load, targets destroyed while waiting, the renderer's size rule, single sprite files with their
// callbacks, failed loads that stay loading, and the cache reset.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/GameEntryBase.h"
#include "framework/ui/UIUtils.h"
#include "runtime/appfw/resource/ResourceComponent.h"
#include "runtime/engine/assets/AssetFolder.h"
#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/render/NullRenderBackend.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "runtime/engine/scene/Scene.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/RectTransform.h"
#include "tests/runtime/engine/assets/AssetTestSupport.h"

namespace qk {
namespace {

constexpr const char* kAtlasAsset = "Assets/GameMain/QKResources/UI/Common/Atlas/Common.spriteatlas";
constexpr const char* kAtlasPicture = "Assets/GameMain/QKResources/UI/Common/Atlas/Common.png";
constexpr const char* kSinglePicture = "Assets/GameMain/QKResources/UI/Home/bg.png";

class UIUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RgbaImage picture;
        picture.Resize({8, 4});
        ASSERT_TRUE(engine::SavePng(picture, m_Folder.FileFor(kAtlasPicture).string()));
        m_Folder.Write(kAtlasAsset, R"({"texture": "Common.png", "sprites": [
            {"name": "gold", "rect": [0, 0, 2, 2]},
            {"name": "coin", "rect": [2, 0, 4, 2], "pixelsPerUnit": 50},
            {"name": "coin2", "rect": [2, 2, 4, 2], "pixelsPerUnit": 50}]})");
        picture.Resize({6, 3});
        ASSERT_TRUE(engine::SavePng(picture, m_Folder.FileFor(kSinglePicture).string()));
        GameEntryBase::Resource = &m_Resource;
    }
    void TearDown() override {
        UIUtils::CleanCache();
        GameEntryBase::Resource = nullptr;
    }

    engine::Image& MakeImage() {
        engine::GameObject& object = m_Scene.CreateGameObject("Image");
        object.AddComponent<engine::RectTransform>();
        return object.AddComponent<engine::Image>();
    }
    engine::SpriteRenderer& MakeRenderer() {
        engine::SpriteRenderer& renderer = m_Scene.CreateGameObject("Renderer").AddComponent<engine::SpriteRenderer>();
        renderer.SetSize({3.0f, 7.0f});
        return renderer;
    }
    // Frames until no load is under way.
    void FinishLoads() {
        ASSERT_TRUE(engine::test::PumpUntil(m_Queue, [this] { return m_Assets.LoadingCount() == 0; }));
        m_Queue.Drain();
    }

    engine::test::LogCapture m_Log;
    engine::test::TempFolder m_Folder;
    engine::MainThreadQueue m_Queue;
    engine::NullRenderBackend m_Renderer;
    engine::AssetSystem m_Assets{std::make_unique<engine::AssetFolder>(m_Folder.Path()), &m_Renderer, m_Queue};
    appfw::ResourceComponent m_Resource{m_Assets, m_Queue};
    engine::Scene m_Scene;
};

TEST_F(UIUtilsTest, RequestsWaitingForAnAtlasAreServedInRequestOrder) {
    engine::Image& first = MakeImage();
    engine::Image& gone = MakeImage();
    engine::SpriteRenderer& renderer = MakeRenderer();
    std::vector<std::string> order;
    UIUtils::ReplaceImageInAtlas(&first, "Common/gold", false);
    UIUtils::ReplaceAtlas("Common", [&](const engine::SpriteAtlas& atlas) { order.push_back(atlas.Name()); });
    UIUtils::ReplaceImageInAtlas(&gone, "Common/gold", false);
    UIUtils::ReplaceSpriteRendererInAtlas(&renderer, "Common/coin", false);
    UIUtils::ReplaceAtlas("Common", [&](const engine::SpriteAtlas&) { order.push_back("second"); });
    EXPECT_FALSE(first.Enabled());
    EXPECT_FALSE(renderer.Enabled());
    EXPECT_TRUE(order.empty()) << "nothing is served before the load completes";
    engine::Destroy(&gone.gameObject());
    m_Scene.RunEndOfFrame();

    FinishLoads();
    EXPECT_EQ(order, (std::vector<std::string>{"Common", "second"}));
    EXPECT_TRUE(first.Enabled());
    EXPECT_EQ(first.GetSprite().name, "gold");
    EXPECT_TRUE(renderer.Enabled());
    EXPECT_EQ(renderer.GetSprite().name, "coin");
    EXPECT_TRUE(m_Log.Errors().empty());

    // Loaded: answered before returning, from the atlas or the sprite cache alike.
    bool atOnce = false;
    UIUtils::ReplaceAtlas("Common", [&](const engine::SpriteAtlas&) { atOnce = true; });
    EXPECT_TRUE(atOnce);
    engine::Image& later = MakeImage();
    UIUtils::ReplaceImageInAtlas(&later, "Common", "coin", false, "UI");
    EXPECT_TRUE(later.Enabled());
    EXPECT_EQ(later.GetSprite().name, "coin");
}

// Whether the sprite came from a completed load, the loaded atlas or the sprite cache.
TEST_F(UIUtilsTest, RendererKeepsItsSizeUnlessNativeSizeIsAsked) {
    struct Case {
        bool setNativeSize;
        engine::Vector2 size;
    };
    const Case cases[] = {{false, {3.0f, 7.0f}}, {true, {0.08f, 0.04f}}};  // coin: 4 x 2 pixels at 50 per unit
    for (const Case& c : cases) {
        UIUtils::CleanCache();
        engine::SpriteRenderer& loaded = MakeRenderer();
        UIUtils::ReplaceSpriteRendererInAtlas(&loaded, "Common/coin", c.setNativeSize);
        FinishLoads();
        engine::SpriteRenderer& fromAtlas = MakeRenderer();  // coin2 is not looked up yet
        UIUtils::ReplaceSpriteRendererInAtlas(&fromAtlas, "Common", "coin2", c.setNativeSize, "UI");
        engine::SpriteRenderer& fromCache = MakeRenderer();
        UIUtils::ReplaceSpriteRendererInAtlas(&fromCache, "Common/coin", c.setNativeSize);
        for (const engine::SpriteRenderer* renderer : {&loaded, &fromAtlas, &fromCache}) {
            EXPECT_TRUE(renderer->Enabled());
            EXPECT_EQ(renderer->GetSprite().name.substr(0, 4), "coin");
            EXPECT_NEAR(renderer->Size().x, c.size.x, 1e-5f) << c.setNativeSize;
            EXPECT_NEAR(renderer->Size().y, c.size.y, 1e-5f) << c.setNativeSize;
        }
    }
}

TEST_F(UIUtilsTest, NativeSizeOfAnImageShowsTheSpritePixels) {
    engine::Image& image = MakeImage();
    UIUtils::ReplaceImageInAtlas(&image, "Common/coin", true);
    FinishLoads();
    EXPECT_EQ(image.rectTransform().SizeDelta(), (engine::Vector2{4.0f, 2.0f}));
}

TEST_F(UIUtilsTest, SpriteTheAtlasLacksShowsTheTargetEmpty) {
    engine::Image& image = MakeImage();
    UIUtils::ReplaceImageInAtlas(&image, "Common/none", true);
    FinishLoads();
    EXPECT_TRUE(image.Enabled());
    EXPECT_FALSE(image.HasSprite());
}

TEST_F(UIUtilsTest, SingleSpriteIsTheWholePictureAndCallsBack) {
    engine::Image& image = MakeImage();
    engine::SpriteRenderer& renderer = MakeRenderer();
    std::vector<engine::Sprite> answers;
    const UIUtils::SpriteCallback record = [&](const engine::Sprite& sprite) { answers.push_back(sprite); };
    UIUtils::ReplaceUIImage(&image, "Home/bg", false, UIUtils::PathStyleUISprite, record);
    UIUtils::ReplaceSpriteRenderer(&renderer, "Home/bg", true, UIUtils::PathStyleUISprite, record);
    EXPECT_FALSE(image.Enabled());
    EXPECT_TRUE(answers.empty());
    FinishLoads();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].rect, (engine::PixelRect{0, 0, 6, 3}));
    EXPECT_EQ(answers[0].pivot, (engine::Vector2{0.5f, 0.5f}));
    EXPECT_TRUE(image.Enabled());
    EXPECT_EQ(image.GetSprite().rect, answers[0].rect);
    EXPECT_NEAR(renderer.Size().x, 0.06f, 1e-5f);

    UIUtils::ReplaceUIImage(&image, "Home/bg", false, UIUtils::PathStyleUISprite, record);
    EXPECT_EQ(answers.size(), 3u) << "a cached sprite calls back before returning";
}

TEST_F(UIUtilsTest, FailedLoadStaysLoadingUntilCleanCache) {
    engine::Image& image = MakeImage();
    UIUtils::ReplaceImageInAtlas(&image, "Missing/gold", false);
    FinishLoads();
    ASSERT_TRUE(m_Log.HasError({"Can not load Atlas 'Missing' from 'Assets/GameMain/QKResources/UI/Missing/Atlas/Missing.spriteatlas'"}));
    const std::size_t errors = m_Log.Errors().size();
    UIUtils::ReplaceImageInAtlas(&image, "Missing/gold", false);
    FinishLoads();
    EXPECT_EQ(m_Log.Errors().size(), errors) << "no second load";
    EXPECT_FALSE(image.Enabled());

    UIUtils::CleanCache();
    UIUtils::ReplaceImageInAtlas(&image, "Missing/gold", false);
    FinishLoads();
    EXPECT_GT(m_Log.Errors().size(), errors) << "loaded again after the reset";
}

TEST_F(UIUtilsTest, CleanCacheDropsLoadsUnderWayAndWaitingTargets) {
    engine::Image& image = MakeImage();
    UIUtils::ReplaceImageInAtlas(&image, "Common/gold", false);
    UIUtils::CleanCache();
    FinishLoads();
    EXPECT_FALSE(image.Enabled()) << "the request was dropped with the cache";
    UIUtils::ReplaceImageInAtlas(&image, "Common/gold", false);
    EXPECT_FALSE(image.Enabled()) << "the completion before the reset was not cached";
    FinishLoads();
    EXPECT_TRUE(image.Enabled());
}

TEST_F(UIUtilsTest, MissingTargetsAndPathsAreErrors) {
    UIUtils::ReplaceImageInAtlas(nullptr, "Common/gold", false);
    UIUtils::ReplaceSpriteRendererInAtlas(nullptr, "Common/gold", false);
    UIUtils::ReplaceUIImage(nullptr, "Home/bg", false, UIUtils::PathStyleUISprite);
    UIUtils::ReplaceSpriteRenderer(nullptr, "Home/bg", false, UIUtils::PathStyleUISprite);
    UIUtils::ReplaceImageInAtlas(&MakeImage(), "gold", false);
    EXPECT_TRUE(m_Log.HasError({"ReplaceImageInAtlas obj is null,Common-gold"}));
    EXPECT_TRUE(m_Log.HasError({"ReplaceSpriteRendererInAtlas obj is null,Common-gold"}));
    EXPECT_TRUE(m_Log.HasError({"ReplaceUIImage obj is null,Home/bg"}));
    EXPECT_TRUE(m_Log.HasError({"ReplaceSpriteRenderer obj is null,Home/bg"}));
    EXPECT_TRUE(m_Log.HasError({"'gold'"}));
    EXPECT_EQ(m_Assets.LoadingCount(), 0) << "nothing was loaded";
}

}  // namespace
}  // namespace qk
