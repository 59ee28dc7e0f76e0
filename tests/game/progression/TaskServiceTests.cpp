// The task service against its saved records on a clock the tests move: the daily draw and the chest
// period across restarts, progress routed by event id, the online-time chain and the score unlock.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <optional>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/GameEntryBase.h"
#include "game/data/ConstantDataKey.h"
#include "game/data/DataTableExtension.h"
#include "game/data/SavedRecordStore.h"
#include "game/startup/ServiceLinks.h"
#include "runtime/engine/storage/BackupKeys.h"
#include "game/data/tables/QKOnLineTakInfo.h"
#include "game/data/tables/QKParamInfo.h"
#include "game/data/tables/QKTaskInfo.h"
#include "framework/core/QKNotification.h"
#include "game/data/ConstantNotification.h"
#include "game/progression/RedDotDao.h"
#include "game/progression/TaskService.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/appfw/datatable/DataTableComponent.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/setting/MemorySettingHelper.h"
#include "runtime/appfw/setting/SettingComponent.h"
#include "runtime/engine/math/Random.h"
#include "tests/framework/platform/PlatformTestSupport.h"
#include "tests/game/data/TableRows.h"

namespace qk::main {
namespace {

using testing::AddRow;

// The tests store a board or let TaskService draw one, feed it events, online seconds and claims,
// and compare the saved records with what is expected. Most use a service of their own instead of
// a shared instance, so a second one on the same settings acts as a restart. Init loads the stored
// board and online chain, so a prepared board must be stored before it. The score unlock record is
// separate and is made on first use. The derived fixture at the end also collects the notices sent
// and reads the badges.
constexpr std::int64_t Hour = 3'600'000;
constexpr std::int64_t Day = 24 * Hour;
constexpr std::int64_t Week = 7 * Day;

// What a test compares of a task.
struct TaskView {
    int takeId;
    // Progress towards the target; it stops there.
    int taskComplate;
    // 1 while running, 2 once finished and waiting to be claimed, 3 after the claim.
    int taskState;
    // 1 for the tracked task, 0 for the others.
    int isShow;
    bool operator==(const TaskView&) const = default;
};

// Keeps the board's order, so comparing two lists also checks which slot a task is in.
std::vector<TaskView> Views(const SevenDayTaskData& board) {
    std::vector<TaskView> views;
    for (const TaskData& t : board.taskItemList) views.push_back({t.takeId, t.taskComplate, t.taskState, t.isShow});
    return views;
}

// Builds a board entry without the task table. A taskType of 1 marks a task to be done within a
// single battle, and the default state is a running task.
TaskData Task(int takeId, int eventId, int target, int taskType, int isShow, int taskState = 1) {
    TaskData task;
    task.takeId = takeId;
    task.eventId = eventId;
    task.taskTarget = target;
    task.taskType = taskType;
    task.isShow = isShow;
    task.taskState = taskState;
    return task;
}

class TaskServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameEntryBase::Setting = &m_Settings;
        GameEntryBase::DataTable = &m_Tables;
        GameEntryBase::Event = &m_Events;
        engine::Random::InitState(7);
        LinkServices();
        for (const char* type : {"QK.Main.QKTaskInfo", "QK.Main.QKOnLineTakInfo", "QK.Main.QKParamInfo"}) {
            ASSERT_TRUE(DataTableExtension::RegisterDataRowType(m_Tables, type));
        }
        m_TaskTable = m_Tables.CreateDataTable<QKTaskInfo>();
        // Five drawable rows; row 9 belongs to an activity and is never drawn.
        AddTask(1, 1001, 5, 0, 0);
        AddTask(2, 1001, 5, 0, 0);
        // Placed between drawable rows, so that leaving it out is tested within the table and not
        // just at its end.
        AddTask(9, 1001, 1, 0, 3);
        AddTask(3, 1004, 10, 0, 0);
        AddTask(4, 1001, 3, 1, 0);
        AddTask(5, 1003, 20, 0, 0);
        appfw::DataTable<QKOnLineTakInfo>* steps = m_Tables.CreateDataTable<QKOnLineTakInfo>();
        // The chain has two steps, of 60 and 180 seconds. With no row 3, claiming step 2 ends it.
        AddRow(steps, "\t1\tstep 1\t[]\t60\t7301\tIcon");
        AddRow(steps, "\t2\tstep 2\t[]\t180\t7302\tIcon");
        // Left empty; the tests of the score unlock add row 1004 with the target themselves.
        m_ParamTable = m_Tables.CreateDataTable<QKParamInfo>();
    }
    void TearDown() override { GameEntryBase::ResetProcessState(); }

    // The classify value becomes the task type, and an activity other than 0 keeps the row out of
    // the daily draw.
    void AddTask(int id, int eventId, int count, int classify, int activity) {
        AddRow(m_TaskTable, "\t" + std::to_string(id) + "\ttask\t[]\t[]\t[]\t" + std::to_string(classify) + "\t" +
                                std::to_string(eventId) + "\t" + std::to_string(count) + "\t7101\tIcon\t" +
                                std::to_string(activity));
    }

    // Stores a board of today with a chest period that has just begun, as the last run left it.
    void StoreBoard(std::vector<TaskData> tasks, int boxComplate = 0) {
        SevenDayTaskData board;
        // The two times are of different kinds: the chest's is the end of its period, a week
        // ahead, while the tasks' is the moment they were drawn.
        board.boxRefreshTime = m_Clock.Now() + Week;
        board.taskRefreshTime = m_Clock.Now();
        board.boxTarget = 5;
        board.boxComplate = boxComplate;
        board.taskItemList = std::move(tasks);
        SavedRecordStore::Save(m_Settings, Constant::DataKey::SevendayTaskData, board);
    }
    // The default record when nothing readable is stored.
    template <class T>
    T Stored(std::string_view key) {
        T record;
        SavedRecordStore::Load(m_Settings, key, record);
        return record;
    }

    test::ManualClock m_Clock;
    appfw::SettingComponent m_Settings{std::make_unique<appfw::MemorySettingHelper>()};
    appfw::EventComponent m_Events;
    appfw::DataTableComponent m_Tables{m_Events};
    appfw::DataTable<QKTaskInfo>* m_TaskTable = nullptr;
    appfw::DataTable<QKParamInfo>* m_ParamTable = nullptr;
    test::LogRecorder m_Log;
};

// The drawable rows are 1 to 5. The first and the last are left out, so each seed gives rows 2, 3
// and 4, though the order may differ; that is why the ids are sorted before the comparison.
TEST_F(TaskServiceTest, ANewBoardDrawsThreeInnerRowsTracksTheFirstAndStartsTheChest) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        // Without this, the service of the next seed would load the stored board and draw nothing.
        m_Settings.RemoveAllSettings();
        TaskService service;
        service.Init();
        const SevenDayTaskData board = Stored<SevenDayTaskData>(Constant::DataKey::SevendayTaskData);
        std::vector<int> ids;
        for (const TaskData& t : board.taskItemList) ids.push_back(t.takeId);
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, (std::vector<int>{2, 3, 4})) << "seed " << seed;
        ASSERT_EQ(board.taskItemList.size(), 3u);
        EXPECT_EQ(board.taskItemList[0].isShow, 1);
        EXPECT_EQ(board.taskItemList[1].isShow + board.taskItemList[2].isShow, 0);
        EXPECT_EQ(board.boxRefreshTime, m_Clock.Now() + Week);
        EXPECT_EQ(board.boxTarget, 5);
        EXPECT_EQ(board.taskRefreshTime, m_Clock.Now());
    }
}

TEST_F(TaskServiceTest, ARestartRedrawsTasksOnANewDayAndTheChestAfterAWeek) {
    struct Case {
        const char* name;
        std::int64_t later;
        bool tasksRedrawn;
        bool chestRestarted;
        bool chainRestarted;
    };
    // Tasks and online chain go by the day, the chest by its week. Setting the clock back keeps
    // the board but starts the online chain over.
    const Case cases[] = {
        {"an hour later", Hour, false, false, false},
        {"the next day", Day, true, false, true},
        {"a week later", Week, true, true, true},
        {"the clock set back an hour", -Hour, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Settings.RemoveAllSettings();
        TaskService first;
        first.Init();
        // One kill for tasks 2 and 4 makes a kept board differ from a newly drawn one.
        first.RefreshTaskProgress(TaskService::EventKill, 1);
        first.RefreshTaskProgress(TaskService::EventFood, 10);  // finishes task 3: one chest step
        first.SaveSevenDayTaskData();
        for (int second = 0; second < 5; ++second) first.AddOnLineTime();
        GameEntryBase::mApplicationPause.Emit(true);  // the game goes to the background: the seconds are saved
        // A copy of the live board, to compare with what the second service loads.
        const SevenDayTaskData before = *first.SevenDayTaskData();

        m_Clock.Advance(c.later);
        // A second service on the same settings stands for the next run of the game; all it knows
        // is what the first one saved.
        TaskService next;
        next.Init();
        const SevenDayTaskData board = Stored<SevenDayTaskData>(Constant::DataKey::SevendayTaskData);
        const OnLineTaskData chain = Stored<OnLineTaskData>(Constant::DataKey::OnLineTaskData);
        if (c.tasksRedrawn) {
            ASSERT_EQ(board.taskItemList.size(), 3u);
            for (std::size_t i = 0; i < 3; ++i) {
                // The id is taken from the board itself because the order of the draw is random.
                // What is checked is zero progress, the running state and the tracking on the
                // first slot.
                const TaskView fresh{board.taskItemList[i].takeId, 0, 1, i == 0 ? 1 : 0};
                EXPECT_EQ(Views(board)[i], fresh);
            }
            EXPECT_EQ(board.taskRefreshTime, m_Clock.Now());
        } else {
            EXPECT_EQ(Views(board), Views(before));
            EXPECT_EQ(board.taskRefreshTime, before.taskRefreshTime);
        }
        // The one step came from task 3 and outlives the new day's draw; only a new chest period
        // clears it.
        EXPECT_EQ(board.boxComplate, c.chestRestarted ? 0 : 1);
        EXPECT_EQ(board.boxRefreshTime, c.chestRestarted ? m_Clock.Now() + Week : before.boxRefreshTime);
        EXPECT_EQ(chain.onLineTime, c.chainRestarted ? 0 : 5);
        EXPECT_EQ(chain.taskId, 1);
        // A restarted chain is stamped with the time of the restart. Otherwise the stamp is still
        // that of the first run, which is the current time less the case's shift.
        EXPECT_EQ(chain.everyDayLoginTime, c.chainRestarted ? m_Clock.Now() : m_Clock.Now() - c.later);
        // Takes the shift back, so each case starts from the same time.
        m_Clock.Advance(-c.later);
    }
}

TEST_F(TaskServiceTest, ProgressGoesOnlyToRunningTasksOfTheEventAndStopsAtTheTarget) {
    struct Case {
        const char* name;
        int eventId;
        int num;
        std::vector<TaskView> tasks;
        int boxComplate;
    };
    // Two kills reach tasks 2 and 4 but not the claimed task 5. Food of 15 stops at the target of
    // 10, finishes task 3 and gives the chest one step. Event 1003 has no listener and changes
    // nothing.
    const Case cases[] = {
        {"kills", 1001, 2, {{2, 2, 1, 1}, {3, 0, 1, 0}, {4, 2, 1, 0}, {5, 0, 3, 0}}, 0},
        {"food past the target", 1004, 15, {{2, 0, 1, 1}, {3, 10, 2, 0}, {4, 0, 1, 0}, {5, 0, 3, 0}}, 1},
        {"an event no task listens to", 1003, 7, {{2, 0, 1, 1}, {3, 0, 1, 0}, {4, 0, 1, 0}, {5, 0, 3, 0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Task 5 was claimed already; it listens to kills too.
        StoreBoard({Task(2, 1001, 5, 0, 1), Task(3, 1004, 10, 0, 0), Task(4, 1001, 3, 1, 0), Task(5, 1001, 2, 0, 0, 3)});
        TaskService service;
        service.Init();
        service.RefreshTaskProgress(c.eventId, c.num);
        EXPECT_EQ(Views(*service.SevenDayTaskData()), c.tasks);
        EXPECT_EQ(service.SevenDayTaskData()->boxComplate, c.boxComplate);
    }
}

TEST_F(TaskServiceTest, FinishingTasksMovesTrackingFillsTheChestOnceAndPaysEachClaimOnce) {
    StoreBoard({Task(2, 1001, 5, 0, 1), Task(3, 1004, 10, 0, 0), Task(4, 1001, 3, 1, 0)}, 3);
    TaskService service;
    service.Init();

    service.RefreshTaskProgress(TaskService::EventKill, 5);  // tasks 2 and 4: the chest's fourth and fifth
    // Five kills fill task 2 exactly and stop at 3 for task 4. Tracking leaves the finished task 2
    // for task 3, the only one still running.
    EXPECT_EQ(Views(*service.SevenDayTaskData()), (std::vector<TaskView>{{2, 5, 2, 0}, {3, 0, 1, 1}, {4, 3, 2, 0}}));
    // The chest started at 3 and got two steps, so it stands at its target of 5 and is ready to
    // open.
    EXPECT_EQ(service.SevenDayTaskData()->boxState, 1);
    service.RefreshTaskProgress(TaskService::EventFood, 10);  // a sixth finish: the ready chest ignores it
    EXPECT_EQ(service.SevenDayTaskData()->boxComplate, 5);
    // With all three tasks finished there is none to track, and asking for a new choice on the
    // next line finds none either.
    EXPECT_FALSE(service.GetSelectTask());
    service.SetSelectTask();
    EXPECT_FALSE(service.GetSelectTask());

    EXPECT_TRUE(service.GetSevenDayTaskReward(2));
    EXPECT_FALSE(service.GetSevenDayTaskReward(2));
    // Task 7 is not on the board, so the claim is refused.
    EXPECT_FALSE(service.GetSevenDayTaskReward(7));
    EXPECT_EQ(Stored<SevenDayTaskData>(Constant::DataKey::SevendayTaskData).taskItemList[0].taskState, 3);

    EXPECT_TRUE(service.GetSevenDayBoxReward());
    EXPECT_FALSE(service.GetSevenDayBoxReward());
    const SevenDayTaskData board = Stored<SevenDayTaskData>(Constant::DataKey::SevendayTaskData);
    // State 2 marks an opened chest, and the single counted opening shows that the refused second
    // claim added nothing.
    EXPECT_EQ(board.boxState, 2);
    EXPECT_EQ(board.openBoxNum, 1);
}

TEST_F(TaskServiceTest, ASingleBattleTaskMustReachItsTargetWithinOneBattle) {
    StoreBoard({Task(2, 1001, 5, 0, 1), Task(3, 1004, 10, 0, 0), Task(4, 1001, 3, 1, 0)});
    TaskService service;
    service.Init();
    service.RefreshTaskProgress(TaskService::EventKill, 2);
    // The end of a battle clears the unfinished single-battle task 4, at 2 of 3, and leaves the 2
    // kills of the ordinary task 2.
    service.ClearSingleRoundData();
    EXPECT_EQ(Views(Stored<SevenDayTaskData>(Constant::DataKey::SevendayTaskData)),
              (std::vector<TaskView>{{2, 2, 1, 1}, {3, 0, 1, 0}, {4, 0, 1, 0}}));
    service.RefreshTaskProgress(TaskService::EventKill, 3);
    service.ClearSingleRoundData();
    // Three kills in one battle finish task 4, and clearing the battle afterwards leaves a
    // finished task as it is.
    EXPECT_EQ(Views(Stored<SevenDayTaskData>(Constant::DataKey::SevendayTaskData))[2], (TaskView{4, 3, 2, 0}));
}

TEST_F(TaskServiceTest, TheBattleReportRoutesScoreFoodAndASecondAndEmptiesTheAccumulators) {
    StoreBoard({Task(2, 1002, 100, 0, 1), Task(3, 1004, 10, 0, 0), Task(4, 1006, 3, 1, 0)});
    TaskService service;
    service.Init();
    float score = 42.9f;
    int food = 4;
    // Both arguments are taken by reference and set to 0, so the caller can go on adding without
    // reporting an amount twice. The score of 42.9 counts as 42, and event 1006 gets one second
    // with each report.
    service.RefreshScoreProgress(score, food);
    EXPECT_EQ(Views(*service.SevenDayTaskData()), (std::vector<TaskView>{{2, 42, 1, 1}, {3, 4, 1, 0}, {4, 1, 1, 0}}));
    EXPECT_EQ(score, 0.0f);
    EXPECT_EQ(food, 0);
}

TEST_F(TaskServiceTest, ChangingATaskDrawsFromTheRowsNotOnTheBoardAndKeepsItsTracking) {
    AddTask(7, 1007, 3, 0, 0);  // rows left to draw: 1, 5, 7; the inner one is 5
    StoreBoard({Task(2, 1001, 5, 0, 1), Task(3, 1004, 10, 0, 0), Task(4, 1001, 3, 1, 0)});
    TaskService service;
    service.Init();
    // The new task takes the old one's slot and tracking but starts at zero progress, and the
    // board is saved at once.
    service.ChangeTask(2);
    EXPECT_EQ(Views(Stored<SevenDayTaskData>(Constant::DataKey::SevendayTaskData)),
              (std::vector<TaskView>{{5, 0, 1, 1}, {3, 0, 1, 0}, {4, 0, 1, 0}}));
    // A task that was changed away can be drawn again, as row 2 is here.
    service.ChangeTask(5);  // rows left: 1, 2, 7: task 5 becomes 2
    EXPECT_EQ(service.SevenDayTaskData()->taskItemList[0].takeId, 2);
}

TEST_F(TaskServiceTest, OnlineTimeMakesTheStepClaimableOncePastItsTargetAndClaimsMoveAlongTheChain) {
    TaskService service;
    service.Init();
    // Sixty seconds only equal the target. The step becomes claimable when the time goes past it.
    for (int second = 1; second <= 60; ++second) service.AddOnLineTime();
    EXPECT_EQ(Stored<OnLineTaskData>(Constant::DataKey::OnLineTaskData).taskState, 0);
    EXPECT_FALSE(service.GetOnLineTaskReward());
    service.AddOnLineTime();  // the 61st second
    OnLineTaskData chain = Stored<OnLineTaskData>(Constant::DataKey::OnLineTaskData);
    EXPECT_EQ(chain.onLineTime, 61);
    EXPECT_EQ(chain.taskState, 1);
    // Time beyond the target leaves a claimable step claimable.
    service.AddOnLineTime();
    EXPECT_EQ(Stored<OnLineTaskData>(Constant::DataKey::OnLineTaskData).taskState, 1);

    EXPECT_TRUE(service.GetOnLineTaskReward());
    chain = Stored<OnLineTaskData>(Constant::DataKey::OnLineTaskData);
    // The claim moves to step 2 with its own target of 180. The online time starts at 0 again, so
    // seconds from step 1 do not carry over.
    EXPECT_EQ((std::vector<std::int64_t>{chain.taskId, chain.targetTime, chain.onLineTime, chain.taskState}),
              (std::vector<std::int64_t>{2, 180, 0, 0}));
    EXPECT_FALSE(service.GetOnLineTaskReward());

    // Counting from 0 to 180 inclusive makes 181 calls, one second past the target.
    for (int second = 0; second <= 180; ++second) service.AddOnLineTime();
    EXPECT_TRUE(service.GetOnLineTaskReward());  // no row 3: the day's chain ends
    // Once the chain has ended, more seconds leave it at step 2 in state 2, and no further claim
    // is paid.
    service.AddOnLineTime();
    chain = Stored<OnLineTaskData>(Constant::DataKey::OnLineTaskData);
    EXPECT_EQ(chain.taskId, 2);
    EXPECT_EQ(chain.taskState, 2);
    EXPECT_FALSE(service.GetOnLineTaskReward());
}

TEST_F(TaskServiceTest, CountedSecondsReachTheStoreWhenTheGameGoesToTheBackgroundOrQuits) {
    TaskService service;
    service.Init();
    const auto storedSeconds = [this] { return Stored<OnLineTaskData>(Constant::DataKey::OnLineTaskData).onLineTime; };
    for (int second = 0; second < 3; ++second) service.AddOnLineTime();
    EXPECT_EQ(storedSeconds(), 0);  // a steady second writes nothing
    // False means the game comes back to the foreground, which saves nothing.
    GameEntryBase::mApplicationPause.Emit(false);
    EXPECT_EQ(storedSeconds(), 0);
    GameEntryBase::mApplicationPause.Emit(true);
    EXPECT_EQ(storedSeconds(), 3);
    service.AddOnLineTime();
    // Quitting saves the fourth second too, without a pause before it.
    GameEntryBase::mApplicationQuit.Emit();
    EXPECT_EQ(storedSeconds(), 4);
}

TEST_F(TaskServiceTest, OnlineTimeBeforeInitChangesAndWritesNothing) {
    TaskService service;
    service.AddOnLineTime();
    // Init makes the online record, so until then there is none to count on and none to store.
    EXPECT_EQ(service.OnLineTaskData(), nullptr);
    EXPECT_FALSE(m_Settings.HasSetting(Constant::DataKey::OnLineTaskData));
    EXPECT_FALSE(service.GetOnLineTaskReward());
}

TEST_F(TaskServiceTest, AnUnreadableRecordIsKeptAsideAndReplacedByANewOne) {
    AddRow(m_ParamTable, "\t1004\tunlock score\t50000");
    struct Case {
        std::string_view key;
        // The board and the online chain are loaded by Init, the score unlock by a method of its
        // own.
        void (TaskService::*init)();
    };
    const Case cases[] = {
        {Constant::DataKey::SevendayTaskData, &TaskService::Init},
        {Constant::DataKey::OnLineTaskData, &TaskService::Init},
        {Constant::DataKey::UnlockSkinData, &TaskService::InitUnlockSkinData},
    };
    // The closing brace is missing, and the named fields hold values of the wrong type for their
    // records.
    const std::string garbage = R"({"taskItemList":7,"onLineTime":"x","SkinId":[])";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key));
        m_Settings.RemoveAllSettings();
        m_Log.Clear();
        m_Settings.SetString(c.key, garbage);
        TaskService service;
        (service.*c.init)();
        // The unreadable text is kept under the first backup key, while the record's own key gets
        // a new, readable record.
        EXPECT_EQ(m_Settings.GetString(engine::BackupKey(c.key, 1)), garbage);
        EXPECT_NE(m_Settings.GetString(c.key), garbage);
        EXPECT_TRUE(m_Log.Has(engine::LogType::Error, std::string(c.key)));
    }
    // The settings are cleared for each case, so this reads the record made in the last one, with
    // its target from row 1004.
    EXPECT_EQ(Stored<UnlockSkinData>(Constant::DataKey::UnlockSkinData).TargetScore, 50000);
}

TEST_F(TaskServiceTest, TheScoreUnlockAddsBattlesUpAndLosesAReachedTargetNotTaken) {
    AddRow(m_ParamTable, "\t1004\tunlock score\t50000");
    TaskService service;
    service.RefreshUnlockSkinData(30000);  // made on first use
    service.ResetScore();
    service.RefreshUnlockSkinData(25000);
    UnlockSkinData record = Stored<UnlockSkinData>(Constant::DataKey::UnlockSkinData);
    // ResetScore takes the first battle's 30000 over as the current score. The second battle then
    // adds its 25000 on top, making 55000 in NextScore while CurrScore stays.
    EXPECT_EQ((std::vector<int>{record.TargetScore, record.CurrScore, record.NextScore}),
              (std::vector<int>{50000, 30000, 55000}));
    // 55000 is past the target of 50000, but the skin was not taken, so both scores fall back to
    // 0.
    service.ClearData();
    record = Stored<UnlockSkinData>(Constant::DataKey::UnlockSkinData);
    EXPECT_EQ(record.CurrScore + record.NextScore, 0);
}

TEST_F(TaskServiceTest, WithoutAnIntegerUnlockTargetNoScoreUnlockRecordIsMade) {
    // The text "many" is no integer, so no target can be read. The service then goes without a
    // record, stores nothing and logs an error naming the row.
    AddRow(m_ParamTable, "\t1004\tunlock score\tmany");
    TaskService service;
    service.RefreshUnlockSkinData(100);
    EXPECT_EQ(service.UnlockSkinData(), nullptr);
    EXPECT_FALSE(service.HasUnlockSkin());
    EXPECT_FALSE(m_Settings.HasSetting(Constant::DataKey::UnlockSkinData));
    EXPECT_TRUE(m_Log.Has(engine::LogType::Error, "1004"));
}

// The 6005 notices the service sent, as key and payload (-1 for none), once the events went out.
class TaskNoticeTest : public TaskServiceTest {
protected:
    void SetUp() override {
        TaskServiceTest::SetUp();
        // The list is static and outlives each test, so what an earlier one left has to go.
        s_Notices.clear();
        QKNotification::AddNotification(Constant::Notification::EventId_SevenDayTaskId, &Record);
    }
    static void Record(appfw::EventSender, const QKEventArgs& e) {
        // This form of any_cast gives null when the payload is not an int, and such a notice is
        // recorded as -1.
        const int* id = std::any_cast<int>(&e.UserData);
        s_Notices.emplace_back(std::string(e.EventType), id ? *id : -1);
    }
    std::vector<std::pair<std::string, int>> Notices() {
        // Notices wait in the queue until Update delivers them. Emptying the list on return keeps
        // those of one step apart from the next.
        m_Events.Update();
        return std::exchange(s_Notices, {});
    }
    // Reads the shared RedDotDao instance, which is where the task service puts its counts.
    static int Badge(int id) { return RedDotDao::Instance().GetRedDotNum(id); }

    static inline std::vector<std::pair<std::string, int>> s_Notices;
};

TEST_F(TaskNoticeTest, TrackingATaskMarksOnlyItAnnouncesItsIdAndSaves) {
    StoreBoard({Task(2, 1001, 5, 0, 1), Task(3, 1004, 10, 0, 0), Task(4, 1001, 3, 1, 0)});
    TaskService service;
    service.Init();
    // Drops whatever the start has sent, so that the check below sees only the notice of the
    // tracking change.
    Notices();
    service.ChangeSelectTask(4);
    EXPECT_EQ(Views(Stored<SevenDayTaskData>(Constant::DataKey::SevendayTaskData)),
              (std::vector<TaskView>{{2, 0, 1, 0}, {3, 0, 1, 0}, {4, 0, 1, 1}}));
    EXPECT_EQ(service.GetSelectTask()->takeId, 4);
    EXPECT_EQ(Notices(), (std::vector<std::pair<std::string, int>>{{"SevenDayTask", 4}}));
    // Progress now passes the tracking on from task 4, not from task 2.
    service.RefreshTaskProgress(TaskService::EventKill, 3);
    // Task 4 reaches 3 of 3, and tracking goes to task 2, the first task still running, itself at
    // 3 of 5.
    EXPECT_EQ(Views(*service.SevenDayTaskData()), (std::vector<TaskView>{{2, 3, 1, 1}, {3, 0, 1, 0}, {4, 3, 2, 0}}));
}

TEST_F(TaskNoticeTest, EachBoardChangeSendsItsNoticeAndTheBadgesFollowWhatIsClaimable) {
    StoreBoard({Task(2, 1001, 5, 0, 1), Task(3, 1004, 10, 0, 0), Task(4, 1001, 3, 1, 0)}, 3);
    TaskService service;
    service.Init();
    EXPECT_EQ(Badge(1005), 0);
    EXPECT_TRUE(Notices().empty());

    // Four kills stop at task 4's target of 3 and leave task 2 at 4 of 5. The chest goes from 3 to
    // 4.
    service.RefreshTaskProgress(TaskService::EventKill, 4);  // task 4 finishes: a chest step
    EXPECT_EQ(Badge(1005), 1);
    EXPECT_EQ(Notices(), (std::vector<std::pair<std::string, int>>{{"SevenDayBox", -1}}));
    EXPECT_TRUE(service.GetSevenDayTaskReward(4));
    EXPECT_EQ(Badge(1005), 0);
    EXPECT_EQ(Notices(), (std::vector<std::pair<std::string, int>>{{"SevenDayTask", -1}}));
    EXPECT_FALSE(service.GetSevenDayTaskReward(4));
    EXPECT_TRUE(Notices().empty()) << "a refused claim announces nothing";

    service.RefreshTaskProgress(TaskService::EventFood, 10);  // the fifth step: the chest is ready
    EXPECT_EQ(service.SevenDayTaskData()->boxState, 1);
    EXPECT_TRUE(service.GetSevenDayTaskReward(3));
    EXPECT_EQ(Badge(1005), 1) << "the ready chest keeps the badge lit";
    Notices();
    EXPECT_TRUE(service.GetSevenDayBoxReward());
    EXPECT_EQ(Badge(1005), 0);
    EXPECT_EQ(Notices(), (std::vector<std::pair<std::string, int>>{{"SevenDayBox", -1}}));

    // A finished task not claimed by the end of the day goes with the day's draw, and so does its badge.
    service.RefreshTaskProgress(TaskService::EventKill, 5);
    EXPECT_EQ(Badge(1005), 1);
    m_Clock.Advance(Day);
    service.CheckSevenDayRefresh();
    EXPECT_EQ(Badge(1005), 0);
    // The new board again holds tasks 2 and 4, which both listen to kills, so 100 kills finish
    // them and light the badge before the second redraw.
    service.RefreshTaskProgress(TaskService::EventKill, 100);
    m_Clock.Advance(Day);
    service.CheckSevenDayTaskRefresh();
    EXPECT_EQ(Badge(1005), 0) << "the screen's own redraw at midnight";
}

TEST_F(TaskNoticeTest, TheOnlineBadgeIsLitWhileAStepIsClaimableAlsoAfterARestart) {
    {
        TaskService service;
        service.Init();
        EXPECT_EQ(Badge(1006), 0);
        // Sixty-one calls, one past the 60 seconds of step 1.
        for (int second = 0; second <= 60; ++second) service.AddOnLineTime();
        EXPECT_EQ(Badge(1006), 1);
    }
    RedDotDao::Instance().RefreshOnLineBtnNum(0);  // a new run starts dark
    TaskService next;
    next.Init();
    EXPECT_EQ(Badge(1006), 1) << "the claimable step was saved";
    EXPECT_TRUE(next.GetOnLineTaskReward());
    // The claim moved the chain on to step 2, which has no time counted yet, so nothing is
    // claimable.
    EXPECT_EQ(Badge(1006), 0);
    EXPECT_FALSE(next.GetOnLineTaskReward());
}

TEST_F(TaskServiceTest, TheUnlockSkinIsGrantedOnceAndOnlyOnceItsTargetIsReached) {
    AddRow(m_ParamTable, "\t1004\tunlock score\t50000");
    TaskService service;
    // Asking for the record makes it if there is none, so the offered skin is known before any
    // score comes in.
    const int offered = service.UnlockSkinData()->SkinId;
    ASSERT_GT(offered, 0);
    service.RefreshUnlockSkinData(20000);
    EXPECT_FALSE(service.BuyUnlockSkin()) << "the target is still ahead";
    EXPECT_FALSE(SkinService::Instance().HasSkinById(offered));

    // Without a ResetScore between them, both reports add up: 20000 + 30000 is exactly the 50000
    // needed, and reaching the target is enough.
    service.RefreshUnlockSkinData(30000);
    EXPECT_TRUE(service.BuyUnlockSkin());
    EXPECT_TRUE(SkinService::Instance().HasSkinById(offered));
    const UnlockSkinData record = Stored<UnlockSkinData>(Constant::DataKey::UnlockSkinData);
    EXPECT_EQ(record.CurrScore + record.NextScore, 0);
    EXPECT_NE(record.SkinId, offered) << "the next skin is on offer";
    const int next = record.SkinId;
    EXPECT_FALSE(service.BuyUnlockSkin()) << "a second call pays nothing";
    // A further skin is looked up only if one is on offer; it must not have been granted by the
    // refused call.
    if (next > 0) {
        EXPECT_FALSE(SkinService::Instance().HasSkinById(next));
    }
}

}  // namespace
}  // namespace qk::main
