// The statistics store: each save rule folds reports the way its row says, nothing counts before the
// store exists, a new store is seeded and saved, a saved or unreadable one is handled without losing
// it, and the store reaches the settings on pause and quit.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "game/progression/QKPlayerDataManager.h"
#include "game/startup/GameEntry.h"
#include "tests/game/progression/ProgressionTestWorld.h"

namespace qk::main {
namespace {

// These tests check how reports become counters and when those counters reach the settings.
// Statistics rows say which data type feeds a counter and how a report is folded in; the store
// holds the values and announces each data type reported to it. Tests either plant a store with
// SetPlayerData or let InitData load or build one, and reports made before that are dropped.
// Reports change memory only, so saving is checked separately, through the exact JSON text under
// this key.
constexpr std::string_view Key = QKPlayerDataManager::QKPlayerDataKey;

class QKPlayerDataManagerTest : public testing::ProgressionTest {
protected:
    // Records every data type the store announces.
    void Listen() {
        m_Manager.OnValueChange.Subscribe([this](int dataType) { m_Announced.push_back(dataType); });
    }
    int Value(int id) const {
        const QKPlayerData* counter = m_Manager.GetDataById(id);
        // A missing counter reads as INT_MIN, so it cannot pass for a counter standing at 0.
        return counter ? counter->Value : INT_MIN;
    }

    QKPlayerDataManager m_Manager;
    std::vector<int> m_Announced;
};

struct FoldCase {
    const char* Name;
    int SaveType;
    int Start;
    std::vector<int> Reports;
    int Expected;
};

TEST_F(QKPlayerDataManagerTest, EachSaveRuleFoldsTheReportsOfItsDataType) {
    // With reports of 30 and 20, adding from 5 gives 55, keeping the larger gives 30, and keeping
    // the smaller from 25 gives 20. Keeping the smaller from 0 stays at 0, since no positive
    // report is below it. An unknown rule leaves the 5 untouched.
    const FoldCase cases[] = {
        {"add", 1, 5, {30, 20}, 55},
        {"keep the larger", 2, 5, {30, 20}, 30},
        {"keep the smaller", 3, 25, {30, 20}, 20},
        {"keep the smaller from the seed", 3, 0, {30, 20}, 0},
        {"replace", 4, 5, {30, 20}, 20},
        {"unknown rule", 9, 5, {30, 20}, 5},
        {"add stops at the int range", 1, INT_MAX - 10, {30, 20}, INT_MAX},
    };
    QKPlayerSystemData store;
    // Each case becomes one row and one counter with the id i + 1. All of them listen to data type
    // 1, so the same two reports run through every rule at once.
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        AddStatisticsRow(i + 1, 1, cases[i].SaveType);
        store.PlayerDatas.push_back({i + 1, cases[i].Start});
    }
    AddStatisticsRow(100, 2, 1);  // another data type
    store.PlayerDatas.push_back({100, 7});
    store.PlayerDatas.push_back({200, 7});  // its row has left the table
    m_Manager.SetPlayerData(store);
    Listen();

    for (const int report : {30, 20}) m_Manager.AddValue(1, report);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        EXPECT_EQ(Value(i + 1), cases[i].Expected) << cases[i].Name;
    }
    EXPECT_EQ(Value(100), 7);
    EXPECT_EQ(Value(200), 7);
    // The announcement is made once per report, not once per counter, although several counters
    // changed.
    EXPECT_EQ(m_Announced, (std::vector<int>{1, 1}));
    EXPECT_FALSE(m_Settings.HasSetting(Key)) << "reports are not saved";
}

TEST_F(QKPlayerDataManagerTest, ADataTypeWithoutRowsChangesNothingButIsAnnounced) {
    AddStatisticsRow(1, 1, 1);
    m_Manager.SetPlayerData(QKPlayerSystemData{{{1, 3}}});
    Listen();
    // No row uses data type 6, yet listeners are still told, so an announcement does not prove
    // that a counter moved.
    m_Manager.AddValue(6, 50);
    EXPECT_EQ(Value(1), 3);
    EXPECT_EQ(m_Announced, std::vector<int>{6});
}

TEST_F(QKPlayerDataManagerTest, NothingCountsOrIsAnnouncedOrSavedBeforeTheStoreExists) {
    AddStatisticsRow(1, 1, 1);
    // The manager has been given no store, so each call below must do nothing. The pause would
    // otherwise save, as the later pause test shows.
    Listen();
    m_Manager.AddValue(1, 5);
    m_Manager.AddFoodNum(3, true);
    m_Manager.SaveData();
    m_Manager.Pause(true);
    EXPECT_FALSE(m_Manager.PlayerData().has_value());
    EXPECT_TRUE(m_Announced.empty());
    EXPECT_FALSE(m_Settings.HasSetting(Key));
}

TEST_F(QKPlayerDataManagerTest, EatenFoodWaitsInTheBufferUntilItIsReported) {
    AddStatisticsRow(12, 12, 1);
    m_Manager.SetPlayerData(QKPlayerSystemData{{{12, 0}}});
    // With false the amount is only buffered. The next call adds 3 and reports 4 + 3 = 7 under
    // data type 12, which empties the buffer, so the call with 0 adds nothing more.
    m_Manager.AddFoodNum(4, false);
    EXPECT_EQ(Value(12), 0);
    m_Manager.AddFoodNum(3, true);
    m_Manager.AddFoodNum(0, true);
    EXPECT_EQ(Value(12), 7);
    EXPECT_EQ(m_Manager.foodNum, 0);
}

TEST_F(QKPlayerDataManagerTest, RefreshDataZeroesOnlyTheCountersOfThatResetType) {
    AddStatisticsRow(1, 1, 1, 0);
    AddStatisticsRow(2, 2, 1, 1);
    // Counter 1 has another reset type and counter 3 has no row, so only counter 2 falls to 0. The
    // check reads the settings, so RefreshData must also save.
    m_Manager.SetPlayerData(QKPlayerSystemData{{{1, 4}, {2, 5}, {3, 6}}});
    m_Manager.RefreshData(QKDataResetType::EveryDay);
    EXPECT_EQ(Stored(Key), R"({"PlayerDatas":[{"Id":1,"Value":4},{"Id":2,"Value":0},{"Id":3,"Value":6}]})");
}

// The seeds of a first start, from the looks owned and the player record's readers.
TEST_F(QKPlayerDataManagerTest, ANewStoreHasASeededCounterPerRowInTableOrderAndIsSaved) {
    // The rows are added out of numeric order so that the saved text shows whether the store
    // follows the table or sorts by id.
    for (const int kind : {9, 8, 5, 7, 13, 1}) AddStatisticsRow(kind, kind, kind == 5 ? 2 : 1);
    // The look counters start at one less than the number owned: four skins give 3, and two faces
    // later give 1. An empty list gives 0, not -1.
    SkinService::Instance().SnakeSkinData().mSkinList = {1, 4, 6, 9};
    SkinService::Instance().SnakeSkinData().mFaceList = {};
    PlayerService::Instance().userData.mBestScore = 900;
    PlayerService::Instance().userData.mSignInDay = 4;
    m_Manager.InitData();
    EXPECT_EQ(Stored(Key), R"({"PlayerDatas":[{"Id":9,"Value":3},{"Id":8,"Value":0},{"Id":5,"Value":900},)"
                           R"({"Id":7,"Value":0},{"Id":13,"Value":4},{"Id":1,"Value":0}]})");

    SkinService::Instance().SnakeSkinData().mFaceList = {1, 2};
    QKPlayerDataManager second;
    // The first manager has already saved its store. Unless that text is removed, the second would
    // load it instead of computing new seeds.
    m_Settings.RemoveSetting(Key);
    second.InitData();
    EXPECT_EQ(second.GetDataById(8)->Value, 1);
}

struct LoadCase {
    const char* Name;
    const char* StoredText;
    const char* Expected;       // the store's text afterwards
    const char* Backup;         // the text kept under "QKPlayerDataKey.corrupt", or null
};

TEST_F(QKPlayerDataManagerTest, ASavedStoreIsUsedAsItIsAndABadOneIsRebuiltWithoutLosingIt) {
    AddStatisticsRow(1, 1, 1);
    AddStatisticsRow(2, 2, 1);
    const char* fresh = R"({"PlayerDatas":[{"Id":1,"Value":0},{"Id":2,"Value":0}]})";
    // An empty or absent list is rebuilt without a backup, because no counter is lost. Unreadable
    // text is rebuilt too, but is first copied under the ".corrupt" key. A readable store is kept
    // as it is, even when it has fewer counters than the table has rows.
    const LoadCase cases[] = {
        {"saved, a row added since", R"({"PlayerDatas":[{"Id":1,"Value":40}]})", R"({"PlayerDatas":[{"Id":1,"Value":40}]})",
         nullptr},
        {"saved empty", R"({"PlayerDatas":[]})", fresh, nullptr},
        {"saved without its list", R"({})", fresh, nullptr},
        {"not JSON", R"({"PlayerDatas":[{"Id":1,)", fresh, R"({"PlayerDatas":[{"Id":1,)"},
        {"a member of the wrong type", R"({"PlayerDatas":[{"Id":"one","Value":40}]})", fresh,
         R"({"PlayerDatas":[{"Id":"one","Value":40}]})"},
    };
    for (const LoadCase& c : cases) {
        // Clearing everything also removes a backup made by an earlier case, which would otherwise
        // spoil the HasSetting check.
        m_Settings.RemoveAllSettings();
        Store(Key, c.StoredText);
        QKPlayerDataManager manager;
        manager.InitData();
        EXPECT_EQ(Stored(Key), c.Expected) << c.Name;
        const std::string backup = std::string(Key) + ".corrupt";
        EXPECT_EQ(m_Settings.HasSetting(backup), c.Backup != nullptr) << c.Name;
        if (c.Backup) {
            EXPECT_EQ(Stored(backup), c.Backup) << c.Name;
        }
    }
    QKPlayerDataManager manager;
    Store(Key, R"({"PlayerDatas":[{"Id":1,"Value":40}]})");
    manager.InitData();
    EXPECT_EQ(manager.GetDataById(2), nullptr) << "a row added later gets no counter";
}

TEST_F(QKPlayerDataManagerTest, PauseAndQuitSaveTheCountersAndResumeDoesNot) {
    AddStatisticsRow(1, 1, 1);
    m_Manager.InitData();
    struct Notice {
        const char* Name;
        void (*Send)();
        bool Saves;
    };
    const Notice notices[] = {
        {"pause", [] { GameEntry::mApplicationPause.Emit(true); }, true},
        {"resume", [] { GameEntry::mApplicationPause.Emit(false); }, false},
        {"quit", [] { GameEntry::mApplicationQuit.Emit(); }, true},
    };
    int kills = 0;
    for (const Notice& n : notices) {
        // The key is removed before each notice, so finding it afterwards proves that this very
        // notice saved.
        m_Settings.RemoveSetting(Key);
        m_Manager.AddValue(1, 1);
        // The expected count rises on every pass, including the resume pass that saves nothing.
        // The quit text must therefore hold 3, showing that the unsaved report was still kept in
        // memory.
        ++kills;
        n.Send();
        const std::string expected = R"({"PlayerDatas":[{"Id":1,"Value":)" + std::to_string(kills) + "}]}";
        EXPECT_EQ(m_Settings.HasSetting(Key) ? Stored(Key) : "", n.Saves ? expected : "") << n.Name;
    }
}

TEST_F(QKPlayerDataManagerTest, AStoreGoneListensNoMore) {
    AddStatisticsRow(1, 1, 1);
    // The shared instance could react to the same signals and write the same key, so it is left
    // without a store, which makes its save do nothing.
    QKPlayerDataManager::Instance().SetPlayerData(std::nullopt);  // the game's store stays silent
    {
        // This manager is destroyed at the end of the block. If it were still subscribed, the
        // signals below would call into a dead object.
        QKPlayerDataManager gone;
        gone.InitData();
    }
    // InitData saved the new store, so its text is removed before the signals are sent.
    m_Settings.RemoveSetting(Key);
    GameEntry::mApplicationPause.Emit(true);
    GameEntry::mApplicationQuit.Emit();
    EXPECT_FALSE(m_Settings.HasSetting(Key));
}

}  // namespace
}  // namespace qk::main
