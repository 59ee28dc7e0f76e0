// The image caches over an asset folder whose reads are counted: waiting targets hidden and served in
// request order by one load, targets destroyed while waiting, the latest request per target winning,
// the renderer's size rule, single sprite files with their callbacks, failed loads logged once and
// retried, the cache resets; remote pictures with their fallback; the shared sprite material.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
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
#include "tests/framework/ui/LoopbackPictures.h"
#include "tests/runtime/engine/assets/AssetTestSupport.h"

namespace qk {
namespace {

// UIUtils is driven through its static functions, with assets read from a temporary folder by an
// AssetSystem that GameEntryBase::Resource reaches through the fixture's component. A test makes
// its requests, checks what already holds, then calls FinishLoads, or FinishDownloads for remote
// pictures, and checks what was delivered. The caches and the Resource pointer are static, so
// TearDown resets both between tests. The paths here are what short names resolve to: "Common"
// gives UI/Common/Atlas/Common.spriteatlas and "Home/bg" gives UI/Home/bg.png.
constexpr const char* kAtlasAsset = "Assets/GameMain/QKResources/UI/Common/Atlas/Common.spriteatlas";
constexpr const char* kAtlasPicture = "Assets/GameMain/QKResources/UI/Common/Atlas/Common.png";
constexpr const char* kSinglePicture = "Assets/GameMain/QKResources/UI/Home/bg.png";
constexpr const char* kOtherAtlas = "Assets/GameMain/QKResources/UI/Other/Atlas/Other.spriteatlas";
constexpr const char* kOtherPicture = "Assets/GameMain/QKResources/UI/Other/Atlas/Other.png";
// SetUp never writes this file, so loading it fails.
constexpr const char* kMissingAtlas = "Assets/GameMain/QKResources/UI/Missing/Atlas/Missing.spriteatlas";

// The asset folder, counting how often each asset is read.
class CountingFolder final : public engine::AssetSource {
public:
    explicit CountingFolder(const std::filesystem::path& root) : m_Folder(root) {}
    // Counts before forwarding, so failed reads are included; the retry test depends on that for
    // the missing atlas. The lock covers the counter only and is released before the folder is
    // read, so file access does not hold it.
    engine::AssetResult<std::string> Read(std::string_view assetPath) const override {
        {
            const std::lock_guard lock(m_Mutex);
            ++m_Reads[std::string(assetPath)];
        }
        return m_Folder.Read(assetPath);
    }
    // Lookups are passed on uncounted; Reads tells only about calls to Read.
    engine::AssetResult<std::filesystem::path> FindFile(std::string_view assetPath) const override {
        return m_Folder.FindFile(assetPath);
    }
    int Reads(const std::string& assetPath) const {
        const std::lock_guard lock(m_Mutex);
        // Uses find because operator[] would add an entry for an asset that was merely asked
        // about.
        const auto found = m_Reads.find(assetPath);
        return found == m_Reads.end() ? 0 : found->second;
    }

private:
    engine::AssetFolder m_Folder;
    mutable std::mutex m_Mutex;
    // Mutable, as is the mutex, because the overridden Read is const.
    mutable std::map<std::string, int> m_Reads;
};

class UIUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the dimensions matter to these tests, so no pixels are painted.
        engine::RgbaImage picture;
        picture.Resize({8, 4});
        ASSERT_TRUE(engine::SavePng(picture, m_Folder.FileFor(kAtlasPicture).string()));
        // A rect is x, y, width, height: "coin" covers 4 x 2 pixels from x 2 and "coin2" has the
        // same size two rows on, both inside the 8 x 4 picture. "gold" leaves out pixelsPerUnit.
        m_Folder.Write(kAtlasAsset, R"({"texture": "Common.png", "sprites": [
            {"name": "gold", "rect": [0, 0, 2, 2]},
            {"name": "coin", "rect": [2, 0, 4, 2], "pixelsPerUnit": 50},
            {"name": "coin2", "rect": [2, 2, 4, 2], "pixelsPerUnit": 50}]})");
        ASSERT_TRUE(engine::SavePng(picture, m_Folder.FileFor(kOtherPicture).string()));
        m_Folder.Write(kOtherAtlas, R"({"texture": "Other.png", "sprites": [{"name": "x", "rect": [0, 2, 1, 1]}]})");
        // A size of its own, so that the rect 6 x 3 can only mean the single file.
        picture.Resize({6, 3});
        ASSERT_TRUE(engine::SavePng(picture, m_Folder.FileFor(kSinglePicture).string()));
        // Borrowed, not owned: the component is a member of this fixture, so TearDown clears the
        // pointer before the member is destroyed.
        GameEntryBase::Resource = &m_Resource;
    }
    void TearDown() override {
        // Without this, cached sprites and waiting requests would reach the next test, still
        // referring to targets of a scene that is gone.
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
        // Unlike the native size of any sprite used here, so a kept size cannot be mistaken for a
        // native one.
        renderer.SetSize({3.0f, 7.0f});
        return renderer;
    }
    // Frames until no load is under way.
    void FinishLoads() {
        // A failed ASSERT leaves only this helper, not the calling test. Drain afterwards runs
        // whatever is still queued once the loading count has reached zero.
        ASSERT_TRUE(engine::test::PumpUntil(m_Queue, [this] { return m_Assets.LoadingCount() == 0; }));
        m_Queue.Drain();
    }

    engine::test::LogCapture m_Log;
    engine::test::TempFolder m_Folder;
    engine::MainThreadQueue m_Queue;
    engine::NullRenderBackend m_Renderer;
    // The order of these members matters. The folder must exist before its path is used here, and
    // the pointer must be set before m_Assets takes ownership of it. The queue and the backend
    // precede m_Assets, which refers to them, and so are destroyed after it.
    CountingFolder* m_Source = new CountingFolder(m_Folder.Path());  // owned by m_Assets
    engine::AssetSystem m_Assets{std::unique_ptr<engine::AssetSource>(m_Source), &m_Renderer, m_Queue};
    appfw::ResourceComponent m_Resource{m_Assets, m_Queue};
    // Declared last and so destroyed first, while the assets and the backend its components may
    // use still exist.
    engine::Scene m_Scene;
};

TEST_F(UIUtilsTest, RequestsWaitingForAnAtlasAreServedInRequestOrder) {
    engine::Image& first = MakeImage();
    engine::Image& gone = MakeImage();
    engine::SpriteRenderer& renderer = MakeRenderer();
    std::vector<std::string> order;
    UIUtils::ReplaceImageInAtlas(&first, "Common/gold", false);
    UIUtils::ReplaceAtlas("Common", [&](const engine::SpriteAtlas& atlas) { order.push_back(atlas.Name()); });
    // Placed between other requests, so that a target destroyed while waiting has entries behind
    // it that must still be served.
    UIUtils::ReplaceImageInAtlas(&gone, "Common/gold", false);
    UIUtils::ReplaceSpriteRendererInAtlas(&renderer, "Common/coin", false);
    UIUtils::ReplaceAtlas("Common", [&](const engine::SpriteAtlas&) { order.push_back("second"); });
    EXPECT_FALSE(first.Enabled());
    EXPECT_FALSE(renderer.Enabled());
    EXPECT_TRUE(order.empty()) << "nothing is served before the load completes";
    engine::Destroy(&gone.gameObject());
    // Destroy is deferred to the end of the frame; running it here makes sure the object is gone
    // before the load completes.
    m_Scene.RunEndOfFrame();

    FinishLoads();
    EXPECT_EQ(order, (std::vector<std::string>{"Common", "second"}));
    EXPECT_EQ(m_Source->Reads(kAtlasAsset), 1) << "one load for every request";
    EXPECT_TRUE(first.Enabled());
    EXPECT_EQ(first.GetSprite().name, "gold");
    EXPECT_TRUE(renderer.Enabled());
    EXPECT_EQ(renderer.GetSprite().name, "coin");
    // The destroyed target is passed over without an error.
    EXPECT_TRUE(m_Log.Errors().empty());

    // Loaded: answered before returning, from the atlas or the sprite cache alike.
    bool atOnce = false;
    UIUtils::ReplaceAtlas("Common", [&](const engine::SpriteAtlas&) { atOnce = true; });
    EXPECT_TRUE(atOnce);
    engine::Image& later = MakeImage();
    // The overload with separate names finds the same sprite as "Common/coin", which the
    // renderer's request has already looked up.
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
    // In units that is 4 / 50 = 0.08 by 2 / 50 = 0.04. Without native size, the 3 x 7 from
    // MakeRenderer has to survive.
    const Case cases[] = {{false, {3.0f, 7.0f}}, {true, {0.08f, 0.04f}}};  // coin: 4 x 2 pixels at 50 per unit
    for (const Case& c : cases) {
        // Each pass starts with empty caches. Otherwise the second pass would find "coin" cached
        // and never exercise the path through a completed load.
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
            // The first four letters match both "coin" and "coin2".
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
    // An image takes the pixel size, 4 x 2, although the sprite has 50 pixels per unit; the
    // renderer test above divides by that value.
    EXPECT_EQ(image.rectTransform().SizeDelta(), (engine::Vector2{4.0f, 2.0f}));
}

TEST_F(UIUtilsTest, SpriteTheAtlasLacksKeepsTheTargetHidden) {
    engine::Image& image = MakeImage();
    engine::Image& later = MakeImage();
    UIUtils::ReplaceImageInAtlas(&image, "Common/gold", false);
    FinishLoads();
    ASSERT_TRUE(image.Enabled());
    // The atlas is loaded by now, so both requests are settled before they return and no
    // FinishLoads is needed. The second one meets the remembered miss, which keeps the warnings at
    // one.
    UIUtils::ReplaceImageInAtlas(&image, "Common/none", true);
    UIUtils::ReplaceImageInAtlas(&later, "Common/none", true);
    EXPECT_FALSE(image.Enabled());
    EXPECT_FALSE(image.HasSprite()) << "the previous sprite is gone too";
    EXPECT_FALSE(later.Enabled());
    EXPECT_EQ(m_Log.Warnings().size(), 1u) << "said once, then remembered";
    EXPECT_TRUE(m_Log.Has(engine::LogType::Warning, "'Common' has no sprite 'none'"));
}

// A cell asks for one picture after another: only the last request lands, however the loads end.
TEST_F(UIUtilsTest, LatestRequestForATargetWins) {
    // An empty callback is accepted; the call serves only to load the atlas.
    UIUtils::ReplaceAtlas("Common", {});
    FinishLoads();  // Common is loaded; Other and the single file are not

    engine::Image& cell = MakeImage();
    // This request has to wait for Other, while the next is answered at once from the loaded
    // Common. When Other arrives later, it must not replace "coin".
    UIUtils::ReplaceImageInAtlas(&cell, "Other/x", false);
    UIUtils::ReplaceImageInAtlas(&cell, "Common/coin", false);
    engine::SpriteRenderer& renderer = MakeRenderer();
    UIUtils::ReplaceSpriteRendererInAtlas(&renderer, "Other/x", false);
    UIUtils::ReplaceSpriteRendererInAtlas(&renderer, "Common/gold", false);
    engine::Image& waitingTwice = MakeImage();
    // Three requests in the order Other, Home/bg, Other. The last asks for the same sprite as the
    // first, so it must count as a new request that displaces the picture in between, whichever
    // load ends first.
    UIUtils::ReplaceImageInAtlas(&waitingTwice, "Other/x", false);
    bool staleCalled = false;
    UIUtils::ReplaceUIImage(&waitingTwice, "Home/bg", false, UIUtils::PathStyleUISprite,
                            [&](const engine::Sprite&) { staleCalled = true; });
    UIUtils::ReplaceImageInAtlas(&waitingTwice, "Other/x", false);
    engine::Image& other = MakeImage();
    // Waits on the same load as the outdated requests; discarding those must not cost this target
    // its sprite.
    UIUtils::ReplaceImageInAtlas(&other, "Other/x", false);
    FinishLoads();

    EXPECT_EQ(cell.GetSprite().name, "coin");
    EXPECT_EQ(renderer.GetSprite().name, "gold");
    EXPECT_EQ(waitingTwice.GetSprite().name, "x");
    EXPECT_FALSE(staleCalled) << "a replaced request calls nobody";
    EXPECT_TRUE(other.Enabled()) << "other targets of the same load are served";
    EXPECT_EQ(other.GetSprite().name, "x");
}

TEST_F(UIUtilsTest, SingleSpriteIsTheWholePictureAndCallsBack) {
    engine::Image& image = MakeImage();
    engine::SpriteRenderer& renderer = MakeRenderer();
    std::vector<engine::Sprite> answers;
    const UIUtils::SpriteCallback record = [&](const engine::Sprite& sprite) { answers.push_back(sprite); };
    UIUtils::ReplaceUIImage(&image, "Home/bg", false, UIUtils::PathStyleUISprite, record);
    // Both targets wait for the same file, yet each request gets its own callback, hence two
    // answers after one FinishLoads.
    UIUtils::ReplaceSpriteRenderer(&renderer, "Home/bg", true, UIUtils::PathStyleUISprite, record);
    EXPECT_FALSE(image.Enabled());
    EXPECT_TRUE(answers.empty());
    FinishLoads();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].rect, (engine::PixelRect{0, 0, 6, 3}));
    EXPECT_EQ(answers[0].pivot, (engine::Vector2{0.5f, 0.5f}));
    EXPECT_TRUE(image.Enabled());
    EXPECT_EQ(image.GetSprite().rect, answers[0].rect);
    // 6 pixels wide becomes 0.06, which is 100 pixels per unit for a single file.
    EXPECT_NEAR(renderer.Size().x, 0.06f, 1e-5f);

    UIUtils::ReplaceUIImage(&image, "Home/bg", false, UIUtils::PathStyleUISprite, record);
    EXPECT_EQ(answers.size(), 3u) << "a cached sprite calls back before returning";
}

TEST_F(UIUtilsTest, FailedLoadIsLoggedOnceAndRetriedByTheNextRequest) {
    engine::Image& image = MakeImage();
    engine::Image& twin = MakeImage();
    engine::SpriteRenderer& renderer = MakeRenderer();
    UIUtils::ReplaceImageInAtlas(&image, "Missing/gold", false);
    // Another sprite of the same missing atlas: the two images share one failing load, so they add
    // one line, and the renderer's missing file adds the second.
    UIUtils::ReplaceImageInAtlas(&twin, "Missing/coin", false);
    UIUtils::ReplaceSpriteRenderer(&renderer, "Home/none", false, UIUtils::PathStyleUISprite);
    FinishLoads();
    EXPECT_TRUE(m_Log.HasError({"Can not load Atlas 'Missing' from '" + std::string(kMissingAtlas) + "'"}));
    EXPECT_TRUE(m_Log.HasError({"Can not load Image 'Home/none' from 'Assets/GameMain/QKResources/UI/Home/none.png'"}));
    // Counts only lines with this prefix, so that errors logged elsewhere for the same failure do
    // not disturb the number.
    const auto ourLines = [this] {
        const std::vector<std::string> errors = m_Log.Errors();
        return std::count_if(errors.begin(), errors.end(),
                             [](const std::string& line) { return line.starts_with("Can not load "); });
    };
    EXPECT_EQ(ourLines(), 2) << "one line per failed load, not per waiting target";
    EXPECT_FALSE(image.Enabled());
    EXPECT_FALSE(twin.Enabled());
    EXPECT_FALSE(renderer.Enabled());

    // A failed load is not remembered, unlike a sprite that a loaded atlas lacks. The first round
    // read the file once and these two requests share one more read, which makes 2.
    UIUtils::ReplaceImageInAtlas(&image, "Missing/gold", false);
    UIUtils::ReplaceImageInAtlas(&twin, "Missing/gold", false);
    FinishLoads();
    EXPECT_EQ(m_Source->Reads(kMissingAtlas), 2) << "the next request loads again, once";
    EXPECT_FALSE(image.Enabled());
}

// Init empties the caches but keeps what waits.
TEST_F(UIUtilsTest, InitKeepsWaitingRequests) {
    engine::Image& image = MakeImage();
    UIUtils::ReplaceImageInAtlas(&image, "Common/gold", false);
    // Called while the load is under way: the waiting image must still get its sprite when the
    // load completes.
    UIUtils::Init();
    FinishLoads();
    EXPECT_EQ(image.GetSprite().name, "gold");
    UIUtils::Init();
    // The image was showing this very sprite, but with the caches emptied it is hidden again until
    // the reload is done.
    UIUtils::ReplaceImageInAtlas(&image, "Common/gold", false);
    EXPECT_FALSE(image.Enabled()) << "the atlas is loaded again";
    FinishLoads();
    EXPECT_TRUE(image.Enabled());
}

TEST_F(UIUtilsTest, CleanCacheDropsLoadsUnderWayAndWaitingTargets) {
    engine::Image& image = MakeImage();
    UIUtils::ReplaceImageInAtlas(&image, "Common/gold", false);
    UIUtils::CleanCache();
    // Still runs the completion of the load begun before the reset. It must neither touch the
    // image nor fill the cache.
    FinishLoads();
    EXPECT_FALSE(image.Enabled()) << "the request was dropped with the cache";
    // Had the old completion been cached, this request would be answered at once and the image
    // would be visible on the next line.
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
    // There is no slash to separate an atlas from a sprite, so the request is refused and the
    // error quotes the path.
    UIUtils::ReplaceImageInAtlas(&MakeImage(), "gold", false);
    EXPECT_TRUE(m_Log.HasError({"ReplaceImageInAtlas obj is null,Common-gold"}));
    EXPECT_TRUE(m_Log.HasError({"ReplaceSpriteRendererInAtlas obj is null,Common-gold"}));
    EXPECT_TRUE(m_Log.HasError({"ReplaceUIImage obj is null,Home/bg"}));
    EXPECT_TRUE(m_Log.HasError({"ReplaceSpriteRenderer obj is null,Home/bg"}));
    EXPECT_TRUE(m_Log.HasError({"'gold'"}));
    // The queue has not been pumped since the calls, so a load started by any of them would still
    // be counted here.
    EXPECT_EQ(m_Assets.LoadingCount(), 0) << "nothing was loaded";
}

// Adds a local picture server whose Hits plays the part that Reads plays for assets: it shows
// whether a picture was fetched again or taken from what is held.
class UIUtilsNetImageTest : public UIUtilsTest {
protected:
    // Loads the atlas beforehand, so that its sprites are shown at once and do not add a second
    // wait to the tests.
    void LoadCommon() {
        UIUtils::ReplaceAtlas("Common", {});
        FinishLoads();
    }
    testing::LoopbackPictures m_Server;
};

TEST_F(UIUtilsNetImageTest, RemotePictureIsDownloadedOnceAndShownWithItsPivot) {
    engine::Image& image = MakeImage();
    engine::Image& twin = MakeImage();
    std::vector<engine::Sprite> received;
    const UIUtils::SpriteCallback record = [&](const engine::Sprite& sprite) { received.push_back(sprite); };
    UIUtils::GetNetImage(m_Server.Url("/wide.png"), &image, record, {}, true);
    // Asks for the same address while the first download is under way, so both share it and the
    // server sees one hit. The last argument chooses the pivot per target: true gives the centre,
    // false the corner at 0, 0.
    UIUtils::GetNetImage(m_Server.Url("/wide.png"), &twin, record, {}, false);
    EXPECT_FALSE(image.Enabled()) << "hidden until the picture is there";
    ASSERT_TRUE(m_Server.FinishDownloads());
    EXPECT_EQ(m_Server.Hits(), 1);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_TRUE(image.Enabled());
    EXPECT_EQ(image.GetSprite().rect, (engine::PixelRect{0, 0, testing::kWideSize.width, testing::kWideSize.height}));
    EXPECT_EQ(image.GetSprite().pivot, (engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(twin.GetSprite().pivot, (engine::Vector2{0.0f, 0.0f}));

    UIUtils::GetNetImage(m_Server.Url("/wide.png"), &image, record, {}, true);
    EXPECT_EQ(received.size(), 3u) << "a held picture is shown before returning";
    EXPECT_EQ(m_Server.Hits(), 1);
}

TEST_F(UIUtilsNetImageTest, FailureRunsTheCallersActionThenShowsTheFallback) {
    LoadCommon();
    engine::Image& image = MakeImage();
    std::vector<std::string> failures;
    // Fails without any download, and Common is already loaded, so the caller's action and the
    // fallback sprite are both done when the call returns.
    UIUtils::GetNetImage("", &image, "Common", "gold", {}, [&] { failures.push_back("empty"); }, "UI", true);
    EXPECT_EQ(failures, std::vector<std::string>{"empty"}) << "before returning";
    EXPECT_TRUE(image.Enabled());
    EXPECT_EQ(image.GetSprite().name, "gold");

    // The second round begins with "coin" already showing, so it also proves that the image is
    // hidden again during a new attempt and that the failure did not stop the address from being
    // requested again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        UIUtils::GetNetImage(m_Server.Url("/missing.png"), &image, "Common", "coin", {},
                             [&] { failures.push_back("404"); }, "UI", true);
        EXPECT_FALSE(image.Enabled());
        ASSERT_TRUE(m_Server.FinishDownloads());
        EXPECT_EQ(image.GetSprite().name, "coin");
        EXPECT_TRUE(image.Enabled());
    }
    EXPECT_EQ(failures, (std::vector<std::string>{"empty", "404", "404"}));
    EXPECT_EQ(m_Server.Hits(), 2) << "an error page is not kept";
}

TEST_F(UIUtilsNetImageTest, LaterRequestReplacesAPictureUnderWay) {
    LoadCommon();
    engine::Image& cell = MakeImage();
    bool called = false;
    // Success and failure set the same flag, so it stays false only if neither callback runs.
    UIUtils::GetNetImage(m_Server.Url("/wide.png"), &cell, [&](const engine::Sprite&) { called = true; },
                         [&] { called = true; }, true);
    // Shown at once from the loaded atlas. The download that finishes afterwards must leave "gold"
    // in place.
    UIUtils::ReplaceImageInAtlas(&cell, "Common/gold", false);
    ASSERT_TRUE(m_Server.FinishDownloads());
    EXPECT_FALSE(called);
    EXPECT_EQ(cell.GetSprite().name, "gold");
}

}  // namespace
}  // namespace qk
