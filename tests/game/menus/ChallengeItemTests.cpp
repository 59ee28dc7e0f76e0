// What a challenge cell shows for an entry: progress in the statistic's own unit, an empty bar for a
// target that is not positive, the reward hidden when the row or its goods are missing, the claim state.
#include <gtest/gtest.h>

#include <string>

#include "game/data/ConstantDataKey.h"
#include "game/menus/ChallengeItem.h"
#include "game/progression/QKPlayerDataManager.h"
#include "tests/game/progression/ProgressionTestWorld.h"

namespace qk::main {
namespace {

// Statistic keys used by the rows below. Kills is shown as counted, while BattleSeconds is stored
// in seconds and shown in minutes.
constexpr int Kills = 1;
constexpr int BattleSeconds = 10;

class ChallengeItemTest : public testing::ProgressionTest {
protected:
    void SetUp() override {
        // The base fixture is set up first. Rows and player values follow, and InitManager comes
        // last, when everything it may read is in place.
        ProgressionTest::SetUp();
        AddStatisticsRow(Kills, Kills, 1);
        AddStatisticsRow(BattleSeconds, BattleSeconds, 1);
        AddTaskRow(101, 1, Kills, 10, 1, 1, R"([{"gid":11001,"nums":300}])");
        AddTaskRow(102, 1, Kills, 50, 1);  // no goods
        AddTaskRow(201, 2, BattleSeconds, 3600, 2, 1, R"([{"gid":11001,"nums":50}])");
        AddTaskRow(301, 3, Kills, 0, 3, 1, R"([{"gid":11001,"nums":5}])");  // a target that is not positive
        // 5 kills lie below the targets 10 and 50 but above 0; 5400 seconds are 1.5 times the
        // target of 3600.
        QKPlayerDataManager::Instance().SetPlayerData(QKPlayerSystemData{{{Kills, 5}, {BattleSeconds, 5400}}});
        ChallengeManager::Instance().InitManager(1, Constant::DataKey::ChallengeSystem);
    }
    // The completion flag is given by the caller instead of worked out from the numbers, so each
    // case picks its state independently of its progress.
    static ChallengeItemData Entry(int taskId, int taskType, bool complete, bool claimed = false) {
        ChallengeItemData entry;
        entry.TaskItemData = {taskId, taskType, claimed ? QKTaskItemData::Claimed : QKTaskItemData::Unclaimed};
        entry.TaskLevel = 1;
        entry.MaxLevel = 2;
        entry.IsComplete = complete;
        return entry;
    }
};

TEST_F(ChallengeItemTest, ACellShowsItsEntrysProgressRewardAndState) {
    using State = ChallengeItem::State;
    // The seconds case separates two values: 5400 s are 90 minutes, but the text stops at "60/60",
    // while the progress stays at 5400 / 3600 = 1.5. A target of 0 gives 0 progress instead of a
    // division, and a claimed entry shows Claimed even though it is also complete.
    const struct {
        const char* name;
        ChallengeItemData entry;
        std::string text;
        float progress;
        int reward;  // 0: hidden
        State state;
    } cases[] = {
        {"kills under way", Entry(101, 1, false), "5/10", 0.5f, 300, State::OnGoing},
        {"no goods in the reward list", Entry(102, 1, false), "5/50", 0.1f, 0, State::OnGoing},
        {"seconds shown in minutes, complete", Entry(201, 2, true), "60/60", 1.5f, 50, State::Claimable},
        {"claimed", Entry(201, 2, true, true), "60/60", 1.5f, 50, State::Claimed},
        {"a target of 0", Entry(301, 3, true), "0/0", 0.0f, 5, State::Claimable},
        {"no row", Entry(777, 7, false), "", 0.0f, 0, State::OnGoing},
    };
    for (const auto& c : cases) {
        // Describe turns an entry into plain values without a cell, so no form is opened here.
        const ChallengeItem::View view = ChallengeItem::Describe(c.entry);
        EXPECT_EQ(view.ProgressText, c.text) << c.name;
        EXPECT_FLOAT_EQ(view.Progress, c.progress) << c.name;
        EXPECT_EQ(view.Reward ? view.Reward->nums : 0, c.reward) << c.name;
        EXPECT_EQ(view.CellState, c.state) << c.name;
        // Each entry has level 1 of 2, so two stars with one lit are expected throughout, even for
        // the entry without a row: the stars come from the entry itself.
        EXPECT_EQ(view.Stars, 2) << c.name;
        EXPECT_EQ(view.LitStars, 1) << c.name;
    }
}

}  // namespace
}  // namespace qk::main
