// Late-bound sprites: requests for an atlas that is not there wait, the late atlas request fires once
// per atlas, and every waiting request is answered in request order when the atlas is handed in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/engine/assets/AssetFolder.h"
#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/assets/SpriteAtlasManager.h"
#include "runtime/engine/render/NullRenderBackend.h"
#include "tests/runtime/engine/assets/AssetTestSupport.h"

namespace engine {
namespace {

// Tests the manager on hand-built atlases with a made-up texture id, then once behind a real asset
// system. Request turns each answer into a string in answers, while KeepHandIns stores the hand-in
// callbacks instead of answering them. A test calls a stored callback later, as a finished load
// would, and compares the strings to see the order. KeepHandIns has to come before the first
// Request, since a request made with no subscriber just waits and logs a warning.
SpriteAtlas MakeAtlas(const std::string& name, std::vector<std::string> spriteNames) {
    std::vector<Sprite> sprites;
    int x = 0;
    for (std::string& spriteName : spriteNames) {
        Sprite s;
        s.name = std::move(spriteName);
        // Each sprite gets its own one-pixel column: "coin" and "gold" end up at x 0 and 1. The
        // texture is given as 8x1, so up to eight names fit.
        s.rect = {x++, 0, 1, 1};
        sprites.push_back(std::move(s));
    }
    // No name is passed on its own. It comes from the file name in the path, so this atlas answers
    // to "Common" when name is "Common".
    return SpriteAtlas("Assets/UI/" + name + "/Atlas/" + name + ".spriteatlas", TextureId{1, 1}, {8, 1},
                       std::move(sprites));
}

class SpriteAtlasManagerTest : public testing::Test {
protected:
    // Records "<sprite>" when found and "-<sprite>" when the atlas lacks it.
    void Request(const std::string& atlas, const std::string& sprite) {
        // The sprite name is captured by copy because the answer may come long after this call and
        // its reference parameters are gone.
        manager.RequestSprite(atlas, sprite,
                              [this, sprite](const Sprite* s) { answers.push_back(s ? s->name : "-" + sprite); });
    }
    void KeepHandIns() {
        manager.AtlasRequested().Subscribe(
            [this](const std::string& name, const SpriteAtlasManager::AtlasCallback& handIn) {
                requested.push_back(name);
                // A copy is kept so the test can call it after the event has returned.
                handIns.push_back(handIn);
            });
    }

    test::LogCapture log;
    SpriteAtlasManager manager;
    std::vector<std::string> answers;
    std::vector<std::string> requested;
    std::vector<SpriteAtlasManager::AtlasCallback> handIns;
};

TEST_F(SpriteAtlasManagerTest, WaitingRequestsAreAnsweredInOrderWhenTheAtlasIsHandedIn) {
    KeepHandIns();
    Request("Common", "gold");
    Request("Common", "missing");
    Request("Battle", "mark");
    // A request for the whole atlas waits in the same line as the sprite requests, which is why
    // the count below is 4 and its answer comes third.
    manager.RequestAtlas("Common", [this](const SpriteAtlas& a) { answers.push_back("atlas " + a.Name()); });
    Request("Common", "coin");
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(requested, (std::vector<std::string>{"Common", "Battle"})) << "one late request per atlas";
    EXPECT_EQ(manager.WaitingCount("Common"), 4);

    // Index 0 is Common, the first atlas asked for. Battle's request must stay waiting.
    handIns[0](MakeAtlas("Common", {"coin", "gold"}));
    EXPECT_EQ(answers, (std::vector<std::string>{"gold", "-missing", "atlas Common", "coin"}));
    EXPECT_EQ(manager.WaitingCount("Common"), 0);
    EXPECT_EQ(manager.WaitingCount("Battle"), 1);

    Request("Common", "coin");  // registered now: answered at once, no new late request
    EXPECT_EQ(answers.back(), "coin");
    EXPECT_EQ(requested.size(), 2u);
}

TEST_F(SpriteAtlasManagerTest, AnswersMayRequestAgainAndHandInsOutliveTheManager) {
    KeepHandIns();
    // This answer asks for another sprite while the manager is still working through its waiting
    // requests.
    manager.RequestSprite("Common", "gold", [this](const Sprite*) {
        answers.push_back("first");
        Request("Common", "coin");  // from inside an answer: the atlas is registered, so at once
    });
    Request("Common", "gold");
    handIns[0](MakeAtlas("Common", {"coin", "gold"}));
    // "coin" was asked for last but comes before "gold", because it is answered inside the first
    // answer, before the second waiting request gets its turn.
    EXPECT_EQ(answers, (std::vector<std::string>{"first", "coin", "gold"}));

    auto gone = std::make_unique<SpriteAtlasManager>();
    SpriteAtlasManager::AtlasCallback kept;
    gone->AtlasRequested().Subscribe([&](const std::string&, const SpriteAtlasManager::AtlasCallback& h) { kept = h; });
    gone->RequestSprite("Late", "x", [](const Sprite*) { FAIL() << "answered after the manager was destroyed"; });
    gone.reset();
    // The callback outlives its manager, so calling it must neither touch the destroyed object nor
    // answer the request that was waiting there.
    kept(MakeAtlas("Late", {"x"}));
}

TEST_F(SpriteAtlasManagerTest, WithoutAHandlerRequestsWaitForARegistration) {
    Request("Common", "gold");
    EXPECT_TRUE(answers.empty());
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("'Common'"), std::string::npos);
    // Registering directly answers waiting requests just as a hand-in does.
    manager.Register(MakeAtlas("Common", {"gold"}));
    EXPECT_EQ(answers, (std::vector<std::string>{"gold"}));
}

// The game's use: its late atlas handler loads the atlas through the asset system by its own path
// rule; atlases the system loads are registered by name and removed again on unload.
TEST(SpriteAtlasLateBinding, TheHandlerLoadsThroughTheAssetSystem) {
    test::LogCapture log;
    test::TempFolder temp;
    RgbaImage picture;
    picture.Resize({4, 4});
    ASSERT_TRUE(SavePng(picture, temp.FileFor("Assets/UI/Common/Atlas/Common.png").string()));
    temp.Write("Assets/UI/Common/Atlas/Common.spriteatlas",
               R"({"texture": "Common.png", "sprites": [{"name": "gold", "rect": [0, 0, 2, 2]}]})");
    // The queue and renderer are declared before the asset system that uses them, so they are
    // destroyed after it.
    MainThreadQueue queue;
    NullRenderBackend renderer;
    AssetSystem assets(std::make_unique<AssetFolder>(temp.Path()), &renderer, queue);

    assets.Atlases().AtlasRequested().Subscribe(
        [&](const std::string& name, const SpriteAtlasManager::AtlasCallback& handIn) {
            // The hand-in is itself the load's callback, so the loaded atlas goes straight back to
            // the manager.
            assets.LoadAsync<SpriteAtlas>("Assets/UI/" + name + "/Atlas/" + name + ".spriteatlas", 0, handIn, {});
        });
    std::vector<Sprite> found;
    // Sprites are copied so they can be read after the unload below. A null answer is stored as an
    // empty Sprite, so the wait still ends and the rectangle check then fails.
    for (int i = 0; i < 3; ++i)
        assets.Atlases().RequestSprite("Common", "gold", [&](const Sprite* s) { found.push_back(s ? *s : Sprite{}); });
    ASSERT_TRUE(test::PumpUntil(queue, [&] { return found.size() == 3; }));
    for (const Sprite& s : found) {
        EXPECT_EQ(s.rect, (PixelRect{0, 0, 2, 2}));
        EXPECT_TRUE(renderer.IsValid(s.texture));
    }
    ASSERT_NE(assets.Atlases().Find("Common"), nullptr);
    assets.Unload("Assets/UI/Common/Atlas/Common.spriteatlas");
    EXPECT_EQ(assets.Atlases().Find("Common"), nullptr);
    EXPECT_FALSE(renderer.IsValid(found[0].texture)) << "kept sprites draw nothing once their atlas is unloaded";
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace engine
