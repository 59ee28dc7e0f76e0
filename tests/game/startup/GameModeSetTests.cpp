// The battle modes' life cycle as the main procedure drives it: start, restart, a second start while
// a mode runs, and the teardown on the way home (battle timers only, time scale, map buffs).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/QKNotification.h"
#include "game/battle/BattleTimers.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/GameService.h"
#include "game/data/events/GameStateChangeEventArgs.h"
#include "game/battle/MapService.h"
#include "game/battle/SurvivalGame.h"
#include "framework/core/GameEntryBase.h"
#include "game/startup/GameModeSet.h"
#include "runtime/engine/scene/Scene.h"
#include "runtime/engine/time/Time.h"

namespace qk::main {
namespace {

// Drives GameModeSet through a battle's life and checks what each step leaves behind. StartGame
// makes a mode current and running, a ReStart event makes the running mode initialise again, and
// StopGame takes everything down. The modes act on shared state: the GameService flags, the
// fake-AI roster, the timer scheduler and the time scale. The fixture therefore supplies its own
// event, timer and roster objects, and resets the flags before each test. The score of the single
// roster entry serves as the probe for the score tick, which adds 10 each time.
class GameModeSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameEntryBase::Event = &m_Events;
        GameEntryBase::Timer = &m_Timer;
        m_Roster.Start = true;
        m_Roster.FakeAIDataList().push_back(std::make_shared<FakeAIData>());
        QKNotification::AddNotification(MapService::RefreshBuffNotificationId, *this, &GameModeSetTest::OnBuffNotice);
        GameService::Instance().IsInGame = false;
        GameService::Instance().CanMove = false;
    }
    void TearDown() override {
        // Has to come before the reset, because stopping a mode cancels timers and sends a notice
        // through the fixture's components. It also runs after tests that have already stopped
        // their mode.
        m_Modes.StopGame();
        GameEntryBase::ResetProcessState();
    }
    void OnBuffNotice(appfw::EventSender, const QKEventArgs& e) { m_BuffNotices.push_back(e.EventType); }

    void Fire(GameState state) {
        m_Events.Fire(this, GameStateChangeEventArgs::Create(state));
        // Fire only queues the event; Update delivers it, so the mode has reacted by the time this
        // helper returns.
        m_Events.Update();
    }
    int RosterScore() const { return m_Roster.FakeAIDataList().front()->Score; }

    appfw::EventComponent m_Events;
    timer::TimerScheduler m_Timer;
    engine::Scene m_Scene;
    // Created inside m_Scene, which must therefore be declared first.
    FakeAIManager& m_Roster = m_Scene.CreateGameObject("FakeAIManager").AddComponent<FakeAIManager>();
    GameModeSet m_Modes;
    std::vector<std::string> m_BuffNotices;
};

TEST_F(GameModeSetTest, StartRestartAndBackHome) {
    m_Modes.StartGame(GameMode::Endless);
    ASSERT_NE(m_Modes.Current(), nullptr);
    EXPECT_EQ(m_Modes.Current()->GetGameMode(), GameMode::Endless);
    EXPECT_TRUE(m_Modes.Current()->IsRunning());
    EXPECT_TRUE(GameService::Instance().IsInGame);
    EXPECT_TRUE(m_Roster.IsAddingScore());
    EXPECT_EQ(RosterScore(), 10);  // the first score tick comes at once

    Fire(GameState::ReStart);  // the loading screen's restart runs InitGame again: no second tick
    EXPECT_EQ(RosterScore(), 10);
    // One second brings exactly one more score tick, from 10 to 20. A second tick left running by
    // the restart would have added 20.
    m_Timer.Tick(1.0f, 1.0f);
    EXPECT_EQ(RosterScore(), 20);

    // Both timers run on the same scheduler with the same delay. They differ only in that this one
    // was started through BattleTimers, which is what the teardown goes by.
    const timer::TimerHandle battleTimer = BattleTimers::Once(5.0f, [] {});
    const timer::TimerHandle homeTimer = m_Timer.Once(5.0f, [] {});
    // Leaves the game frozen, so that the scale of 1 checked below can only come from StopGame.
    engine::Time::SetTimeScale(0.0f);

    // Current() is null after the stop, so the pointer is taken first. The mode object itself
    // lives on in the set and can still be asked.
    GameBase* endless = m_Modes.Current();
    m_Modes.StopGame();
    EXPECT_EQ(m_Modes.Current(), nullptr);
    EXPECT_FALSE(endless->IsRunning());
    EXPECT_FALSE(GameService::Instance().IsInGame);
    EXPECT_FALSE(m_Roster.IsAddingScore());
    EXPECT_FALSE(m_Timer.IsRunning(battleTimer));
    EXPECT_TRUE(m_Timer.IsRunning(homeTimer)) << "the teardown cancels the battle's timers only";
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // The buff notice is queued like any event and arrives with this update. The list must hold
    // just one entry, so neither the start nor the restart may have sent one.
    m_Events.Update();
    EXPECT_EQ(m_BuffNotices, std::vector<std::string>{"ClearBuff"});

    // Two more seconds would have raised the score to 40 if the tick had survived the stop.
    m_Timer.Tick(2.0f, 2.0f);
    EXPECT_EQ(RosterScore(), 20);
    Fire(GameState::ReStart);  // an idle mode hears nothing
    EXPECT_FALSE(GameService::Instance().IsInGame);
}

TEST_F(GameModeSetTest, SecondStartShutsTheRunningModeDown) {
    m_Modes.StartGame(GameMode::Endless);
    GameBase* endless = m_Modes.Current();
    const timer::TimerHandle battleTimer = BattleTimers::Once(5.0f, [] {});

    // Starting without a StopGame must do the teardown itself, and do it first: if the old mode
    // shut down after the new one had started, it would clear the in-game flag and stop the
    // scoring checked below.
    m_Modes.StartGame(GameMode::Survival);
    EXPECT_FALSE(endless->IsRunning());
    EXPECT_FALSE(m_Timer.IsRunning(battleTimer));
    ASSERT_NE(m_Modes.Current(), nullptr);
    EXPECT_EQ(m_Modes.Current()->GetGameMode(), GameMode::Survival);
    EXPECT_TRUE(m_Modes.Current()->IsRunning());
    EXPECT_TRUE(GameService::Instance().IsInGame);
    EXPECT_TRUE(m_Roster.IsAddingScore());
}

TEST_F(GameModeSetTest, SurvivalRestartResetsTheStage) {
    m_Modes.StartGame(GameMode::Survival);
    auto* survival = static_cast<SurvivalGame*>(m_Modes.Current());
    // Spoils the values that a running battle changes, so that the checks after the restart see a
    // real reset and not values left from the start.
    survival->SurvivalTime = 33.0f;
    survival->isShowSafeArea = true;
    GameService::Instance().SurvivalStage = 3;

    Fire(GameState::ReStart);
    EXPECT_EQ(survival->SurvivalTime, 0.0f);
    EXPECT_FALSE(survival->isShowSafeArea);
    EXPECT_EQ(GameService::Instance().SurvivalStage, 0);
    EXPECT_EQ(GameService::Instance().CurrentMapWidth, 15);
    EXPECT_EQ(GameService::Instance().CurrentMapCenterPos, (engine::Vector2{7680.0f, 7680.0f}));
    // The countdown is checked as a range from 2 to 3 seconds, not as one fixed value.
    EXPECT_GE(survival->AiReduceCountDown, 2.0f);
    EXPECT_LE(survival->AiReduceCountDown, 3.0f);
}

TEST_F(GameModeSetTest, OtherStatesChangeNothing) {
    m_Modes.StartGame(GameMode::TimeLimit);
    // Serves as a trap: if one of the states below led to InitGame, the flag would be true again
    // at the end.
    GameService::Instance().IsInGame = false;  // would be set again by an InitGame
    for (GameState state : {GameState::PlayerDead, GameState::ReSetTime, GameState::LoadFinish,
                            GameState::RestartGameTime, GameState::GuideFinish})
        Fire(state);
    EXPECT_FALSE(GameService::Instance().IsInGame);
    EXPECT_TRUE(m_Modes.Current()->IsRunning());
}

TEST_F(GameModeSetTest, EveryModeHasItsObject) {
    for (GameMode mode : {GameMode::Endless, GameMode::Survival, GameMode::TimeLimit, GameMode::TeamMode,
                          GameMode::SpeedMode, GameMode::ActivityMode}) {
        // Nothing has been started here, so Find must return each mode's object without a
        // StartGame before it.
        ASSERT_NE(m_Modes.Find(mode), nullptr);
        EXPECT_EQ(m_Modes.Find(mode)->GetGameMode(), mode);
    }
}

}  // namespace
}  // namespace qk::main
