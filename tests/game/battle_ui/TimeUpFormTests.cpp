// The time-up offer and the leave dialog in a real time-limit battle: the HUD's clock end opens the
// offer, whose own clock ends on the results; a video buys a fresh battle clock and nothing of the
// offer can end that battle afterwards; a failed or late video; the leave dialog goes home once,
// without results.
#include <gtest/gtest.h>

#include <string>

#include "game/battle/BattleTuning.h"
#include "game/battle_ui/BackHomeForm.h"
#include "game/battle_ui/JoystickForm.h"
#include "game/battle_ui/TimeUpForm.h"
#include "game/sdk/SDKManager.h"
#include "tests/game/battle_ui/BattleOfferWorld.h"

namespace qk::main {
namespace {

using testing::BattleOfferWorld;

class TimeUpFormTest : public ::testing::Test {
protected:
    void SetUp() override { m_World.Start(GameMode::TimeLimit); }

    BattleForm* Hud() const { return m_World.Form<BattleForm>(UIFormId::BattleForm); }
    TimeUpForm* Offer() const { return m_World.Form<TimeUpForm>(UIFormId::TimeUpForm); }
    // The battle runs and its clock is nearly out; returns the offer once it opened.
    TimeUpForm* RunOutTheBattleClock() {
        EXPECT_NE(Hud(), nullptr);
        if (!Hud()) return nullptr;
        Hud()->TimeLimit = 0.1f;
        GameService::Instance().CanMove = true;
        m_World.RunUntil([this] { return Offer() != nullptr; });
        return Offer();
    }

    BattleOfferWorld m_World;
};

TEST_F(TimeUpFormTest, TheOffersClockEndsTheBattleOnTheResults) {
    const auto entry = BattleOfferWorld::PlayerEntry();
    ASSERT_NE(entry, nullptr);
    // Far ahead of every AI snake and placed by the live ranking before the clock runs out, so its
    // refreshes while the offer's template loads keep the player's place from the opening to the check.
    // Given to the snake, which writes its score into its entry whenever it eats.
    PlayerEntity* player = GameService::Instance().Player.Get();
    ASSERT_NE(player, nullptr);
    player->AddScore(987654.0f, false);
    entry->Gold = 12;
    m_World.RunUntil([&] { return entry->Rank == 1; });
    ASSERT_EQ(entry->Rank, 1);
    TimeUpForm* offer = RunOutTheBattleClock();
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(GameService::Instance().CanMove) << "the player stops steering";
    EXPECT_EQ(offer->mFakeAIData, entry);
    EXPECT_GE(entry->Score, 987654);
    EXPECT_EQ(BattleOfferWorld::TextOf(*offer, "Contain/Weight/BG_Weight/Text_WeightValue"), std::to_string(entry->Score));
    EXPECT_EQ(BattleOfferWorld::TextOf(*offer, "Contain/Gained/BG_Gained/Text_GainedValue"), "12");
    EXPECT_EQ(BattleOfferWorld::TextOf(*offer, "Contain/Rank/BG_Rank/Text_RankValue"), "1");
    m_World.Frames(1);
    EXPECT_EQ(BattleOfferWorld::TextOf(*offer, "Contain/CountDownBg/Text_CountDown"), "4");
    m_World.Seconds(4.8f);
    EXPECT_TRUE(m_World.Has(UIFormId::TimeUpForm));
    EXPECT_FALSE(m_World.Asked(UIFormId::CountingForm));
    m_World.Seconds(0.3f);
    EXPECT_TRUE(m_World.Asked(UIFormId::CountingForm));
    EXPECT_FALSE(m_World.Has(UIFormId::TimeUpForm));
}

TEST_F(TimeUpFormTest, AVideoBuysAFreshClockAndTheOfferCanNotEndThatBattle) {
    TimeUpForm* offer = RunOutTheBattleClock();
    ASSERT_NE(offer, nullptr);
    // Pressed in the offer's last moment: the video answers while its clock would run out.
    offer->CloseCountDown = 0.05f;
    BattleOfferWorld::Press(offer, "Btn_AD");
    BattleOfferWorld::Press(offer, "Btn_AD");
    m_World.Seconds(1.0f);
    EXPECT_EQ(m_World.StateCount(GameState::ReSetTime), 1);
    EXPECT_FALSE(m_World.Has(UIFormId::TimeUpForm));
    EXPECT_FALSE(m_World.Asked(UIFormId::CountingForm)) << "the battle goes on";
    EXPECT_TRUE(GameService::Instance().CanMove);
    ASSERT_NE(Hud(), nullptr);
    EXPECT_TRUE(Hud()->mCountDown);
    EXPECT_NEAR(Hud()->TimeLimit, BattleTuning::Instance().TimeLimit, 1.5f);

    // The battle's next clock end offers more time again.
    offer = RunOutTheBattleClock();
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(offer->Resolved());
}

TEST_F(TimeUpFormTest, AFailedVideoLetsTheClockRunOn) {
    TimeUpForm* offer = RunOutTheBattleClock();
    ASSERT_NE(offer, nullptr);
    SDKManager::Instance().ShowRewardAd("sp19", [](const QKAdData&) {});  // another video plays: the next one fails
    BattleOfferWorld::Press(offer, "Btn_AD");
    m_World.Seconds(5.5f);
    EXPECT_EQ(m_World.StateCount(GameState::ReSetTime), 0);
    EXPECT_TRUE(m_World.Asked(UIFormId::CountingForm));
}

TEST_F(TimeUpFormTest, AVideoAnsweringAfterTheCloseButtonGrantsNoTime) {
    TimeUpForm* offer = RunOutTheBattleClock();
    ASSERT_NE(offer, nullptr);
    BattleOfferWorld::Press(offer, "Btn_AD");
    BattleOfferWorld::Press(offer, "Btn_Close");
    BattleOfferWorld::Press(offer, "Btn_Close");
    m_World.Seconds(1.0f);
    EXPECT_TRUE(m_World.Asked(UIFormId::CountingForm));
    EXPECT_FALSE(m_World.Has(UIFormId::TimeUpForm));
    EXPECT_EQ(m_World.StateCount(GameState::ReSetTime), 0);
    EXPECT_FALSE(GameService::Instance().CanMove);
}

TEST_F(TimeUpFormTest, WithoutAnEntryTheRostersOwnStandsIn) {
    UIExtension::OpenUIForm(m_World.UI(), UIFormId::TimeUpForm, std::any(42));
    m_World.RunUntil([this] { return Offer() != nullptr; });
    ASSERT_NE(Offer(), nullptr);
    EXPECT_EQ(Offer()->mFakeAIData, BattleOfferWorld::PlayerEntry());
}

class BackHomeFormTest : public TimeUpFormTest {
protected:
    BackHomeForm* Dialog() const { return m_World.Form<BackHomeForm>(UIFormId::BackHomeForm); }
    void OpenFromTheJoystick() {
        m_World.RunUntil([this] { return m_World.Has(UIFormId::JoystickForm); });
        ASSERT_TRUE(m_World.Has(UIFormId::JoystickForm)) << m_World.Asked(UIFormId::JoystickForm);
        BattleOfferWorld::Press(m_World.Form<JoystickForm>(UIFormId::JoystickForm), "Button_Back");
        m_World.RunUntil([this] { return Dialog() != nullptr; });
        ASSERT_NE(Dialog(), nullptr);
    }
};

TEST_F(BackHomeFormTest, NoGoesBackToTheBattleAndYesGoesHomeOnceWithoutResults) {
    OpenFromTheJoystick();
    BattleOfferWorld::Press(Dialog(), "Contain/Button_No");
    BattleOfferWorld::Press(Dialog(), "Contain/Button_Yes");
    m_World.Seconds(0.5f);
    EXPECT_FALSE(m_World.Has(UIFormId::BackHomeForm));
    EXPECT_EQ(m_World.StateCount(GameState::BackToMain), 0) << "the Yes after No was one press too many";
    EXPECT_TRUE(GameService::Instance().IsInGame);

    OpenFromTheJoystick();
    const int coins = BattleOfferWorld::Count(BattleOfferWorld::Coins);
    BattleOfferWorld::Press(Dialog(), "Contain/Button_Yes");
    BattleOfferWorld::Press(Dialog(), "Contain/Button_Yes");
    m_World.Seconds(0.5f);
    EXPECT_EQ(m_World.StateCount(GameState::BackToMain), 1);
    EXPECT_FALSE(GameService::Instance().IsInGame);
    EXPECT_FALSE(m_World.Has(UIFormId::BattleForm));
    EXPECT_FALSE(m_World.Has(UIFormId::BackHomeForm));
    EXPECT_FALSE(m_World.Asked(UIFormId::CountingForm));
    EXPECT_EQ(BattleOfferWorld::Count(BattleOfferWorld::Coins), coins);
}

}  // namespace
}  // namespace qk::main
