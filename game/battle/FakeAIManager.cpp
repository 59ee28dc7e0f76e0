// The roster's score tick and clean-up; the wake-up starts the network time fetch.
#include "game/battle/FakeAIManager.h"

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "game/battle/GameService.h"
#include "runtime/timer/TimerScheduler.h"

namespace qk::main {

// Starts the network time fetch on waking and then keeps the opponents' scores climbing through a
// repeating game-clock timer. A tick changes the shared roster entries in place and ranks them
// again, but only while Start is set. The timer's callback holds this object, so destruction
// cancels it before anything else.
void FakeAIManager::Awake() {
    Instance = this;
    GetWebTime();
}

void FakeAIManager::StartAddScore() {
    if (isAddScore) return;
    isAddScore = true;
    AddScore();
    timer::TimerScheduler* timers = GameEntryBase::Timer;
    if (!timers) {
        QKDebug::Error("FakeAIManager.StartAddScore: no timer scheduler is registered; the score does not tick.");
        return;
    }
    // Owned by the roster, not the battle group: the teardown stops it through StopAddScore.
    m_ScoreTick = timers->Repeat(1.0f, timer::RepeatForever, [this] { AddScore(); }, timer::TimerClock::Game, *this);
}

void FakeAIManager::StopAddScore() {
    isAddScore = false;
    if (GameEntryBase::Timer) GameEntryBase::Timer->Cancel(m_ScoreTick);
    m_ScoreTick = {};
}

void FakeAIManager::AddScore() {
    if (!Start) return;
    if (GameService::Instance().CurrentMode() == GameMode::TeamMode) {
        for (const auto& entry : mTeamList)
            if (!entry->IsPlayer) entry->Score += 2;
    } else {
        // Integer division, so higher scores climb faster: 9999 gains 10, while 25000 gains 2 + 10
        // = 12.
        for (const auto& entry : mFakeAIDataList)
            if (!entry->IsPlayer) entry->Score += entry->Score / 10000 + 10;
    }
    RefreshRanks();
}

void FakeAIManager::Clear() {
    // The timer and isAddScore are left alone here; a tick that still comes finds Start clear and
    // does nothing.
    Start = false;
    mFakeAIDataList.clear();
    mTeamList.clear();
    mFakeAIIdList.clear();
    m_HeldEntries.clear();
    GameService::Instance().mTeamRank = 0;
    m_TeamBarOrder = {0, 1, 2};
    PlayerKill = 0;
    PlayerDuck = 0;
    PlayerScore = 0;
    PlayerCoin = 0;
    StopAllSequences();
}

void FakeAIManager::OnDestroy() {
    StopAddScore();
    Dispose();
    // Only its own registration is withdrawn, so a manager that woke up later stays reachable.
    if (Instance == this) Instance = nullptr;
}

}  // namespace qk::main
