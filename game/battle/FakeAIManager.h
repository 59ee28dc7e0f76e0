// The owner of the simulated roster: the 99 named opponents whose scores tick once a second so the
// rankings look like a crowded match, the player's carried-over score, and the roster's clean-up.
#pragma once

#include <memory>
#include <vector>

#include "game/battle/FakeAIData.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/timer/TimerHandle.h"

namespace qk::main {

// A component of the start-up scene ("Customs/FakeAIManager"); Instance is set while it is awake.
// Main thread only. Roster entries are shared: the live snake playing one holds it too.
class FakeAIManager : public engine::Behaviour<FakeAIManager> {
public:
    static inline FakeAIManager* Instance = nullptr;

    int Count = 99;       // AI entries of a non-team roster
    int PlayerScore = 0;  // the score the next player snake starts with
    int PlayerDuck = 0;
    int PlayerCoin = 0;
    int PlayerKill = 0;
    bool Start = false;   // the roster is running; the score tick does nothing while it is clear

    std::vector<std::shared_ptr<FakeAIData>>& FakeAIDataList() { return mFakeAIDataList; }
    std::vector<std::shared_ptr<FakeAIData>>& GetTeamList() { return mTeamList; }

    // The one-second score tick on the battle's timer group: the first tick at once. Starting it while
    // it runs does nothing.
    void StartAddScore();
    void StopAddScore();
    bool IsAddingScore() const { return isAddScore; }
    // Team mode: every non-player team entry gains 2; otherwise every non-player roster entry gains
    // Score / 10000 + 10. Nothing while Start is clear.
    void AddScore();

    // Stops the roster and empties both lists; the player's carried-over values go back to 0.
    void Clear();

    // Whether the game clock runs on network time.
    bool GetNetTime() const;

protected:
    void Awake() override { Instance = this; }
    void OnDestroy() override;

private:
    std::vector<std::shared_ptr<FakeAIData>> mFakeAIDataList;
    std::vector<std::shared_ptr<FakeAIData>> mTeamList;
    std::vector<int> mFakeAIIdList;
    bool isAddScore = false;
    timer::TimerHandle m_ScoreTick;
};

}  // namespace qk::main
