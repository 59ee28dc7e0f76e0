// The roster's score tick and clean-up; the wake-up starts the network time fetch.
#include "game/battle/FakeAIManager.h"

#include "game/battle/BattleTimers.h"
#include "game/battle/GameService.h"

namespace qk::main {

void FakeAIManager::Awake() {
    Instance = this;
    GetWebTime();
}

void FakeAIManager::StartAddScore() {
    if (isAddScore) return;
    isAddScore = true;
    AddScore();
    m_ScoreTick = BattleTimers::Repeat(1.0f, timer::RepeatForever, [this] { AddScore(); });
}

void FakeAIManager::StopAddScore() {
    isAddScore = false;
    BattleTimers::Cancel(m_ScoreTick);
    m_ScoreTick = {};
}

void FakeAIManager::AddScore() {
    if (!Start) return;
    if (GameService::Instance().CurrentMode == GameMode::TeamMode) {
        for (const auto& entry : mTeamList)
            if (!entry->IsPlayer) entry->Score += 2;
        return;
    }
    for (const auto& entry : mFakeAIDataList)
        if (!entry->IsPlayer) entry->Score += entry->Score / 10000 + 10;
}

void FakeAIManager::Clear() {
    Start = false;
    mFakeAIDataList.clear();
    mTeamList.clear();
    mFakeAIIdList.clear();
    PlayerKill = 0;
    PlayerDuck = 0;
    PlayerScore = 0;
    PlayerCoin = 0;
    StopAllSequences();
}

void FakeAIManager::OnDestroy() {
    StopAddScore();
    mFakeAIDataList.clear();
    if (Instance == this) Instance = nullptr;
}

}  // namespace qk::main
