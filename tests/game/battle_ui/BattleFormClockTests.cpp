// The HUD's mode clocks on the shipped template: where each starts (the extra-time start buff, the
// event clock's A/B length), which wait while the player is dead, that all stand while the snakes may
// not move, the extra-time reset, and where each one's end routes the battle.
#include <gtest/gtest.h>

#include "game/battle/FakeAIData.h"
#include "game/data/events/GameStateChangeEventArgs.h"
#include "tests/game/battle_ui/HudTestWorld.h"

namespace qk::main {
namespace {

// Opens the battle form in one mode after another and watches its countdown fields, its clock
// texts and the forms that open when time runs out. The event mode counts on TimeLimitActivity and
// the other timed modes on TimeLimit, so the tests pick the field by mode. Start buff, death and
// permission to move are flags on the global GameService that outlive a single form, which is why
// the looping tests close the old form and put flags back between cases. Long clocks are not
// played out: a test writes a small remainder into the field and runs a few frames.
class BattleFormClockTest : public ::testing::Test {
protected:
    void Fire(GameState state) {
        // The event is followed by a frame so that the form has handled it before the caller
        // checks anything.
        GameEntryBase::Event->Fire(this, GameStateChangeEventArgs::Create(state));
        m_World.Frames(1);
    }

    testing::HudTestWorld m_World;
};

TEST_F(BattleFormClockTest, EachModeStartsItsOwnClockAndPanel) {
    struct Case {
        GameMode mode;
        StartGameBuff buff;
        bool counting;
        float seconds;             // on the mode's clock
        const char* clockPath;     // the clock's text, or null
        const char* shown;
        const char* panel;         // the panel shown, or null
    };
    // The extra-time buff lifts the time limit from 240 to 300 s. The team row carries the same
    // buff and still expects 180 s, so the bonus belongs to the time limit mode alone.
    const Case cases[] = {
        {GameMode::TimeLimit, StartGameBuff::None, true, 240.0f, "TimeLimitUINode/Image_TimesScoreIcon/Text_TimeLimitCountDown",
         "4M 0S", "TimeLimitUINode"},
        {GameMode::TimeLimit, StartGameBuff::MoreTime, true, 300.0f,
         "TimeLimitUINode/Image_TimesScoreIcon/Text_TimeLimitCountDown", "5M 0S", "TimeLimitUINode"},
        {GameMode::TeamMode, StartGameBuff::MoreTime, true, 180.0f, "TeamUINode/Text_TeamCountDown", "3M 0S", "TeamUINode"},
        {GameMode::ActivityMode, StartGameBuff::None, true, 900.0f, "TeamUINode_Activity/Text_TeamCountDown", "15M 0S",
         "TeamUINode_Activity"},
        {GameMode::Endless, StartGameBuff::None, false, 0.0f, nullptr, nullptr, nullptr},
        {GameMode::Survival, StartGameBuff::None, false, 0.0f, nullptr, nullptr, "SurvivalUINode"},
        {GameMode::SpeedMode, StartGameBuff::None, false, 0.0f, nullptr, nullptr, nullptr},
    };
    const char* panels[] = {"TimeLimitUINode", "TeamUINode", "TeamUINode_Activity", "SurvivalUINode"};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The form of the previous case is closed so that Open starts a fresh one, with its clock
        // set for the new mode.
        if (m_World.Hud()) UIExtension::CloseUIForm(GameEntryBase::UI, UIFormId::BattleForm);
        // Set before Open, because the start length is already fixed when Open returns.
        GameService::Instance().mStartGameBuff = c.buff;
        BattleForm* hud = m_World.Open(c.mode);
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(hud->mCountDown, c.counting);
        const float clock = c.mode == GameMode::ActivityMode ? hud->TimeLimitActivity : hud->TimeLimit;
        if (c.counting) {
            EXPECT_FLOAT_EQ(clock, c.seconds);
        }
        if (c.clockPath) {
            EXPECT_EQ(m_World.TextOf(c.clockPath), c.shown);
        }
        // A null panel expects all four to be hidden. The std::string makes this a comparison of
        // characters, not of pointers.
        for (const char* panel : panels) EXPECT_EQ(m_World.Shown(panel), c.panel && std::string(panel) == c.panel) << panel;
        EXPECT_EQ(m_World.Shown("ActivityNode"), c.mode == GameMode::ActivityMode);
        if (c.mode == GameMode::TimeLimit && c.buff == StartGameBuff::MoreTime) {
            EXPECT_EQ(GameService::Instance().mStartGameBuff, StartGameBuff::None) << "the bonus is spent";
        }
    }
}

TEST_F(BattleFormClockTest, TheEventClockFollowsTheABValue) {
    // From 2 to 5 each step adds 300 s, so 3 gives 900. Values below 2 and text that is no number
    // give 0 instead of an error.
    const std::pair<const char*, float> cases[] = {{"2", 600.0f}, {"3", 900.0f}, {"4", 1200.0f}, {"5", 1500.0f},
                                                   {"0", 0.0f},   {"1", 0.0f},   {"", 0.0f},       {"x", 0.0f}};
    for (const auto& [value, seconds] : cases) EXPECT_FLOAT_EQ(BattleForm::Activity_ABTime(value), seconds) << value;
}

TEST_F(BattleFormClockTest, DeathStopsTheTimeLimitAndTheEventClockButNotTheTeamClock) {
    struct Case {
        GameMode mode;
        bool runsWhileDead;
    };
    for (const Case c : {Case{GameMode::TimeLimit, false}, Case{GameMode::ActivityMode, false}, Case{GameMode::TeamMode, true}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        if (m_World.Hud()) UIExtension::CloseUIForm(GameEntryBase::UI, UIFormId::BattleForm);
        BattleForm* hud = m_World.Open(c.mode);
        ASSERT_NE(hud, nullptr);
        // Reads the live field on each call, so the same checks serve both countdown fields.
        const auto clock = [&] { return c.mode == GameMode::ActivityMode ? hud->TimeLimitActivity : hud->TimeLimit; };
        const float start = clock();

        m_World.Seconds(2.0f);
        // The clock is already armed at this point, but Play has not yet allowed movement.
        EXPECT_FLOAT_EQ(clock(), start) << "nothing runs before the snakes may move";
        testing::HudTestWorld::Play();
        m_World.Seconds(2.0f);
        EXPECT_NEAR(clock(), start - 2.0f, 0.05f);
        GameService::Instance().IsPlayerDead = true;
        m_World.Seconds(3.0f);
        // The time limit goes 240, 238 after 2 s of play, still 238 after 3 s dead, then 237 after
        // the revive. The team clock goes 180, 178, 175, 174.
        EXPECT_NEAR(clock(), start - (c.runsWhileDead ? 5.0f : 2.0f), 0.05f);
        GameService::Instance().IsPlayerDead = false;
        m_World.Seconds(1.0f);
        EXPECT_NEAR(clock(), start - (c.runsWhileDead ? 6.0f : 3.0f), 0.05f) << "and runs again after the revive";
        // Play switched this global flag on; without the reset the next case would count during
        // its standstill check.
        GameService::Instance().CanMove = false;
    }
}

TEST_F(BattleFormClockTest, ExtraTimeRestartsTheTimeLimitWithoutTheStartBonus) {
    GameService::Instance().mStartGameBuff = StartGameBuff::MoreTime;
    BattleForm* hud = m_World.Open(GameMode::TimeLimit);
    ASSERT_NE(hud, nullptr);
    EXPECT_FLOAT_EQ(hud->TimeLimit, 300.0f);
    testing::HudTestWorld::Play();
    // Skips the long wait: five frames of 1/60 s are about 0.083 s, enough to use up 0.05 s.
    hud->TimeLimit = 0.05f;
    m_World.Frames(5);
    EXPECT_FALSE(hud->mCountDown);
    EXPECT_FALSE(GameService::Instance().CanMove);
    Fire(GameState::ReSetTime);
    EXPECT_TRUE(hud->mCountDown);
    EXPECT_TRUE(GameService::Instance().CanMove);
    // 240 and not 300, since the buff was spent when the form opened. The tolerance covers the
    // frame that Fire runs.
    EXPECT_NEAR(hud->TimeLimit, 240.0f, 0.05f);
    m_World.Frames(1);
    // The text drops the fraction: a little under 240 s is 239 whole seconds, or 3 minutes 59.
    EXPECT_EQ(m_World.TextOf("TimeLimitUINode/Image_TimesScoreIcon/Text_TimeLimitCountDown"), "3M 59S");
}

TEST_F(BattleFormClockTest, TheEndOfEachClockRoutesTheBattle) {
    struct Case {
        GameMode mode;
        bool resultsAlreadyOpen;
        UIFormId opens;  // None: nothing new opens
    };
    const Case cases[] = {
        {GameMode::TimeLimit, false, UIFormId::TimeUpForm},
        {GameMode::TimeLimit, true, UIFormId::None},
        {GameMode::TeamMode, false, UIFormId::CountingForm},
        {GameMode::ActivityMode, false, UIFormId::CountingForm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Forms left by the previous case would make the IsOpen checks below pass or fail for the
        // wrong reason.
        for (const UIFormId id : {UIFormId::BattleForm, UIFormId::TimeUpForm, UIFormId::CountingForm})
            if (m_World.IsOpen(id)) UIExtension::CloseUIForm(GameEntryBase::UI, id);
        m_World.Forms().Settle();
        BattleForm* hud = m_World.Open(c.mode);
        ASSERT_NE(hud, nullptr);
        // With the results already on screen, the end of the time limit must not open TimeUpForm
        // over them.
        if (c.resultsAlreadyOpen) m_World.Forms().Open(UIFormId::CountingForm);
        // The revive offer is opened on purpose, so that its closing at the end of the clock can
        // be seen.
        m_World.Forms().Open(UIFormId::RebornForm);
        ASSERT_TRUE(m_World.IsOpen(UIFormId::RebornForm));
        testing::HudTestWorld::Play();
        (c.mode == GameMode::ActivityMode ? hud->TimeLimitActivity : hud->TimeLimit) = 0.1f;
        // Ten frames are about 0.167 s, which outlasts the 0.1 s left on the clock.
        m_World.Frames(10);
        m_World.Forms().Settle();

        EXPECT_FALSE(GameService::Instance().CanMove) << "movement stops in every case";
        EXPECT_FALSE(hud->mCountDown);
        EXPECT_FALSE(m_World.IsOpen(UIFormId::RebornForm)) << "the revive offer closes";
        EXPECT_EQ(m_World.IsOpen(UIFormId::TimeUpForm), c.opens == UIFormId::TimeUpForm);
        if (c.opens == UIFormId::CountingForm) {
            const UGuiForm* results = m_World.Forms().Form(UIFormId::CountingForm);
            ASSERT_NE(results, nullptr);
        }
        if (c.opens == UIFormId::TimeUpForm) {
            EXPECT_EQ(m_World.Shown("TimeLimitUINode"), true);
            // The clock overshoots its end within a frame, yet the text stops at zero and shows no
            // negative time.
            EXPECT_EQ(m_World.TextOf("TimeLimitUINode/Image_TimesScoreIcon/Text_TimeLimitCountDown"), "0M 0S");
        }
    }
}

}  // namespace
}  // namespace qk::main
