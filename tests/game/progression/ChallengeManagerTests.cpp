// The challenges: the claim list made, extended and kept across table changes, one entry per chain at
// its right level and order, the pop-up rules, the claim and the badge count, and bad saved records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/ConstantDataKey.h"
#include "game/progression/ChallengeManager.h"
#include "game/progression/PropService.h"
#include "game/progression/QKPlayerDataManager.h"
#include "game/progression/RedDotDao.h"
#include "tests/game/progression/ProgressionTestWorld.h"

namespace qk::main {
namespace {

constexpr std::string_view Key = Constant::DataKey::ChallengeSystem;
constexpr std::string_view StatusKey = Constant::DataKey::ChallengeTaskStatusData;

// These are statistic ids, not chain ids. The two agree for chains 1 and 2 only: chain 3 measures
// statistic 4 and chain 4 measures statistic 14.
constexpr int Kills = 1;
constexpr int Coins = 2;
constexpr int Ads = 4;
constexpr int Claimed = 14;

class ChallengeManagerTest : public testing::ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        for (const int kind : {Kills, Coins, Ads, Claimed}) AddStatisticsRow(kind, kind, 1);
        // The arguments are task id, chain, statistic, target and pop-up rule, then optionally the
        // task system and the reward list. This is the only row here given a reward.
        AddTaskRow(101, 1, Kills, 10, 1, 1, R"([{"gid":11001,"nums":300}])");  // kills 10, 50, 200: pop-up
                                                                            // on every change until complete
        AddTaskRow(102, 1, Kills, 50, 1);
        AddTaskRow(103, 1, Kills, 200, 1);
        AddTaskRow(201, 2, Coins, 10, 2);  // pop-up when complete
        AddTaskRow(301, 3, Ads, 5, 3);     // never a pop-up
        AddTaskRow(401, 4, Claimed, 1, 3);
        AddTaskRow(901, 9, Kills, 1, 1, 2);  // another task system
        SetCounters(0, 0, 0, 0);
        // Keeps a copy of each entry as it was when its pop-up was asked for, since the manager's
        // own entries change later.
        m_Manager.SetShowPopupHook([this](const ChallengeItemData& current) { m_Popups.push_back(current); });
    }

    // Replaces the whole counter record, so a statistic missing from the data set has no counter
    // at all, which differs from a counter at 0.
    static void SetCounters(int kills, int coins, int ads, int claimed) {
        QKPlayerDataManager::Instance().SetPlayerData(
            QKPlayerSystemData{{{Kills, kills}, {Coins, coins}, {Ads, ads}, {Claimed, claimed}}});
    }
    // Makes separate calls instead of adding one sum, so each is a change of its own; the pop-up
    // test counts on that.
    static void Report(int dataType, int value, int times = 1) {
        for (int i = 0; i < times; ++i) QKPlayerDataManager::Instance().AddValue(dataType, value);
    }
    // Builds the saved list's exact text from task id, chain and claim state (1 is claimed). The
    // tests compare it as a string, so field order and spacing matter.
    static std::string Items(std::initializer_list<std::tuple<int, int, int>> items) {
        std::string text = R"({"taskItemDatas":[)";
        for (const auto& [id, type, status] : items) {
            // The text ends in "[" before the first item and in "}" after each one, so a comma
            // goes only between items.
            if (text.back() == '}') text += ',';
            text += R"({"TaskId":)" + std::to_string(id) + R"(,"TaskType":)" + std::to_string(type) +
                    R"(,"ReceiveStatus":)" + std::to_string(status) + "}";
        }
        return text + "]}";
    }
    // The reference points into the manager's list, so fetch the entry again after anything that
    // may rebuild the list, such as a claim or a report.
    const ChallengeItemData& Entry(int taskType) const {
        for (const ChallengeItemData& e : m_Manager.ChallengeItemDatas)
            if (e.TaskItemData.TaskType == taskType) return e;
        ADD_FAILURE() << "no entry for chain " << taskType;
        // Static, so the returned reference stays valid and the test can go on after the recorded
        // failure.
        static const ChallengeItemData none;
        return none;
    }
    std::vector<int> Order() const {
        std::vector<int> ids;
        for (const ChallengeItemData& e : m_Manager.ChallengeItemDatas) ids.push_back(e.TaskItemData.TaskId);
        return ids;
    }

    ChallengeManager m_Manager;
    std::vector<ChallengeItemData> m_Popups;
};

// Written out by hand, which pins the saved format independently of Items(). Task 901 is absent
// because it belongs to task system 2.
const std::string FirstStart = R"({"taskItemDatas":[{"TaskId":101,"TaskType":1,"ReceiveStatus":0},)"
                               R"({"TaskId":102,"TaskType":1,"ReceiveStatus":0},{"TaskId":103,"TaskType":1,"ReceiveStatus":0},)"
                               R"({"TaskId":201,"TaskType":2,"ReceiveStatus":0},{"TaskId":301,"TaskType":3,"ReceiveStatus":0},)"
                               R"({"TaskId":401,"TaskType":4,"ReceiveStatus":0}]})";

struct LoadCase {
    const char* Name;
    std::string StoredText;  // empty: nothing stored
    std::string Expected;
    // Whether the stored text must be found again under the key with ".corrupt" added.
    bool KeptAside;
};

TEST_F(ChallengeManagerTest, TheClaimListIsMadeExtendedWithNewRowsAndKeepsItsStates) {
    const LoadCase cases[] = {
        {"first start", "", FirstStart, false},
        {"claims kept, a new row joins at the end",
         Items({{101, 1, 1}, {102, 1, 0}, {201, 2, 1}, {301, 3, 0}, {401, 4, 0}}),
         Items({{101, 1, 1}, {102, 1, 0}, {201, 2, 1}, {301, 3, 0}, {401, 4, 0}, {103, 1, 0}}), false},
        {"as many items as rows: a replaced row gets none",
         Items({{101, 1, 1}, {102, 1, 0}, {777, 1, 1}, {201, 2, 0}, {301, 3, 0}, {401, 4, 0}}),
         Items({{101, 1, 1}, {102, 1, 0}, {777, 1, 1}, {201, 2, 0}, {301, 3, 0}, {401, 4, 0}}), false},
        {"a record without its list", "{}", FirstStart, false},
        {"not JSON", R"({"taskItemDatas":[{"TaskId":1)", FirstStart, true},
    };
    // Rows join only while the list is shorter than the table's six rows for system 1. In the
    // second case 5 items gain 103 at the end; in the third there are already 6, counting 777,
    // which has no row, so 103 stays out.
    for (const LoadCase& c : cases) {
        // One manager and one settings store serve all the cases, so a list or a ".corrupt" copy
        // left by one would spoil the next.
        m_Settings.RemoveAllSettings();
        if (!c.StoredText.empty()) Store(Key, c.StoredText);
        m_Manager.InitManager(1, Key);
        EXPECT_EQ(Stored(Key), c.Expected) << c.Name;
        EXPECT_EQ(m_Settings.HasSetting(std::string(Key) + ".corrupt"), c.KeptAside) << c.Name;
        if (c.KeptAside) {
            EXPECT_EQ(Stored(std::string(Key) + ".corrupt"), c.StoredText) << c.Name;
        }
    }
    EXPECT_EQ(m_Manager.GetTaskInfoById(901), nullptr) << "another system's row";
    EXPECT_EQ(m_Manager.GetTaskInfoById(777), nullptr);
}

struct EntryCase {
    const char* Name;
    std::string Items;
    // The kill counter's value, not the statistic id that has the same name outside this struct.
    int Kills;
    std::vector<int> Order;  // task ids of the entries, sorted
    int KillLevel;
    bool KillComplete;
    int Claimable;
};

TEST_F(ChallengeManagerTest, EachChainShowsOneEntryAtItsLevelInClaimOrder) {
    const EntryCase cases[] = {
        {"nothing claimed, first kill level complete",
         Items({{101, 1, 0}, {102, 1, 0}, {103, 1, 0}, {201, 2, 0}, {301, 3, 0}, {401, 4, 0}}), 12,
         {101, 201, 301, 401}, 1, true, 1},
        {"first kill level claimed",
         Items({{101, 1, 1}, {102, 1, 0}, {103, 1, 0}, {201, 2, 0}, {301, 3, 0}, {401, 4, 0}}), 12,
         {102, 201, 301, 401}, 2, false, 0},
        {"the saved list out of table order: the chain walks the table",
         Items({{103, 1, 0}, {201, 2, 0}, {101, 1, 1}, {401, 4, 0}, {102, 1, 0}, {301, 3, 0}}), 12,
         {102, 201, 301, 401}, 2, false, 0},
        {"every kill level claimed: the last level, sorted last",
         Items({{101, 1, 1}, {102, 1, 1}, {103, 1, 1}, {201, 2, 0}, {301, 3, 0}, {401, 4, 0}}), 250,
         {201, 301, 401, 103}, 3, true, 0},
    };
    // Entries that can be claimed come first, then unfinished ones, then claimed ones. With 12
    // kills, 101 (target 10) is complete; once it is claimed the chain shows 102, and 12 of 50 is
    // incomplete. With all three claimed it stays on 103, complete at 250 but no longer claimable.
    for (const EntryCase& c : cases) {
        // The list and the counters must both be in place before InitManager, which works out
        // levels and completion from them.
        Store(Key, c.Items);
        SetCounters(c.Kills, 0, 0, 0);
        m_Manager.InitManager(1, Key);
        EXPECT_EQ(Order(), c.Order) << c.Name;
        EXPECT_EQ(Entry(1).TaskLevel, c.KillLevel) << c.Name;
        EXPECT_EQ(Entry(1).MaxLevel, 3) << c.Name;
        EXPECT_EQ(Entry(1).PlayerDataId, Kills) << c.Name;
        EXPECT_EQ(Entry(1).IsComplete, c.KillComplete) << c.Name;
        EXPECT_EQ(m_Manager.ClaimableCount(), c.Claimable) << c.Name;
    }
}

TEST_F(ChallengeManagerTest, AChallengeBecomesClaimableWhenItsStatisticReachesTheTargetAndIsReportedOnce) {
    m_Manager.InitManager(1, Key);
    // Nine kills stop one short of the target of 10, and the next report meets it exactly, so
    // reaching the target is enough.
    Report(Kills, 1, 9);
    EXPECT_FALSE(Entry(1).IsComplete);
    EXPECT_EQ(m_Manager.ClaimableCount(), 0);
    Report(Kills, 1);
    EXPECT_TRUE(Entry(1).IsComplete);
    Report(Coins, 10);
    EXPECT_EQ(m_Manager.ClaimableCount(), 2);
    EXPECT_EQ(RedDotDao::Instance().GetRedDotNum(ChallengeManager::ChallengeBadgeId), 2);
    // Kills 11 to 13 come after 101 was recorded as complete and must not add it again. The list
    // is in order of completion, 101 before 201.
    Report(Kills, 1, 3);
    EXPECT_EQ(m_Manager.ChallengeTaskStatusData().TaskIdList, (std::vector<int>{101, 201}));
    EXPECT_EQ(Stored(StatusKey), R"({"TaskIdList":[101,201]})");
}

struct PopupCase {
    const char* Name;
    int DataType;
    int Reports;        // reports of 1 each, target 10 (the ads chain: target 5)
    int Popups;
    bool LastComplete;
};

TEST_F(ChallengeManagerTest, AMovedStatisticShowsThePopUpByItsRowsRule) {
    const PopupCase cases[] = {
        {"every change until complete", Kills, 11, 10, true},
        {"only on completion", Coins, 11, 1, true},
        {"never", Ads, 6, 0, false},
        {"a statistic no chain measures", 6, 3, 0, false},
    };
    for (const PopupCase& c : cases) {
        SetCounters(0, 0, 0, 0);
        m_Manager.InitManager(1, Key);
        // Cleared after InitManager, so that only pop-ups caused by the reports below are counted.
        m_Popups.clear();
        // Each chain gets one report more than its target, which would reveal a pop-up after
        // completion: 11 kills against a target of 10 give 10 pop-ups, the last one complete.
        Report(c.DataType, 1, c.Reports);
        EXPECT_EQ(static_cast<int>(m_Popups.size()), c.Popups) << c.Name;
        if (!m_Popups.empty()) {
            EXPECT_EQ(m_Popups.back().IsComplete, c.LastComplete) << c.Name;
        }
    }
}

TEST_F(ChallengeManagerTest, AClaimIsSavedCountedAndTheChainMovesToItsNextLevel) {
    SetCounters(12, 0, 0, 0);
    m_Manager.InitManager(1, Key);
    ASSERT_EQ(m_Manager.ClaimableCount(), 1);

    EXPECT_TRUE(m_Manager.ReceiveTaskReward(101));
    // Only the state of 101 turns to 1; the other items and their order stay as they were.
    EXPECT_EQ(Stored(Key), Items({{101, 1, 1}, {102, 1, 0}, {103, 1, 0}, {201, 2, 0}, {301, 3, 0}, {401, 4, 0}}));
    EXPECT_EQ(QKPlayerDataManager::Instance().GetDataById(Claimed)->Value, 1);
    // The claim moved statistic 14, which chain 4 measures, and its 300 coins moved statistic 2 (chain
    // 2): the entries are rebuilt at once.
    EXPECT_EQ(Entry(1).TaskLevel, 2);
    EXPECT_FALSE(Entry(1).IsComplete);
    // 201 (300 coins, target 10) and 401 (1 claim, target 1) are now complete and move to the
    // front. 102 and 301 follow, unfinished; task ids rise within each group.
    EXPECT_EQ(Order(), (std::vector<int>{201, 401, 102, 301}));
    EXPECT_EQ(m_Manager.ClaimableCount(), 2);

    EXPECT_FALSE(m_Manager.ReceiveTaskReward(555)) << "no such item";
    EXPECT_EQ(Stored(Key), Items({{101, 1, 1}, {102, 1, 0}, {103, 1, 0}, {201, 2, 0}, {301, 3, 0}, {401, 4, 0}}));
}

TEST_F(ChallengeManagerTest, AClaimPaysItsLevelsRewardOnceUnderADoubleTap) {
    SetCounters(12, 0, 0, 0);
    m_Manager.InitManager(1, Key);
    PropService& goods = PropService::Instance();
    // The later checks are made against this starting balance, so they don't depend on what the
    // inventory held before.
    const int coins = goods.GetCount(11001);
    ASSERT_TRUE(m_Manager.RewardOf(101).has_value());
    EXPECT_EQ(m_Manager.RewardOf(101)->nums, 300);
    EXPECT_FALSE(m_Manager.RewardOf(102).has_value()) << "an empty reward list";
    EXPECT_FALSE(m_Manager.RewardOf(901).has_value()) << "another system's row";

    // Its target is 50 and the counter is 12. The refusal must also leave the claim statistic
    // alone, which is why that ends at 1 below.
    EXPECT_FALSE(m_Manager.ReceiveTaskReward(102)) << "a level not reached yet";
    EXPECT_TRUE(m_Manager.ReceiveTaskReward(101));
    // By now the chain's entry is 102, so this claim names a task that is no longer shown and is
    // already marked claimed.
    EXPECT_FALSE(m_Manager.ReceiveTaskReward(101)) << "the second tap";
    EXPECT_EQ(goods.GetCount(11001), coins + 300);
    EXPECT_EQ(QKPlayerDataManager::Instance().GetDataById(Claimed)->Value, 1);

    // Without a chain on statistic 14 the entry is not rebuilt: it shows itself claimed and pays no more.
    QKPlayerDataManager::Instance().SetPlayerData(QKPlayerSystemData{{{Kills, 12}}});
    // Puts 101 back to unclaimed so that it can pay a second time, which makes the final balance
    // 300 + 300 = 600 above the start.
    Store(Key, Items({{101, 1, 0}, {102, 1, 0}, {103, 1, 0}, {201, 2, 0}, {301, 3, 0}, {401, 4, 0}}));
    m_Manager.InitManager(1, Key);
    EXPECT_TRUE(m_Manager.ReceiveTaskReward(101));
    EXPECT_TRUE(Entry(1).TaskItemData.IsClaimed());
    EXPECT_FALSE(m_Manager.ReceiveTaskReward(101));
    EXPECT_EQ(goods.GetCount(11001), coins + 600);
}

TEST(ChallengeProgress, ABarIsEmptyWhenItsTargetIsNotPositive) {
    const struct {
        int value, target;
        float fill;
    } cases[] = {{5, 10, 0.5f}, {20, 10, 2.0f}, {5, 0, 0.0f}, {5, -3, 0.0f}, {0, 0, 0.0f}};
    // The result is not capped at 1: 20 of 10 gives 2.0. A target of zero or below gives 0
    // whatever the value is.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(ChallengeManager::Progress(c.value, c.target), c.fill) << c.value << "/" << c.target;
}

TEST_F(ChallengeManagerTest, AChainWhoseStatisticHasNoCounterStaysIncompleteAndIsLogged) {
    // Only coins have a counter here. Their 50 passes the target of 10, so chain 2 completes as
    // usual beside the chain that has none.
    QKPlayerDataManager::Instance().SetPlayerData(QKPlayerSystemData{{{Coins, 50}}});
    m_Manager.InitManager(1, Key);
    EXPECT_EQ(Entry(1).PlayerDataId, 0);
    EXPECT_FALSE(Entry(1).IsComplete);
    EXPECT_TRUE(Entry(2).IsComplete);
    Report(Kills, 1);  // the coins entry, sorted first, does not measure kills
    // The id at the end of the message is 0, the same value chain 1's entry has as its
    // PlayerDataId.
    EXPECT_TRUE(m_Log.Has(engine::LogType::Error, "没有找到对应的id:0"));
}

TEST_F(ChallengeManagerTest, AnUnreadableStatusRecordIsKeptAsideAndStartsEmpty) {
    // The text breaks off before its closing bracket, so it can't be read as JSON.
    Store(StatusKey, "[1,2");
    SetCounters(12, 0, 0, 0);
    m_Manager.InitManager(1, Key);
    // The list starts empty but does not stay so: 12 kills already pass the target of 10, so
    // InitManager itself records 101 and saves it under the usual key, while the old text remains
    // under the ".corrupt" one.
    EXPECT_EQ(Stored(StatusKey), R"({"TaskIdList":[101]})");
    EXPECT_EQ(Stored(std::string(StatusKey) + ".corrupt"), "[1,2");
}

}  // namespace
}  // namespace qk::main
