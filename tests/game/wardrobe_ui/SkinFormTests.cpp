// The skin page in the started game: buying a coin skin (once under a double press, the shop when coins
// are short), a video piece that goes to the skin shown at the press, a trial with its countdown and its
// end, the cells' small snakes, and all of it kept over a restart.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "framework/core/KeyValueSettingHelper.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QKTimeUtils.h"
#include "framework/ui/ScrollList.h"
#include "game/progression/PlayerService.h"
#include "game/progression/PropService.h"
#include "game/wardrobe/SkinService.h"
#include "game/wardrobe_ui/SkinItem.h"
#include "game/wardrobe_ui/SkinItemForm.h"
#include "runtime/appfw/localization/LocalizationComponent.h"
#include "runtime/engine/storage/KeyValueStore.h"
#include "runtime/engine/ui/Image.h"
#include "tests/game/wardrobe_ui/WardrobeTestWorld.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempFolder.h"

namespace qk::main::testing {
namespace {

// Exercises the skin page from preview to ownership: coins, video pieces and timed trials, then
// the drawing of a cell and the saved records. Selecting a skin in SkinService makes the page
// redraw its action buttons, a press starts a purchase or a video offer, and the result is read
// back from the services as well as from the page. A video answers some frames later, so a test
// has to wait for it before checking what it earned. The restart test builds its own worlds over a
// real store file instead of using the fixture.
constexpr int Coins = 11001;
constexpr int CoinSkin = 6;      // 800 coins
constexpr int PricySkin = 28;    // 2000 coins
constexpr int PieceSkin = 13;    // three ad pieces, no trial
constexpr int TrialSkin = 14;    // three ad pieces, trial allowed
constexpr int OtherPieceSkin = 15;

class SkinPageTest : public WardrobeWorld {
protected:
    void SetUp() override {
        WardrobeWorld::SetUp();
        ASSERT_NE(Open(), nullptr);
    }
    // Previews the skin the way a cell tap does and lets the page redraw.
    void Preview(int skinId) {
        SkinService::Instance().SelectSkin(skinId);
        Frames(1);
        // Stops Preview but not the calling test; the failure is still recorded.
        ASSERT_EQ(Skins().CurrSkinId(), skinId);
    }
    // -1 stands for a skin without data, so it cannot be mistaken for one with no pieces yet.
    static int Pieces(int skinId) {
        const NewShowSnakeSkinData* look = SkinService::Instance().GetSkinDataById(skinId);
        return look ? look->mCurrUnlockNum : -1;
    }
    // Runs frames until the simulated platform has answered the video.
    void WaitForVideo() {
        // Waits for the offer to leave its pending state, whatever the answer was; the two frames
        // after it let the page redraw.
        m_World.World().RunUntil([&] { return Skins().Offer().GetState() != RewardAdOffer::State::AdPending; });
        Frames(2);
    }
    std::string Button(const char* name) const { return std::string(SkinPage) + "BtnLayout/" + name; }

    // As a member it exists before SetUp opens the wardrobe and outlives the test body, so the
    // page is under the same clock for the whole test.
    support::FakeClock m_Clock;
};

TEST_F(SkinPageTest, ACoinSkinIsBoughtOnceAndWorn) {
    PropService::Instance().ResetProp(Coins, 5000);
    Preview(CoinSkin);
    EXPECT_TRUE(Shown(Button("GoldBuyBtn")));
    EXPECT_EQ(TextOf(Button("GoldBuyBtn/BtnLayout/Text_Number")), "800");
    EXPECT_FALSE(Shown(Button("UseBtn")));
    Press(Button("GoldBuyBtn"));
    Press(Button("GoldBuyBtn"));
    Frames(2);
    // 5000 - 800; a second charge would have left 3400.
    EXPECT_EQ(PropService::Instance().GetCount(Coins), 4200) << "charged once";
    SkinService& skins = SkinService::Instance();
    EXPECT_TRUE(skins.HasSkinById(CoinSkin));
    EXPECT_EQ(skins.SnakeSkinData().mSkinId, CoinSkin);
    // The skin just bought moves to the head of the page's list.
    EXPECT_EQ(Skins().SkinList().front(), CoinSkin);
    EXPECT_FALSE(Shown(Button("GoldBuyBtn")));
    EXPECT_EQ(TextOf(std::string(SkinPage) + "Text_TryUseTip"), GameEntryBase::Localization->GetString("4003"));

    // Short of coins: the shop is asked for (refused until it exists), nothing is spent.
    PropService::Instance().ResetProp(Coins, 100);
    // 100 coins against a price of 2000.
    Preview(PricySkin);
    Press(Button("GoldBuyBtn"));
    Frames(2);
    EXPECT_EQ(PropService::Instance().GetCount(Coins), 100);
    EXPECT_FALSE(skins.HasSkinById(PricySkin));
    EXPECT_NE(Wardrobe(), nullptr) << "the page stays usable";
}

TEST_F(SkinPageTest, AVideoPieceGoesToTheSkinShownAtThePress) {
    Preview(PieceSkin);
    EXPECT_TRUE(Shown(Button("AdBtn")));
    EXPECT_FALSE(Shown(Button("AdTryBtn")));
    // Three pieces needed and none held; the label counts what is missing, not what is owned.
    EXPECT_EQ(TextOf(Button("AdBtn/BtnLayout/Text_Number")), "X 3");
    Press(Button("AdBtn"));
    Press(Button("AdBtn"));  // while the video plays: nothing more
    EXPECT_EQ(Skins().Offer().GetState(), RewardAdOffer::State::AdPending);
    // Another skin selected on the page before the video's answer arrives.
    SkinService::Instance().mShowSkinId = OtherPieceSkin;
    Skins().SelectSkin();
    // Without this switch the piece counts below would not tell the skin at the press from the
    // skin on show.
    ASSERT_EQ(Skins().CurrSkinId(), OtherPieceSkin);
    WaitForVideo();
    EXPECT_EQ(Pieces(PieceSkin), 1);
    // The piece follows the skin remembered at the press, even though this one was on the page
    // when the answer came.
    EXPECT_EQ(Pieces(OtherPieceSkin), 0);
    Preview(PieceSkin);
    EXPECT_EQ(TextOf(Button("AdBtn/BtnLayout/Text_Number")), "X 2") << "one piece fewer missing";
    Press(Button("AdBtn"));
    // The offer has to accept a new press after its first answer, or this second piece would never
    // arrive.
    WaitForVideo();
    EXPECT_EQ(Pieces(PieceSkin), 2) << "the next video earns the next piece";
}

TEST_F(SkinPageTest, ATrialCountsDownAndEndsOnThePage) {
    SkinService& skins = SkinService::Instance();
    Preview(TrialSkin);
    EXPECT_TRUE(Shown(Button("AdTryBtn")));
    EXPECT_FALSE(Shown(Button("AdBtn")));
    Press(Button("AdTryBtn"));
    WaitForVideo();
    EXPECT_EQ(skins.SnakeSkinData().mSkinId, TrialSkin) << "a trial also wears the skin";
    // The video that starts the trial also counts as a piece towards owning the skin.
    EXPECT_EQ(Pieces(TrialSkin), 1);
    EXPECT_TRUE(Skins().CountdownRunning());
    const std::string tip = std::string(SkinPage) + "Text_TryUseTip";
    // Searched for inside the text, because the countdown is inserted into a longer tip.
    EXPECT_NE(TextOf(tip).find("12:00:00"), std::string::npos) << TextOf(tip);
    m_Clock.Advance(std::chrono::seconds(1));
    // Moving the clock does not redraw the tip by itself; the page needs frames to notice the new
    // time.
    Frames(61);
    EXPECT_NE(TextOf(tip).find("11:59:59"), std::string::npos) << TextOf(tip);

    // With the second already passed, this puts the clock one second beyond the twelve-hour trial.
    m_Clock.Advance(std::chrono::hours(12));
    Frames(61);
    EXPECT_FALSE(Skins().CountdownRunning());
    EXPECT_EQ(skins.SnakeSkinData().mSkinId, SkinService::DefaultSkinId) << "the ended trial's skin comes off";
    EXPECT_TRUE(Shown(Button("AdTryBtn"))) << "a trial skin offers its trial again";
}

TEST_F(SkinPageTest, ACellDrawsItsSnakeOnASlantWithTheBigColourLarger) {
    constexpr int Cactus = 36;  // colours 39 and 5
    ScrollList* list = Part(std::string(SkinPage) + "Scroll View")->gameObject().GetComponent<ScrollList>();
    const std::vector<int>& skins = Skins().SkinList();
    // Looked up rather than fixed, since the order of the list changes with what is owned.
    const int index = static_cast<int>(std::find(skins.begin(), skins.end(), Cactus) - skins.begin());
    // The cell has to be scrolled into view before it can be asked for by its index.
    list->JumpToViewItem(index, 0.0f);
    Frames(2);
    const SkinItemForm* cell = Skins().CellShowing(index);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->Snake(), nullptr);
    const SkinItem& snake = *cell->Snake();
    ASSERT_EQ(snake.BodyImages().size(), 10u);
    // Body and tail positions are checked as offsets from the head, so moving the whole snake in
    // the template does not break the test.
    const engine::Vector3 head = cell->transform()->Find("SnakeNode/Head")->LocalPosition();
    for (std::size_t i = 0; i < snake.BodyImages().size(); ++i) {
        const engine::Transform& body = snake.BodyImages()[i]->transform();
        // Counted from 1, as the head takes step 0: body 1 lies 16 left and 7 up, body 10 lies 160
        // left and 70 up.
        const float step = static_cast<float>(i + 1);
        EXPECT_FLOAT_EQ(body.LocalPosition().x, head.x - 16.0f * step);
        EXPECT_FLOAT_EQ(body.LocalPosition().y, head.y + 7.0f * step);
        // The skin has its own head, so the body starts at its first colour: 39, 5, 39, ...
        const float scale = i % 2 == 0 ? SkinItem::BigScale : 0.8f;
        EXPECT_FLOAT_EQ(body.LocalScale().x, scale) << "body " << i + 1;
        // Large and small parts differ in the plane alone; the depth scale stays 1.
        EXPECT_FLOAT_EQ(body.LocalScale().z, 1.0f) << "body " << i + 1;
    }
    // The tail takes the step after the ten bodies: 11 * 16 = 176 and 11 * 7 = 77.
    EXPECT_FLOAT_EQ(snake.TailImage()->transform().LocalPosition().x, head.x - 176.0f);
    EXPECT_FLOAT_EQ(snake.TailImage()->transform().LocalPosition().y, head.y + 77.0f);
}

// The records the page wrote are the ones a new start reads.
TEST(SkinPageRestart, PurchasesPiecesTrialsAndUpgradesSurviveARestart) {
    // Declared first, so the folder is removed last, after both stores that use its file are gone.
    support::TempFolder folder;
    const std::filesystem::path file = folder.Path() / engine::KeyValueStore::FileName;
    // Kept outside the block so that the second start can be compared with the end time set in the
    // first.
    std::int64_t trialEnd = 0;
    {
        // The block ends the first world and its store before the file is opened again. The store
        // is declared before the world built on it, so it is also destroyed after it.
        engine::KeyValueStore store;
        ASSERT_TRUE(store.Open(file));
        FormTestWorld world({}, std::make_unique<KeyValueSettingHelper>(store));
        world.Open(UIFormId::WardrobeForm);
        auto* wardrobe = dynamic_cast<WardrobeForm*>(world.Form(UIFormId::WardrobeForm));
        ASSERT_NE(wardrobe, nullptr);
        SkinForm& page = *wardrobe->mSkinItem.Get();
        PropService::Instance().ResetProp(Coins, 5000);
        SkinService& skins = SkinService::Instance();
        const auto waitForVideo = [&] {
            world.World().RunUntil([&] { return page.Offer().GetState() != RewardAdOffer::State::AdPending; });
            world.Frames(2);
        };
        skins.SelectSkin(CoinSkin);
        world.Frames(1);
        // The page's handlers are called directly here; what matters is the records they leave,
        // not the buttons.
        page.OnBtnGoldClick();
        world.Frames(1);
        skins.SelectSkin(PieceSkin);
        world.Frames(1);
        page.OnAdBtnClick();
        waitForVideo();
        skins.SelectSkin(TrialSkin);
        world.Frames(1);
        page.OnUseTryBtnClick();
        waitForVideo();
        // Read once the video has answered, since that is when the trial gets its end time.
        trialEnd = skins.GetSkinDataById(TrialSkin)->UseTime;
        wardrobe->RefreshFormByPage(1, false);
        world.Frames(1);
        // The first upgrade row goes from level 0 to 1 and costs 200 coins.
        wardrobe->mCultivateItem->Rows().front()->OnBtnGoldClick();
        // Announces the quit while the world still exists, as a real run would before it closes.
        world.World().Engine().Loop().NotifyApplicationQuit();
    }
    engine::KeyValueStore store;
    ASSERT_TRUE(store.Open(file));
    FormTestWorld world({}, std::make_unique<KeyValueSettingHelper>(store));
    SkinService& skins = SkinService::Instance();
    EXPECT_TRUE(skins.HasSkinById(CoinSkin));
    EXPECT_EQ(skins.GetSkinDataById(PieceSkin)->mCurrUnlockNum, 1);
    EXPECT_EQ(skins.GetSkinDataById(TrialSkin)->UseTime, trialEnd);
    // The trial must still be running, or the check that its skin is worn would not hold.
    EXPECT_GT(trialEnd, QKTimeUtils::CurrentTimeMillis());
    EXPECT_EQ(skins.SnakeSkinData().mSkinId, TrialSkin) << "the running trial's skin is still worn";
    // 4000 is left: the skin and the upgrade were paid in coins, the piece and the trial by video.
    EXPECT_EQ(PropService::Instance().GetCount(Coins), 5000 - 800 - 200);
    EXPECT_EQ(PlayerService::Instance().GetBuffByPropId(1)->Level, 1);
}

}  // namespace
}  // namespace qk::main::testing
