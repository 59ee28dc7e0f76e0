// The wardrobe on its shipped template: what an opening sets up (skin page, showcase snake and picture,
// coins, badge), each notice reaching only the page that shows, the face tab's refusal and its switch,
// a close that runs once, and a render texture that does not pile up over many openings.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "framework/core/QKConfigComponent.h"
#include "framework/core/QKNotification.h"
#include "game/battle/ModelSnakeEntity.h"
#include "game/data/events/MenuEventArgs.h"
#include "game/progression/PlayerService.h"
#include "game/progression/PropService.h"
#include "game/progression/RedDotDao.h"
#include "game/ui/BigNum.h"
#include "game/wardrobe/SkinService.h"
#include "game/wardrobe_ui/CustomizeForm.h"
#include "game/wardrobe_ui/FaceForm.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/platform/Engine.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/NullRenderBackend.h"
#include "runtime/engine/ui/RawImage.h"
#include "tests/game/wardrobe_ui/WardrobeTestWorld.h"

namespace qk::main::testing {
namespace {

// Drives the opened wardrobe through openings, tab presses, notices and closes, and reads the
// outcome back from its pages, the showcase camera and the renderer. The tests change state in the
// service singletons, let Frames or RunUntil move the game on, and only then look at the form.
// Pages are addressed by index: 1 shows the upgrades, 2 the skins, 3 the face tab and 4 the
// reaction groups. The fixture's m_Tags and m_HomeUIShows record what the form sends out, so the
// tests can also tell how often something happened.
constexpr int Coins = 11001;

class WardrobeFormTest : public WardrobeWorld {
protected:
    // Where a skin stands in the page's list (its size when it is not there).
    int IndexOf(int skinId) const {
        // A smaller index means nearer the front, so tests compare two skins' places and need not
        // know the whole order. A missing skin yields the size and so counts as behind every
        // listed one.
        const std::vector<int>& list = Skins().SkinList();
        return static_cast<int>(std::find(list.begin(), list.end(), skinId) - list.begin());
    }
    void SetLevel(int propId, int level) {
        // Writes the level straight into the stored list and sends nothing itself, so a page that
        // shows the old level needs a notice to catch up. An id that is not in the list changes
        // nothing.
        for (BuffVO& buff : PlayerService::Instance().buffData.BuffVOList)
            if (buff.ID == propId) buff.Level = level;
    }
};

TEST_F(WardrobeFormTest, AnOpeningShowsTheSkinPageTheShowcaseAndTheCoins) {
    // Coins and badge are set before the opening, so the counter text and the cleared badge below
    // must come from the opening itself.
    PropService::Instance().ResetProp(Coins, 123456);
    RedDotDao::Instance().RefreshSkinRedNum(1);
    WardrobeForm* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(m_World.Log().Has(engine::LogType::Log, "form 116 WardrobeForm opened"));
    EXPECT_EQ(form->Page(), WardrobeForm::m_DefaultPage);
    ASSERT_EQ(form->Tags().size(), 5u);
    for (const auto& tag : form->Tags()) {
        // Each tab has two nodes that must be opposites, so both are checked: tab 2 has its active
        // node on and its inactive one off, and the other four the reverse.
        EXPECT_EQ(tag->ActiveNode->ActiveSelf(), tag->Index == 2) << "tab " << tag->Index;
        EXPECT_EQ(tag->InactiveNode->ActiveSelf(), tag->Index != 2) << "tab " << tag->Index;
    }
    EXPECT_TRUE(Skins().IsShown());
    EXPECT_FALSE(Upgrades().IsShown());
    EXPECT_EQ(Skins().SkinList().front(), SkinService::Instance().SnakeSkinData().mSkinId) << "the worn skin first";
    // The expected text goes through the same BigNum formatting, so this checks the amount and
    // leaves the number style open.
    EXPECT_EQ(TextOf("Contain/GoldNode/Text_Gold"), BigNum(123456).Show(true));
    EXPECT_EQ(RedDotDao::Instance().GetRedDotNum(1001), 0);

    engine::Camera* camera = PlayerService::Instance().ModelCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->gameObject().ActiveSelf());
    ASSERT_TRUE(form->Picture().Texture().IsCreated());
    // One texture id has to turn up in three places, the form's picture, the camera's target and
    // the RawImage on the template; otherwise the snake would be drawn where nobody sees it.
    EXPECT_EQ(camera->TargetTexture().texture, form->Picture().Texture().texture);
    EXPECT_EQ(camera->TargetTexture().size.width, 1024);
    EXPECT_EQ(camera->TargetTexture().size.height, 512);
    const auto* picture = Part("Contain/PanelNode/SnakeNode/SnakeRenderTexture")->gameObject().GetComponent<engine::RawImage>();
    EXPECT_EQ(picture->Texture(), camera->TargetTexture().texture);
    // Looks the entity up by id on each call, because the snake may arrive some frames after the
    // form. The cast gives null while there is none, which is what the wait below tests.
    const auto showcase = [&] { return dynamic_cast<ModelSnakeEntity*>(GameEntryBase::Entity->GetEntity(form->ModelSnakeId())); };
    m_World.World().RunUntil([&] { return showcase() != nullptr; });
    EXPECT_NE(showcase(), nullptr);
    // gtest evaluates the streamed message only on failure, so front() is not reached with an
    // empty list.
    EXPECT_TRUE(m_World.Log().Errors().empty()) << m_World.Log().Errors().front();
}

// Plays every notice twice, once with its page showing and once with another, and expects an
// effect only the first time. The values move with the run (skin 6, then 7), so the second run
// cannot pass or fail on what the first one left behind.
TEST_F(WardrobeFormTest, EachNoticeReachesOnlyThePageThatShows) {
    SkinService& skins = SkinService::Instance();
    WardrobeForm* form = Open();
    ASSERT_NE(form, nullptr);
    // Starts the coins from zero so that the 4321 added at the end is also the total shown.
    PropService::Instance().ResetProp(Coins, 0);
    struct Case {
        const char* name;
        int page;                       // the page the notice concerns
        std::function<void(int run)> setUp;  // changes the state quietly; run 0 on that page, 1 on another
        std::function<void()> push;
        std::function<bool(int run)> reached;
    };
    // The returned lambda copies its arguments because it runs after this call has ended. The key
    // is copied only as a view, so the text behind it must outlive the cases.
    const auto push = [](int id, std::string_view key, std::any payload = {}) {
        return [=] { QKNotification::Push(nullptr, id, key, payload); };
    };
    // For the two AddSkin cases, skin 28 is the yardstick: the added skin stands before it only
    // once the page has rebuilt its list.
    const Case cases[] = {
        {"SelectSkin", 2, [&](int run) { skins.mShowSkinId = 6 + run; }, push(Notice::EventId_WardrobeForm, Notice::SelectSkin),
         [&](int run) { return Skins().CurrSkinId() == 6 + run; }},
        {"BuySkin", 2, [&](int run) { skins.AddSkin(36 + run, 4, false); }, push(Notice::EventId_WardrobeForm, Notice::BuySkin),
         [&](int run) { return IndexOf(36 + run) < IndexOf(28); }},
        {"TryUseFinish", 2, [&](int run) { skins.AddSkin(38 + run, 4, false); },
         push(Notice::EventId_WardrobeForm, Notice::TryUseFinish), [&](int run) { return IndexOf(38 + run) < IndexOf(28); }},
        {"HomeGetChristmas", 2,
         [&](int) {
             // Previews skin 7 first, so that a return to the worn skin is a visible change.
             skins.mShowSkinId = 7;
             Skins().SelectSkin();
         },
         push(Notice::EventId_Home, Notice::HomeGetChristmas),
         [&](int) { return Skins().IsShown() && Skins().CurrSkinId() == skins.SnakeSkinData().mSkinId; }},
        {"coins changed", 1, [&](int run) { SetLevel(1, 3 + run); }, push(Notice::EventId_Goods, "", Coins),
         [&](int run) { return TextOf(std::string(UpgradePage) + "1/SliderText") == std::to_string(3 + run) + "/10"; }},
    };
    for (const Case& c : cases) {
        for (const int run : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (run == 0 ? ", its page" : ", another page"));
            // The other page is 1 for a case on page 2, and 2 for the case on page 1. The frame
            // after it lets the switch finish before the state changes, so the page cannot pick up
            // the new state merely by being shown.
            form->RefreshFormByPage(run == 0 ? c.page : (c.page == 2 ? 1 : 2), false);
            Frames(1);
            c.setUp(run);
            c.push();
            Frames(1);
            EXPECT_EQ(c.reached(run), run == 0);
        }
    }
    // The last case ended on the skin page, so the counter is tested away from the upgrades that
    // also listen to coins.
    PropService::Instance().AddProp(Coins, 4321);
    Frames(1);
    EXPECT_EQ(TextOf("Contain/GoldNode/Text_Gold"), "4321") << "the counter follows the coins on any page";
}

TEST_F(WardrobeFormTest, AnOpenerMayAskForAPage) {
    // Page 0 too: before the first opening the page index already reads 0.
    for (const int page : {0, 4, 9}) {
        SCOPED_TRACE(page);
        // Drops the tags of the previous round, so the list below holds this opening's alone.
        m_Tags.clear();
        m_World.Open(UIFormId::WardrobeForm, page);
        Frames(2);
        ASSERT_NE(Wardrobe(), nullptr);
        // Pages 0 and 4 are taken as asked, while 9 falls back to 2.
        EXPECT_EQ(Wardrobe()->Page(), page == 9 ? 2 : page) << "an index without a page: the skins";
        EXPECT_EQ(Wardrobe()->mCustomizeItem->IsShown(), page == 0);
        // The showcase hears the asked page as from a tab once it is shown: on the reactions' page it emotes.
        const auto showcase = [&] {
            return dynamic_cast<ModelSnakeEntity*>(GameEntryBase::Entity->GetEntity(Wardrobe()->ModelSnakeId()));
        };
        m_World.World().RunUntil([&] { return showcase() != nullptr; });
        ASSERT_NE(showcase(), nullptr);
        Frames(2);
        // A valid page is announced exactly once, {0} or {4}; the fallback from 9 announces
        // nothing.
        EXPECT_EQ(m_Tags, page == 9 ? std::vector<int>{} : std::vector<int>{page});
        EXPECT_EQ(showcase()->Reactions().EmotesRunning(), page == 4);
        // Closed after each round, so the next page is again asked for by a fresh opening.
        UIExtension::CloseUIForm(m_World.UI(), UIFormId::WardrobeForm);
        Frames(2);
    }
}

TEST_F(WardrobeFormTest, TheFaceTabIsRefusedWhileASkinWithItsOwnFaceIsWorn) {
    WardrobeForm* form = Open();
    ASSERT_NE(form, nullptr);
    // 41 and 46 lie just outside the refused skins 42, 43 and 45, so a range check that is off by
    // one at either end shows up.
    const std::pair<int, bool> cases[] = {{41, true}, {42, false}, {43, false}, {45, false}, {46, true}, {1, true}};
    for (const auto& [skin, opens] : cases) {
        SCOPED_TRACE(skin);
        // Back to the skins before each case, since an accepted press leaves the form on page 3
        // and would hide a refusal.
        form->RefreshFormByPage(2, false);
        SkinService::Instance().SnakeSkinData().mSkinId = skin;
        m_Tags.clear();
        Press("Contain/TagNode/FaceTag");
        m_World.Settle();
        EXPECT_EQ(form->Page(), opens ? 3 : 2);
        EXPECT_EQ(form->Tags()[2]->ActiveNode->ActiveSelf(), !opens) << "the skin tab stays selected when refused";
        EXPECT_EQ(UIExtension::HasUIForm(m_World.UI(), UIFormId::MsgDialogForm), !opens) << "tip 4035";
        EXPECT_EQ(m_Tags, std::vector<int>{3}) << "the showcase hears the tab either way";
        // The dialog of a refused case must go, or the next case would find it still open.
        if (UIExtension::HasUIForm(m_World.UI(), UIFormId::MsgDialogForm)) UIExtension::CloseUIForm(m_World.UI(), UIFormId::MsgDialogForm);
    }
    m_Tags.clear();
    // The last case, skin 1, left the face page showing, so the first press switches the page and
    // the second meets a tab already shown.
    Press("Contain/TagNode/SkinTag");
    Press("Contain/TagNode/SkinTag");
    Frames(1);
    EXPECT_EQ(m_Tags, (std::vector<int>{2, 2})) << "a tab already shown still tells the showcase";
}

TEST_F(WardrobeFormTest, TheStaticFaceValuePicksTheFacePartPageForTheFaceTab) {
    for (const bool staticFace : {false, true}) {
        SCOPED_TRACE(staticFace);
        SetStaticFace(staticFace);
        WardrobeForm* form = Open();
        ASSERT_NE(form, nullptr);
        form->RefreshFormByPage(3, false);
        EXPECT_EQ(form->PartNode()->IsActive(), staticFace);
        EXPECT_EQ(form->mFaceItem->IsShown(), !staticFace);
        // Page 4 must hide the part node under both settings, also when it was the one showing on
        // page 3.
        form->RefreshFormByPage(4, false);
        EXPECT_FALSE(form->PartNode()->IsActive());
        EXPECT_TRUE(form->GroupNode()->IsActive());
        UIExtension::CloseUIForm(m_World.UI(), UIFormId::WardrobeForm);
        Frames(2);
    }
}

TEST_F(WardrobeFormTest, ACloseRunsOnceAndAClosedByIdSkipsTheAnimatedClose) {
    SkinService& skins = SkinService::Instance();
    WardrobeForm* form = Open();
    ASSERT_NE(form, nullptr);
    // A preview other than the worn skin, so that the reset on closing can be seen.
    skins.mShowSkinId = 9;
    Press("Contain/CloseBtn");
    Press("Contain/CloseBtn");
    EXPECT_TRUE(form->IsClosing());
    m_World.World().RunUntil([&] { return Wardrobe() == nullptr; });
    // Keeps running after the form has gone, to give a second close from the second press time to
    // show in the count.
    Frames(60);
    EXPECT_EQ(m_HomeUIShows, 1);
    EXPECT_EQ(skins.mShowSkinId, skins.SnakeSkinData().mSkinId) << "the preview is the worn skin again";
    EXPECT_FALSE(PlayerService::Instance().ModelCamera()->gameObject().ActiveSelf());

    // Closed by id during the close animation, then opened again at once: the stale close never comes.
    form = Open();
    ASSERT_NE(form, nullptr);
    // The id is kept now because the form cannot be asked for it after the close.
    const int snake = form->ModelSnakeId();
    GameEntryBase::Event->Fire(nullptr, WardrobeBackEventArgs::Create());
    Frames(1);
    EXPECT_TRUE(form->IsClosing()) << "the back event closes the wardrobe";
    UIExtension::CloseUIForm(m_World.UI(), UIFormId::WardrobeForm);
    Frames(1);
    EXPECT_FALSE(GameEntryBase::Entity->HasEntity(snake)) << "the showcase snake goes with any close";
    form = Open();
    ASSERT_NE(form, nullptr);
    // Long enough for a close left over from the earlier form to strike the new one, if it were
    // still pending.
    Frames(60);
    EXPECT_NE(Wardrobe(), nullptr);
    EXPECT_FALSE(Wardrobe()->IsClosing());
    EXPECT_EQ(m_HomeUIShows, 1) << "a close by id sends no notice";
}

TEST_F(WardrobeFormTest, ManyOpeningsKeepOneRenderTarget) {
    auto* renderer = dynamic_cast<engine::NullRenderBackend*>(&m_World.World().Engine().Renderer());
    ASSERT_NE(renderer, nullptr);
    engine::TextureId last;
    const engine::AssetSystem& assets = m_World.World().Engine().Assets();
    // A failed ASSERT returns from this lambda only: the test is marked as failed, but the loops
    // below go on with the next cycle.
    const auto cycle = [&] {
        WardrobeForm* form = Open();
        ASSERT_NE(form, nullptr);
        // Pictures an opening asks for arrive on later frames: counted once they are all in.
        m_World.World().RunUntil([&] { return assets.LoadingCount() == 0; });
        // Remembers the texture id before closing, so the renderer can be asked about it once the
        // form is gone.
        last = form->Picture().Texture().texture;
        ASSERT_TRUE(renderer->IsValid(last));
        UIExtension::CloseUIForm(m_World.UI(), UIFormId::WardrobeForm);
        Frames(1);
        EXPECT_FALSE(renderer->IsValid(last)) << "the picture's texture goes with the close";
    };
    // The first openings also bring the pages' pictures and text pages; those stay for the run.
    for (int i = 0; i < 3; ++i) cycle();
    const std::size_t textures = renderer->TextureCount();
    for (int i = 0; i < 100; ++i) cycle();
    // Exact equality catches a slow leak: one texture left per opening would make the count 100
    // higher.
    EXPECT_EQ(renderer->TextureCount(), textures);
}

}  // namespace
}  // namespace qk::main::testing
