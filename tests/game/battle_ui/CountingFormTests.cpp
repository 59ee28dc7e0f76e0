// The results screen and the victory splash on their shipped templates: a battle's rewards booked once
// whoever opens its results, the battle stopped under them, the splash handing the same entry to the
// results in survival, the buttons' first moment, the event multiplier per opening, and the power-up
// rows drawn from the buff record.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "framework/core/GameEntryBase.h"
#include "game/data/SavedRecordStore.h"
#include "game/battle/FakeAIData.h"
#include "game/battle/GameService.h"
#include "game/battle_ui/CountingForm.h"
#include "game/battle_ui/CountingWinForm.h"
#include "game/progression/PlayerService.h"
#include "game/progression/PropService.h"
#include "game/progression/RankService.h"
#include "game/sdk/SDKManager.h"
#include "runtime/appfw/setting/SettingComponent.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "tests/game/ui/FormTestWorld.h"

namespace qk::main {
namespace {

// Ends battles through GameService, or opens the results form directly, and compares coins,
// counters, league score and visible parts with values read beforehand. BeginBattle is what allows
// a booking: the next results opened through the service book the rewards, while later ones, and
// direct openings, only show them. EndBattle leaves that call to the test, so a test can end one
// battle twice. After opening or closing a form the helpers let the world settle, and the tests
// run further frames where a delay or a video has to pass.
constexpr int Coins = PropService::Coins;

// Each call makes a new object, so two entries with the same numbers are still different pointers.
// The splash test relies on this to tell a handed-on entry from a copy.
std::shared_ptr<FakeAIData> Entry(int rank, int kill, int gold, int score) {
    auto entry = std::make_shared<FakeAIData>(-1, "Player", score);
    entry->IsPlayer = true;
    entry->Rank = rank;
    entry->Kill = kill;
    entry->Gold = gold;
    return entry;
}

class CountingFormTest : public ::testing::Test {
protected:
    // Looks the form up on each call and gives null when it is not open, so tests need not keep a
    // pointer over a closing.
    CountingForm* Results() const { return dynamic_cast<CountingForm*>(m_World.Form(UIFormId::CountingForm)); }
    bool IsOpen(UIFormId id) const { return UIExtension::HasUIForm(m_World.UI(), id); }
    // Paths are relative to the results form's root, so the form has to be open when this is
    // called.
    engine::GameObject& Part(const std::string& path) const {
        engine::Transform* found = Results()->transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->gameObject();
    }
    void Press(const std::string& path) { Part(path).GetComponent<engine::Button>()->Press(); }
    const std::string& TextOf(const std::string& path) const { return Part(path).GetComponent<engine::Text>()->GetText(); }
    static int CoinCount() { return PropService::Instance().GetCount(Coins); }
    // What a battle's end does: the battle began, then the results through the battle service.
    void EndBattle(GameMode mode, const std::shared_ptr<FakeAIData>& entry) {
        GameService& game = GameService::Instance();
        game.SetCurrentMode(mode);
        // Set to true on purpose: a later check that CanMove is false then proves that showing the
        // results stopped the battle, not that it never ran.
        game.CanMove = true;
        game.ShowResultForm(entry);
        m_World.Settle();
    }
    void Close(UIFormId id) {
        UIExtension::CloseUIForm(m_World.UI(), id);
        m_World.Settle();
    }

    testing::FormTestWorld m_World{{}};
};

TEST_F(CountingFormTest, ABattlesRewardsAreBookedOnceWhoeverOpensItsResults) {
    GameService& game = GameService::Instance();
    PlayerService& player = PlayerService::Instance();
    game.BeginBattle();
    // The amounts are read before the battle ends, so the checks below measure only what this
    // battle adds.
    const int coins = CoinCount();
    const int games = player.userData.mPlayGameNums;
    const int played = player.userData.mGamesPlayed;

    EndBattle(GameMode::Endless, Entry(5, 4, 37, 300));
    ASSERT_NE(Results(), nullptr);
    EXPECT_TRUE(Results()->Booked());
    EXPECT_FALSE(game.CanMove) << "the battle stops under the results";
    // The entry carries 37 gold, so the 99 booked is 62 more than the gold picked up. The gold
    // label and the video button must both show the booked amount.
    EXPECT_EQ(CoinCount(), coins + 99);
    EXPECT_EQ(TextOf("Contain/ContentNode/NormalNode/Gold/Text_Gold"), "99");
    EXPECT_EQ(TextOf("Contain/Btn_Ad/BtnLayout/Text_number"), "99");
    EXPECT_EQ(player.userData.mPlayGameNums, games + 1);
    EXPECT_EQ(player.userData.mGamesPlayed, played + 1);
    // Looks for the new total's digits in the stored text, so a grant that changed only the count
    // in memory fails.
    EXPECT_NE(GameEntryBase::Setting->GetString("GoodsData").find(std::to_string(coins + 99)), std::string::npos)
        << "the grant is in the saved goods record";

    // A second caller for the same battle, and a direct opening: shown, not booked again.
    Close(UIFormId::CountingForm);
    // No BeginBattle comes before this call, so for the service it is still the battle already
    // booked.
    EndBattle(GameMode::Endless, Entry(5, 4, 37, 300));
    EXPECT_FALSE(Results()->Booked());
    Close(UIFormId::CountingForm);
    UIExtension::OpenUIForm(m_World.UI(), UIFormId::CountingForm, Entry(5, 4, 37, 300));
    m_World.Settle();
    EXPECT_FALSE(Results()->Booked());
    // One check covers both repeats: either of them booking again would push the coins above the
    // single grant.
    EXPECT_EQ(CoinCount(), coins + 99);
    EXPECT_EQ(player.userData.mPlayGameNums, games + 1);

    // The next battle books again.
    Close(UIFormId::CountingForm);
    game.BeginBattle();
    EndBattle(GameMode::Endless, Entry(85, 0, 3, 10));
    EXPECT_TRUE(Results()->Booked());
    // Both battles count from the same starting value, so the total is now 149 above it: 99 from
    // the first and 50 from this one.
    EXPECT_EQ(CoinCount(), coins + 99 + 50);
    EXPECT_EQ(player.userData.mPlayGameNums, games + 2);
}

// Game counters at the largest int stay there when a battle is booked, in memory and in the saved
// record: a wrapped, negative count would be taken back to 0 at the next start.
TEST_F(CountingFormTest, GameCountersAtTheLimitStayThereWhenABattleIsBooked) {
    // Each row pairs a mode with the counter that mode raises, held as a pointer to member so one
    // loop can set and read a different field each time.
    const struct {
        GameMode mode;
        int GMUserData::*counter;
    } cases[] = {
        {GameMode::Endless, &GMUserData::mGamesPlayed},      {GameMode::TimeLimit, &GMUserData::timeLimitGamePlay},
        {GameMode::SpeedMode, &GMUserData::speedGamePlay},   {GameMode::TeamMode, &GMUserData::teamGamePlay},
        {GameMode::Survival, &GMUserData::survivalGamePlay},
    };
    PlayerService& player = PlayerService::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Both counters start at the limit, so a plain increment during booking would overflow;
        // for a signed int that is undefined behaviour.
        player.userData.mPlayGameNums = INT_MAX;
        player.userData.*c.counter = INT_MAX;
        // Each round needs its own battle, or only the first mode would be booked.
        GameService::Instance().BeginBattle();
        // Rank 5 leads straight to the results even in survival; the victory splash belongs to a
        // win.
        EndBattle(c.mode, Entry(5, 4, 37, 300));
        ASSERT_NE(Results(), nullptr);
        // Unchanged counters would also be seen if nothing had been booked, so the checks below
        // mean something only after this one.
        ASSERT_TRUE(Results()->Booked());
        EXPECT_EQ(player.userData.mPlayGameNums, INT_MAX);
        EXPECT_EQ(player.userData.*c.counter, INT_MAX);
        // A fresh record is filled from the settings, so the saved values are checked apart from
        // those in memory.
        GMUserData saved;
        ASSERT_EQ(SavedRecordStore::Load(*GameEntryBase::Setting, "UsetData", saved), RecordLoad::Read);
        EXPECT_EQ(saved.mPlayGameNums, INT_MAX);
        EXPECT_EQ(saved.*c.counter, INT_MAX);
        Close(UIFormId::CountingForm);
    }
}

TEST_F(CountingFormTest, WithoutABattleTheResultsShowButBookNothing) {
    const int coins = CoinCount();
    UIExtension::OpenUIForm(m_World.UI(), UIFormId::CountingForm, Entry(1, 0, 0, 0));
    m_World.Settle();
    ASSERT_NE(Results(), nullptr);
    // The entry has rank 1, which shows that a good result alone does not book anything without a
    // battle begun.
    EXPECT_FALSE(Results()->Booked());
    EXPECT_EQ(CoinCount(), coins);
}

TEST_F(CountingFormTest, ASurvivalWinShowsTheSplashThenTheResultsWithTheSameEntry) {
    GameService::Instance().BeginBattle();
    RankService& league = RankService::Instance();
    const int leagueScore = league.GetRankData().PlayerData.RankScore;
    // Read before the battle ends because the expected score below depends on the rank held at
    // that time, which a booking might change.
    const int currRank = league.GetRankData().PlayerData.CurrRank;
    const auto entry = Entry(1, 2, 10, 500);
    EndBattle(GameMode::Survival, entry);
    EXPECT_TRUE(IsOpen(UIFormId::CountingWinForm));
    EXPECT_FALSE(IsOpen(UIFormId::CountingForm));
    EXPECT_FALSE(GameService::Instance().CanMove) << "the battle stands still under the splash";
    const auto* splash = dynamic_cast<CountingWinForm*>(m_World.Form(UIFormId::CountingWinForm));
    ASSERT_NE(splash, nullptr);
    // Compares the shared pointers, not the contents: the splash must hold the very entry that was
    // passed in.
    EXPECT_EQ(splash->Data(), entry);

    m_World.Frames(140);  // 2.33 s
    EXPECT_TRUE(IsOpen(UIFormId::CountingWinForm));
    EXPECT_FALSE(IsOpen(UIFormId::CountingForm));
    // Together with the 140 before, 160 frames make about 2.67 s, so the change to the results has
    // to fall between the two checks.
    m_World.Frames(20);
    m_World.Settle();
    EXPECT_FALSE(IsOpen(UIFormId::CountingWinForm));
    ASSERT_NE(Results(), nullptr);
    // The splash came first, yet the battle's one booking is still there for the results to take.
    EXPECT_TRUE(Results()->Booked());
    EXPECT_EQ(Results()->rank, 1);
    EXPECT_EQ(Results()->kill, 2);
    EXPECT_TRUE(Part("Contain/ContentNode/RankNode").ActiveSelf());
    EXPECT_FALSE(Part("Contain/ContentNode/NormalNode").ActiveSelf());
    EXPECT_EQ(TextOf("Contain/ContentNode/RankNode/Rank/Text_Rank"), "+100");
    // Starting at rank 1 the deduction is 10 - 10 = 0 and the total is 106; at rank 2 it is 10 and
    // the total 96. The label above shows only the 100, not this sum.
    const int total = 100 + 6 - (currRank * 10 - 10);
    EXPECT_EQ(league.GetRankData().PlayerData.RankScore, leagueScore + total);
}

TEST_F(CountingFormTest, TheButtonsWaitAMomentThenHomeLeavesOnce) {
    GameService::Instance().BeginBattle();
    EndBattle(GameMode::Endless, Entry(3, 0, 0, 0));
    Press("Contain/Btn_Home");
    m_World.Settle();
    EXPECT_TRUE(IsOpen(UIFormId::CountingForm)) << "pressed within 0.6 s of opening";
    // 40 frames are about 0.67 s, just past the 0.6 s wait, which takes 36 frames.
    m_World.Frames(40);
    EXPECT_TRUE(Results()->mAllowClick);
    // Taken after the ignored press, so the rise of exactly one belongs to the press that closes
    // the form.
    const int gamesAfterResults = GameService::Instance().PlayerGameNum;
    Press("Contain/Btn_Home");
    m_World.Settle();
    EXPECT_FALSE(IsOpen(UIFormId::CountingForm));
    EXPECT_EQ(GameService::Instance().PlayerGameNum, gamesAfterResults + 1);
}

TEST_F(CountingFormTest, TheVideoPaysFourTimesTheCoinsOnceAndAFailedOneLeavesTheScreenOpen) {
    GameService::Instance().BeginBattle();
    EndBattle(GameMode::Endless, Entry(5, 4, 37, 300));
    m_World.Frames(40);
    // Read after the booking, so the 99 coins already granted are not part of what the video pays.
    const int coins = CoinCount();
    // Another video holds the ad lock: this one fails at once and grants nothing.
    SDKManager::Instance().ShowRewardAd("sp01", [](const QKAdData&) {});
    Press("Contain/Btn_Ad");
    // These 60 frames also let the other video finish and give up the lock, so the next press can
    // start one.
    m_World.Frames(60);
    EXPECT_TRUE(IsOpen(UIFormId::CountingForm));
    EXPECT_FALSE(Results()->AdPending());
    EXPECT_EQ(CoinCount(), coins);

    // No frame runs between the three presses: the second video press and the home press both
    // arrive while the first video is pending and must have no effect.
    Press("Contain/Btn_Ad");
    Press("Contain/Btn_Ad");
    Press("Contain/Btn_Home");
    EXPECT_TRUE(Results()->AdPending()) << "every button waits for the video";
    m_World.Frames(60);
    m_World.Settle();
    // The video adds 4 * 99 = 396 on top of the 99 booked before, so the battle brings 495 in all.
    EXPECT_EQ(CoinCount(), coins + 4 * 99);
    EXPECT_FALSE(IsOpen(UIFormId::CountingForm));
}

TEST_F(CountingFormTest, AVideoAnsweringAfterTheResultsClosedPaysNothing) {
    GameService::Instance().BeginBattle();
    EndBattle(GameMode::Endless, Entry(5, 4, 37, 300));
    m_World.Frames(40);
    const int coins = CoinCount();
    Press("Contain/Btn_Ad");
    // Without a video under way at the closing, unchanged coins would prove nothing.
    ASSERT_TRUE(Results()->AdPending());
    Close(UIFormId::CountingForm);
    // The same 60 frames are enough for a video to pay in the test above, so a late answer has had
    // its chance to arrive.
    m_World.Frames(60);
    m_World.Settle();
    EXPECT_EQ(CoinCount(), coins);
}

// An upgrade row's video: one level per completed video, the next video taken after it, and an answer
// that arrives after the results closed raises nothing.
TEST_F(CountingFormTest, AnUpgradeRowsVideoRaisesOneLevelPerVideo) {
    UIExtension::OpenUIForm(m_World.UI(), UIFormId::CountingForm, Entry(1, 0, 0, 0));
    m_World.Settle();
    PlayerService& player = PlayerService::Instance();
    // Row 0 is the one for prop id 1, whose level the checks read.
    CultivateItem& row = *Results()->Rows()[0];
    const int level = player.GetBuffByPropId(1)->Level;
    // Waits until the row no longer has a video pending, then runs one more frame before the level
    // is read.
    const auto waitForVideo = [&] {
        m_World.World().RunUntil([&] { return !row.AdPending(); });
        m_World.Frames(1);
    };
    // Both presses come before any frame runs, so the second meets a video already pending.
    row.OnBtnAdClick();
    row.OnBtnAdClick();
    ASSERT_TRUE(row.AdPending());
    waitForVideo();
    EXPECT_EQ(player.GetBuffByPropId(1)->Level, level + 1) << "a double press is one video";
    EXPECT_TRUE(row.Offer().IsOpen());
    row.OnBtnAdClick();
    waitForVideo();
    EXPECT_EQ(player.GetBuffByPropId(1)->Level, level + 2) << "the next video raises the next level";

    row.OnBtnAdClick();
    ASSERT_TRUE(row.AdPending());
    // The row belongs to the form, so from here on only the player's record is read and not the
    // row.
    Close(UIFormId::CountingForm);
    m_World.Frames(60);
    EXPECT_EQ(player.GetBuffByPropId(1)->Level, level + 2);
}

TEST_F(CountingFormTest, TheEventMultiplierIsSetAtEveryOpening) {
    GameService& game = GameService::Instance();
    const int ducks = PropService::Instance().GetCount(PropService::EventCurrency);
    const int coins = CoinCount();
    game.BeginBattle();
    auto entry = Entry(4, 1, 20, 100);
    // Three of the event currency at a ratio of 5 give the 15 checked below. The entry's 20 gold
    // must leave the coins as they were.
    entry->ActivityProp1 = 3;
    EndBattle(GameMode::ActivityMode, entry);
    EXPECT_EQ(Results()->ratio, 5);
    EXPECT_EQ(TextOf("Contain/Btn_Ad/Text"), "X5");
    EXPECT_EQ(PropService::Instance().GetCount(PropService::EventCurrency), ducks + 15);
    EXPECT_EQ(CoinCount(), coins) << "an event battle grants no coins";
    EXPECT_TRUE(Part("Contain/Btn_Ad/DuckLayout").ActiveSelf());

    Close(UIFormId::CountingForm);
    game.BeginBattle();
    EndBattle(GameMode::Endless, Entry(4, 1, 20, 100));
    // The ratio must go back to 1 and not keep the 5 of the event battle. The video button still
    // reads X4, so its label is not simply the ratio.
    EXPECT_EQ(Results()->ratio, 1);
    EXPECT_EQ(TextOf("Contain/Btn_Ad/Text"), "X4");
    EXPECT_FALSE(Part("Contain/Btn_Ad/DuckLayout").ActiveSelf());
    EXPECT_TRUE(Part("Contain/Btn_Ad/BtnLayout").ActiveSelf());
}

TEST_F(CountingFormTest, TheUpgradeRowsFollowTheBuffRecord) {
    UIExtension::OpenUIForm(m_World.UI(), UIFormId::CountingForm, Entry(1, 0, 0, 0));
    m_World.Settle();
    // The loop and the rows used later index into this list, so a wrong size has to stop the test.
    ASSERT_EQ(Results()->Rows().size(), 5u);
    // Prop id 5 has no row, so the last row holds 6 and a row's index cannot be used to work out
    // its prop id.
    const int props[] = {1, 2, 3, 4, 6};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(Results()->Rows()[i]->PropId(), props[i]) << "row " << i;

    // Level rows of the shipped table: 1 coins 200, 3 video only, 4 coins 800.
    struct Case {
        // Level is the one already reached. Gold, ad and max say which of the three offers is
        // visible, exactly one in each row, and price is null where no coin price is shown.
        int level;
        int coins;
        const char* levelText;
        bool gold;
        bool ad;
        bool max;
        const char* price;
    };
    // The next level's row decides. At level 0 that is level 1 for 200 coins, so 300 coins show
    // the coin button and 100 the video. At level 2 the next is video only, so even 5000 coins do
    // not bring up the coin button. At level 3 the next costs 800, which 900 covers and 300 does
    // not. Level 10 is the top.
    const Case cases[] = {
        {0, 300, "0/10", true, false, false, "200"},
        {0, 100, "0/10", false, true, false, nullptr},
        {2, 5000, "2/10", false, true, false, nullptr},
        {3, 300, "3/10", false, true, false, nullptr},
        {3, 900, "3/10", true, false, false, "800"},
        {10, 9000, "10/10", false, false, true, nullptr},
    };
    PlayerService& player = PlayerService::Instance();
    CultivateItem& row = *Results()->Rows()[0];
    const std::string base = "Contain/ContentNode/UpgradeNode/0/";
    for (const Case& c : cases) {
        // The level is written straight into the record, so the row is refreshed by hand below
        // before its parts are read.
        for (BuffVO& buff : player.buffData.BuffVOList)
            if (buff.ID == 1) buff.Level = c.level;
        PropService::Instance().ResetProp(Coins, c.coins);
        row.RefreshData();
        EXPECT_EQ(TextOf(base + "SliderText"), c.levelText) << c.level << "/" << c.coins;
        EXPECT_EQ(Part(base + "GoldBuyBtn").ActiveSelf(), c.gold) << c.level << "/" << c.coins;
        EXPECT_EQ(Part(base + "UpGradeMark").ActiveSelf(), c.gold) << c.level << "/" << c.coins;
        EXPECT_EQ(Part(base + "AdBtn").ActiveSelf(), c.ad) << c.level << "/" << c.coins;
        EXPECT_EQ(Part(base + "MaxTip").ActiveSelf(), c.max) << c.level << "/" << c.coins;
        // Only the rows with a coin offer give a price; the label under a hidden button is left
        // unchecked.
        if (c.price) {
            EXPECT_EQ(TextOf(base + "GoldBuyBtn/BtnLayout/Text_Number"), c.price);
        }
        EXPECT_EQ(row.LitCount(), c.level) << "pips lit up to the level";
    }

    // A coin step spends first and raises second; the host refreshes on the coin notice.
    CultivateItem& second = *Results()->Rows()[1];
    for (BuffVO& buff : player.buffData.BuffVOList)
        if (buff.ID == 2) buff.Level = 0;
    // 300 coins cover the 200 of the first step and leave 100, too few for the next one.
    PropService::Instance().ResetProp(Coins, 300);
    second.RefreshData();
    second.OnBtnGoldClick();
    EXPECT_EQ(CoinCount(), 100);
    EXPECT_EQ(player.GetBuffByPropId(2)->Level, 1);
    // No RefreshData here: the frames let the coin notice go out, and the new text proves that the
    // host redrew the row by itself.
    m_World.Frames(2);
    EXPECT_EQ(TextOf("Contain/ContentNode/UpgradeNode/1/SliderText"), "1/10");
    EXPECT_FALSE(Part("Contain/ContentNode/UpgradeNode/1/GoldBuyBtn").ActiveSelf()) << "100 coins buy no 400 step";
}

}  // namespace
}  // namespace qk::main
