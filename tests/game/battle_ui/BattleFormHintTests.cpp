// The HUD's bottom hint bar and achievement tip: the picture by hint type, the 4 s showing with its
// closing animation from 3 s, a new hint replacing the one showing, the lifetime kill count left to the
// battle, and a later achievement tip not hidden by an earlier one's end.
#include <gtest/gtest.h>

#include "framework/core/QKNotification.h"
#include "game/data/ConstantNotification.h"
#include "game/battle/SnakeServices.h"
#include "game/ui/LanguageChange.h"
#include "runtime/engine/animation/Animator.h"
#include "tests/game/battle_ui/HudTestWorld.h"

namespace qk::main {
namespace {

// Sends hint events and achievement notifications to an open battle form and samples the bar and
// the tip at chosen moments. The bar is judged by its active state, its animator state and the
// form's isShowBottomHint flag, the tip by its scale. Each check sits just before or just after a
// time limit, so the waits add up along a test and changing one shifts all the later ones. Where
// two messages overlap, the sample is taken after the first one's end would have come.
class BattleFormHintTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Hud = m_World.Open(GameMode::Endless);
        ASSERT_NE(m_Hud, nullptr);
    }
    void Hint(HintType type, int textId) {
        GameEntryBase::Event->Fire(this, ShowBottomHintEventArgs::Create(type, textId));
        m_World.Frames(1);
    }
    bool BarShown() const { return m_World.Shown("BG_BottomHint"); }
    int HintText() const { return m_World.Part("BG_BottomHint/Text_BottomHint").GetComponent<LanguageChange>()->mLanguageId; }
    const engine::Animator& BarAnimator() const { return *m_World.Part("BG_BottomHint").GetComponent<engine::Animator>(); }
    // The tip is hidden by a scale of 0, so its scale tells whether it shows.
    float TipScale() const { return m_World.Part("AchievementNode").transform().LocalScale().x; }

    testing::HudTestWorld m_World;
    BattleForm* m_Hud = nullptr;
};

TEST_F(BattleFormHintTest, EachHintTypeShowsItsPictureAndText) {
    struct Case {
        HintType type;
        int textId;
        const char* picture;  // the one shown, or null
    };
    const Case cases[] = {{HintType::Kill, 2119, "Image_Kill"},
                          {HintType::TopTen, 2120, "Image_TopTen"},
                          {HintType::GetCoin, 2118, "Image_Coin"},
                          {HintType::Score, 2118, nullptr}};
    // All cases share one form, so each hint must also switch off the picture before it. The Score
    // row comes last and proves that the coin picture goes away with nothing to replace it.
    for (const Case& c : cases) {
        Hint(c.type, c.textId);
        EXPECT_TRUE(BarShown());
        EXPECT_TRUE(m_Hud->isShowBottomHint);
        EXPECT_EQ(HintText(), c.textId);
        for (const char* picture : {"Image_Kill", "Image_TopTen", "Image_Coin"})
            EXPECT_EQ(m_World.Shown(std::string("BG_BottomHint/") + picture), c.picture && std::string(picture) == c.picture)
                << static_cast<int>(c.type) << " " << picture;
    }
}

TEST_F(BattleFormHintTest, AHintShowsFourSecondsAndStartsClosingAfterThree) {
    Hint(HintType::GetCoin, 2118);
    EXPECT_TRUE(BarAnimator().IsInState("KillHintOpenAnim"));
    m_World.Seconds(2.9f);
    EXPECT_TRUE(BarAnimator().IsInState("KillHintOpenAnim"));
    // 3.2 s in: past the start of closing at 3 s, but before the end at 4 s.
    m_World.Seconds(0.3f);
    EXPECT_TRUE(BarAnimator().IsInState("KillHintCloseAnim"));
    EXPECT_TRUE(BarShown());
    // 4.05 s in, just past the end.
    m_World.Seconds(0.85f);
    EXPECT_FALSE(BarShown());
    EXPECT_FALSE(m_Hud->isShowBottomHint);
}

TEST_F(BattleFormHintTest, ANewHintReplacesTheOneShowingAndRunsItsOwnFourSeconds) {
    Hint(HintType::GetCoin, 2118);
    m_World.Seconds(3.2f);
    ASSERT_TRUE(BarAnimator().IsInState("KillHintCloseAnim"));
    Hint(HintType::Kill, 2119);
    EXPECT_TRUE(BarAnimator().IsInState("KillHintOpenAnim")) << "the bar opens again";
    EXPECT_EQ(HintText(), 2119);
    // 4.7 s after the first hint and 1.5 s after the second: an end timer left over from the first
    // would have hidden the bar by now.
    m_World.Seconds(1.5f);
    EXPECT_TRUE(BarShown()) << "the first hint's end no longer hides it";
    EXPECT_TRUE(BarAnimator().IsInState("KillHintOpenAnim"));
    // The second hint is now 4.1 s old.
    m_World.Seconds(2.6f);
    EXPECT_FALSE(BarShown());
}

TEST_F(BattleFormHintTest, TheLifetimeKillCountIsBookedWithTheKillNotByTheHint) {
    const int before = PlayerService::Instance().userData.mKills;
    Hint(HintType::Kill, 2119);
    // Showing the hint must leave the count alone, or a kill would be counted twice: once by the
    // hint and once by the battle.
    EXPECT_EQ(PlayerService::Instance().userData.mKills, before);
    const SnakeServices& battle = SnakeServices::Instance();
    ASSERT_TRUE(battle.OnPlayerKill) << "the main procedure fills the slot";
    // The count rises through this slot, with no hint involved.
    battle.OnPlayerKill(false);
    EXPECT_EQ(PlayerService::Instance().userData.mKills, before + 1);
}

TEST_F(BattleFormHintTest, ALaterAchievementTipIsNotHiddenByTheEarlierOnesEnd) {
    EXPECT_FLOAT_EQ(TipScale(), 0.0f);
    QKNotification::Push(nullptr, Constant::Notification::EventId_Battle, Constant::Notification::ShowAchievementTip, 2121);
    m_World.Frames(1);
    // Leaves time for the tip to grow to its full scale.
    m_World.Seconds(0.6f);
    EXPECT_FLOAT_EQ(TipScale(), 1.0f);
    EXPECT_EQ(m_World.Part("AchievementNode/Text").GetComponent<LanguageChange>()->mLanguageId, 2121);

    m_World.Seconds(2.0f);
    QKNotification::Push(nullptr, Constant::Notification::EventId_Battle, Constant::Notification::ShowAchievementTip, 2122);
    m_World.Frames(1);
    EXPECT_EQ(m_World.Part("AchievementNode/Text").GetComponent<LanguageChange>()->mLanguageId, 2122);
    // About 4.1 s after the first tip but only 1.5 s after the second, so the first one's end has
    // already passed.
    m_World.Seconds(1.5f);
    EXPECT_FLOAT_EQ(TipScale(), 1.0f) << "3.5 s after the first tip the second still shows";
    // 3.7 s after the second tip, past its own 3.5 s.
    m_World.Seconds(2.2f);
    EXPECT_FLOAT_EQ(TipScale(), 0.0f) << "3.5 s after its own start it hides";
}

}  // namespace
}  // namespace qk::main
