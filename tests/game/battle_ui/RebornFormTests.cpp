// The revive offer in a real battle: the price table with its cap, each way back paying once however
// often it is pressed (half or whole score, ticket before coins), the shop pause (fired, and the real
// shop opened and closed), a video that fails or
// answers late, the clock's end on the results, the roster's entry standing in for missing user data,
// and the team layout.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/battle_ui/RebornForm.h"
#include "game/data/events/OnShopEventArgs.h"
#include "game/sdk/SDKManager.h"
#include "runtime/engine/ui/Image.h"
#include "tests/game/battle_ui/BattleOfferWorld.h"

namespace qk::main {
namespace {

using testing::BattleOfferWorld;

// Node paths from the root of the revive form; Press, Part and TextOf find their nodes by them.
// All five lie under NormalNode, which the team layout hides, so the team test uses its own path
// under TeamNode.
constexpr const char* kCoinButton = "Contain/NormalNode/Btn_RebornByCion";
constexpr const char* kTicketButton = "Contain/NormalNode/Btn_RebornByFree";
constexpr const char* kAdButton = "Contain/NormalNode/Btn_RebornByAD";
constexpr const char* kGiveUp = "Contain/NormalNode/Btn_Close";
constexpr const char* kClock = "Contain/NormalNode/BG_Plane/CountDownBg/Text_CountDown";

// The price is 200 doubled for each death after the first: 10 deaths give 200 * 512 = 102400. At
// 24 deaths, 200 * 2^23 = 1677721600 still fits an int; one more doubling gives 3355443200, above
// INT_MAX, so from 25 on the price stays at INT_MAX. Zero and negative counts cost the same as the
// first death.
TEST(RebornCostTest, DoublesPerDeathAndSaturates) {
    struct Case {
        int deaths;
        int cost;
    };
    const Case cases[] = {{-3, 200}, {0, 200}, {1, 200}, {2, 400}, {3, 800}, {10, 102400}, {24, 1677721600},
                          {25, INT_MAX}, {40, INT_MAX}, {INT_MAX, INT_MAX}};
    // The death count is streamed so that a failure names its row.
    for (const Case& c : cases) EXPECT_EQ(RebornForm::RebornCost(c.deaths), c.cost) << c.deaths;
}

// gtest builds a new fixture object for each test, so each test starts its own battle, while the
// cases looped over inside one test share a battle and its death count.
class RebornFormTest : public ::testing::Test {
protected:
    void SetUp() override { m_World.Start(GameMode::Endless); }

    // Looked up anew on each call, because the form is closed and opened again within a test; null
    // while no revive form is there.
    RebornForm* Offer() const { return m_World.Form<RebornForm>(UIFormId::RebornForm); }
    // The player's snake dies as in play; the offer opens after its death.
    RebornForm* DieAndWaitForOffer() {
        // The helper returns a value, so it can't use ASSERT; it records the failure and returns
        // null, and the callers check for that.
        PlayerEntity* player = GameService::Instance().Player.Get();
        EXPECT_NE(player, nullptr);
        if (!player) return nullptr;
        player->Dead();
        // Waits for the Open state too, not just for the form to exist, so that the presses that
        // follow meet an offer that takes them.
        m_World.RunUntil([this] { return Offer() && Offer()->State() == RewardAdOffer::State::Open; });
        return Offer();
    }
    // With 199 coins and no ticket, a second after the offer opened: the coin button.
    bool PressCoinsTooFew() {
        BattleOfferWorld::SetCount(BattleOfferWorld::Tickets, 0);
        // One coin less than the lowest price of 200, so the purchase fails at any death count.
        // Both counts are set before the death, so the offer already opens with them and shows the
        // coin button, which a ticket would hide.
        BattleOfferWorld::SetCount(BattleOfferWorld::Coins, 199);
        RebornForm* offer = DieAndWaitForOffer();
        if (!offer) return false;
        // This second counts against the offer's clock; the shop tests add it to their own waiting
        // times.
        m_World.Seconds(1.0f);
        BattleOfferWorld::Press(offer, kCoinButton);
        return true;
    }
    // Lets videos answer and close animations end.
    void Settle() { m_World.Seconds(0.5f); }

    BattleOfferWorld m_World;
};

// Each case dies again in the same battle, presses its buttons and checks the score, both
// currencies and the number of restarts. The only press that may pay is the first; the later ones
// must change nothing.
TEST_F(RebornFormTest, EachWayBackPaysOnceAndKeepsHalfOrAllOfTheScore) {
    enum class Kind { Ticket, Coins, Ad };
    struct Case {
        const char* name;
        Kind kind;
        std::vector<const char*> presses;  // all in one frame
        int tickets;                       // owned at the death
    };
    const Case cases[] = {
        {"ticket", Kind::Ticket, {kTicketButton}, 1},
        {"ticket pressed twice", Kind::Ticket, {kTicketButton, kTicketButton}, 2},
        {"coins", Kind::Coins, {kCoinButton}, 0},
        {"coins pressed twice", Kind::Coins, {kCoinButton, kCoinButton}, 0},
        {"coins, then give up", Kind::Coins, {kCoinButton, kGiveUp}, 0},
        {"video", Kind::Ad, {kAdButton}, 0},
        {"video pressed twice, then coins", Kind::Ad, {kAdButton, kAdButton, kCoinButton}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_World.Seconds(1.5f);  // the video lock of the case before has passed
        BattleOfferWorld::SetCount(BattleOfferWorld::Tickets, c.tickets);
        // Enough for every case: even a seventh death would cost only 200 * 64 = 12800. A second
        // payment would therefore succeed and show up in the count.
        BattleOfferWorld::SetCount(BattleOfferWorld::Coins, 100000);
        RebornForm* offer = DieAndWaitForOffer();
        ASSERT_NE(offer, nullptr);
        // Taken from the live death count, since earlier cases have already raised the price.
        const int price = RebornForm::RebornCost(GameService::Instance().CurrentDeadTimes);
        EXPECT_EQ(offer->rebornCost, price);
        EXPECT_EQ(BattleOfferWorld::TextOf(*offer, std::string(kCoinButton) + "/BtnLayout/Text_Number"), std::to_string(price));
        EXPECT_EQ(BattleOfferWorld::Part(*offer, kCoinButton)->ActiveSelf(), c.tickets == 0) << "a ticket hides the coin price";
        EXPECT_EQ(BattleOfferWorld::Part(*offer, kTicketButton)->ActiveSelf(), c.tickets > 0);
        // An odd score shows the rounding: a ticket keeps all 7, while coins and a video keep 7 /
        // 2 = 3. It is set on the offer's entry and read back from the roster's, which are the
        // same object.
        offer->mFakeAIData->Score = 7;
        // The state count runs on through the whole battle, so each case compares with its own
        // starting value.
        const int restarts = m_World.StateCount(GameState::ReStart);

        // No frame runs between the presses, so the later ones arrive before the first has been
        // followed by any update.
        for (const char* press : c.presses) BattleOfferWorld::Press(Offer(), press);
        Settle();

        EXPECT_FALSE(m_World.Has(UIFormId::RebornForm));
        EXPECT_FALSE(m_World.Asked(UIFormId::CountingForm)) << "the revive came first";
        EXPECT_FALSE(GameService::Instance().IsPlayerDead);
        EXPECT_EQ(m_World.StateCount(GameState::ReStart), restarts + 1);
        EXPECT_EQ(BattleOfferWorld::PlayerEntry()->Score, c.kind == Kind::Ticket ? 7 : 3);
        EXPECT_EQ(BattleOfferWorld::Count(BattleOfferWorld::Tickets), c.kind == Kind::Ticket ? c.tickets - 1 : 0);
        EXPECT_EQ(BattleOfferWorld::Count(BattleOfferWorld::Coins), c.kind == Kind::Coins ? 100000 - price : 100000);
    }
}

// The shop is only announced by its events here, which tests the pause by itself. The offer lasts
// about six seconds: one passed before the press, so 4.5 more after the pause make 5.5 and leave
// it open, and another second ends it.
TEST_F(RebornFormTest, TooFewCoinsOpenTheShopAndTheClockWaitsForIt) {
    ASSERT_TRUE(PressCoinsTooFew());
    m_World.Frames(1);
    EXPECT_EQ(BattleOfferWorld::Count(BattleOfferWorld::Coins), 199);
    GameEntryBase::Event->Fire(this, OnShopEventArgs::Create(ShopEvent::Open));
    // Longer than the whole clock, so an offer that ignored the event would be gone by now.
    m_World.Seconds(8.0f);
    ASSERT_TRUE(m_World.Has(UIFormId::RebornForm)) << "the clock stands while the shop is open";
    EXPECT_FALSE(m_World.Asked(UIFormId::CountingForm));

    GameEntryBase::Event->Fire(this, OnShopEventArgs::Create(ShopEvent::Close));
    m_World.Seconds(4.5f);
    EXPECT_TRUE(m_World.Has(UIFormId::RebornForm)) << "the clock runs on from where it stopped";
    m_World.Seconds(1.0f);
    EXPECT_TRUE(m_World.Asked(UIFormId::CountingForm));
    EXPECT_FALSE(m_World.Has(UIFormId::RebornForm));
    EXPECT_TRUE(GameService::Instance().IsPlayerDead);
}

// The same pause, driven by the real shop form that the failed purchase opens.
TEST_F(RebornFormTest, TheShopOpenedForCoinsHoldsTheClockUntilThePlayerClosesIt) {
    ASSERT_TRUE(PressCoinsTooFew());
    m_World.RunUntil([this] { return m_World.Has(UIFormId::ShopForm); });
    ASSERT_TRUE(m_World.Has(UIFormId::ShopForm));
    m_World.Seconds(8.0f);
    ASSERT_TRUE(m_World.Has(UIFormId::RebornForm)) << "the clock stands while the shop is up";

    BattleOfferWorld::Press(m_World.Form<UGuiForm>(UIFormId::ShopForm), "Contain/CloseBtn");
    // Time for the shop's closing animation. Whether or not the clock already runs during it, the
    // offer has used between 5 and about 5.6 of its six seconds at the next check, and at least
    // 6.5 at the last one.
    m_World.Seconds(0.6f);
    EXPECT_FALSE(m_World.Has(UIFormId::ShopForm));
    m_World.Seconds(4.0f);
    EXPECT_TRUE(m_World.Has(UIFormId::RebornForm)) << "the clock runs on from where it stopped";
    m_World.Seconds(1.5f);
    EXPECT_TRUE(m_World.Asked(UIFormId::CountingForm));
}

// After a failed video the offer no longer ends by its clock: it runs down to 0 and stays there,
// and only the give-up button leads to the results.
TEST_F(RebornFormTest, AFailedVideoStopsTheClockAtZeroUntilThePlayerGivesUp) {
    RebornForm* offer = DieAndWaitForOffer();
    ASSERT_NE(offer, nullptr);
    SDKManager::Instance().ShowRewardAd("sp19", [](const QKAdData&) {});  // another video plays: the next one fails
    BattleOfferWorld::Press(offer, kAdButton);
    m_World.Seconds(8.0f);
    ASSERT_TRUE(m_World.Has(UIFormId::RebornForm));
    EXPECT_EQ(offer->State(), RewardAdOffer::State::Open) << "the buttons work again";
    EXPECT_EQ(BattleOfferWorld::TextOf(*offer, kClock), "0");
    EXPECT_TRUE(GameService::Instance().IsPlayerDead);

    BattleOfferWorld::Press(offer, kGiveUp);
    // Pressed in the same frame as the give-up, while the form may still be closing; the first
    // decision has to hold.
    BattleOfferWorld::Press(offer, kAdButton);
    Settle();
    EXPECT_TRUE(m_World.Asked(UIFormId::CountingForm));
    EXPECT_FALSE(m_World.Has(UIFormId::RebornForm));
    EXPECT_TRUE(GameService::Instance().IsPlayerDead) << "nothing after the give-up revives";
}

// An answer has to be matched to the opening that asked for it. Checking only that a revive form
// is open would not do, since one is open again when the old video answers.
TEST_F(RebornFormTest, AVideoThatAnswersAfterTheOfferClosedRevivesNobody) {
    RebornForm* offer = DieAndWaitForOffer();
    ASSERT_NE(offer, nullptr);
    const int restarts = m_World.StateCount(GameState::ReStart);
    BattleOfferWorld::Press(offer, kAdButton);
    UIExtension::CloseUIForm(m_World.UI(), UIFormId::RebornForm);
    // Reopened at once for the same death: the old video's answer belongs to the closed opening.
    UIExtension::OpenUIForm(m_World.UI(), UIFormId::RebornForm, BattleOfferWorld::PlayerEntry());
    m_World.RunUntil([this] { return Offer() != nullptr; });
    // Long enough for the old video to answer while the second opening is up.
    m_World.Seconds(0.5f);
    ASSERT_NE(Offer(), nullptr);
    EXPECT_EQ(Offer()->State(), RewardAdOffer::State::Open);
    EXPECT_TRUE(GameService::Instance().IsPlayerDead);
    EXPECT_EQ(m_World.StateCount(GameState::ReStart), restarts);
}

// Follows the clock from start to end: it begins near 6 and the label shows the whole seconds
// left, so 0.5 s in it reads 5 (5.5 left) and 3.5 s in it reads 2 (2.5 left). The offer is still
// there at 5.5 s and gone at 6.1 s.
TEST_F(RebornFormTest, TheClockRunsOutOnTheResultsForTheRostersOwnEntry) {
    GameService::Instance().Player.Get()->Dead();
    m_World.Seconds(0.1f);
    UIExtension::CloseUIForm(m_World.UI(), UIFormId::RebornForm);  // the hand-off may not have come yet
    UIExtension::OpenUIForm(m_World.UI(), UIFormId::RebornForm, std::any());  // no entry given
    m_World.RunUntil([this] { return Offer() != nullptr; });
    RebornForm* offer = Offer();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->mFakeAIData, BattleOfferWorld::PlayerEntry()) << "the roster's player entry stands in";
    m_World.Seconds(0.5f);
    EXPECT_EQ(BattleOfferWorld::TextOf(*offer, kClock), "5");
    const auto* ring = BattleOfferWorld::Part(*offer, "Contain/NormalNode/BG_Plane/CountDownBg/Image_CountDown")->GetComponent<engine::Image>();
    EXPECT_GE(ring->FillAmount(), 1.0f) << "the ring stays full in the first second";
    m_World.Seconds(3.0f);
    EXPECT_EQ(BattleOfferWorld::TextOf(*offer, kClock), "2");
    // The ring is the time left over five seconds, here 2.5 / 5 = 0.5, and it is full while more
    // than five are left. The tolerance of 0.02 equals a tenth of a second.
    EXPECT_NEAR(ring->FillAmount(), 2.5f / 5.0f, 0.02f);
    m_World.Seconds(2.0f);
    EXPECT_TRUE(m_World.Has(UIFormId::RebornForm));
    m_World.Seconds(0.6f);
    EXPECT_TRUE(m_World.Asked(UIFormId::CountingForm));
    EXPECT_FALSE(m_World.Has(UIFormId::RebornForm));
}

// The leave dialog has to be up before the death, otherwise its absence at the end would prove
// nothing.
TEST_F(RebornFormTest, OpeningClosesTheLeaveDialog) {
    UIExtension::OpenUIForm(m_World.UI(), UIFormId::BackHomeForm, {});
    m_World.RunUntil([this] { return m_World.Has(UIFormId::BackHomeForm); });
    ASSERT_NE(DieAndWaitForOffer(), nullptr);
    EXPECT_FALSE(m_World.Has(UIFormId::BackHomeForm));
}

class TeamRebornFormTest : public RebornFormTest {
protected:
    // Replaces the endless start instead of adding to it, so the world is started once, in team
    // mode.
    void SetUp() override { m_World.Start(GameMode::TeamMode); }
};

// The two ways back differ in the restart state: waiting revives after about five seconds without
// entering it, while the button revives at once and enters it once, even when pressed twice.
TEST_F(TeamRebornFormTest, TheTeamLayoutRevivesByItselfWithoutARestartOrAtOnceWithOne) {
    RebornForm* offer = DieAndWaitForOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(BattleOfferWorld::Part(*offer, "Contain/NormalNode")->ActiveSelf());
    EXPECT_TRUE(BattleOfferWorld::Part(*offer, "Contain/TeamNode")->ActiveSelf());
    const int restarts = m_World.StateCount(GameState::ReStart);
    // Just short of the automatic revive; the next wait brings the total to 5.5 s, past it.
    m_World.Seconds(4.8f);
    EXPECT_TRUE(GameService::Instance().IsPlayerDead);
    m_World.Seconds(0.7f);
    EXPECT_FALSE(GameService::Instance().IsPlayerDead) << "back by itself";
    EXPECT_FALSE(m_World.Has(UIFormId::RebornForm));
    EXPECT_FALSE(m_World.Asked(UIFormId::CountingForm));
    EXPECT_EQ(m_World.StateCount(GameState::ReStart), restarts);

    offer = DieAndWaitForOffer();
    ASSERT_NE(offer, nullptr);
    BattleOfferWorld::Press(offer, "Contain/TeamNode/Button_Reborn");
    BattleOfferWorld::Press(offer, "Contain/TeamNode/Button_Reborn");
    Settle();
    EXPECT_FALSE(GameService::Instance().IsPlayerDead);
    EXPECT_EQ(m_World.StateCount(GameState::ReStart), restarts + 1);
}

}  // namespace
}  // namespace qk::main
