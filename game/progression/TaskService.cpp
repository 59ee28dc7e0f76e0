// The daily task board: the day's draw of three tasks, their progress from battle events, tracking and
// claims, and the chest that five finished tasks of a seven-day period fill.
#include "game/progression/TaskService.h"

#include <algorithm>
#include <any>
#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKMath.h"
#include "framework/core/QKNotification.h"
#include "framework/core/QKTimeUtils.h"
#include "framework/core/Saturating.h"
#include "game/data/ConstantDataKey.h"
#include "game/data/ConstantNotification.h"
#include "game/data/SavedRecordStore.h"
#include "game/data/tables/QKTaskInfo.h"
#include "game/progression/QKPlayerDataManager.h"
#include "game/progression/RedDotDao.h"
#include "game/progression/TaskServiceStore.h"

namespace qk::main {
namespace {

using Notice = Constant::Notification;

// States are compared by order as well as by equality: IsRunning takes everything up to
// StateRunning and TrackFirstRunning everything below StateClaimable, so their numeric order has
// to be kept.
constexpr int StateRunning = TaskData::StateRunning;
constexpr int StateClaimable = TaskData::StateClaimable;
constexpr int StateClaimed = TaskData::StateClaimed;
// The taskType whose unfinished progress ClearSingleRoundData sets back to 0.
constexpr int SingleBattleTask = 1;
constexpr int ChestFilling = SevenDayTaskData::ChestFilling;
constexpr int ChestReady = SevenDayTaskData::ChestReady;
constexpr int ChestOpened = SevenDayTaskData::ChestOpened;
constexpr int FoodEatenStatistic = 12;

bool IsRunning(const TaskData& task) { return task.taskState <= StateRunning; }

// Draws one row at R(1, n - 1) of pool, so that neither its first nor its last row is ever taken, and
// removes it; nothing when the pool has fewer than three rows.
std::optional<TaskData> DrawTask(std::vector<const QKTaskInfo*>& pool, int show) {
    const int n = static_cast<int>(pool.size());
    // With three rows only index 1 can come out; with fewer there is no row between the first and
    // the last.
    if (n < 3) return std::nullopt;
    const auto picked = pool.begin() + QKMath::RandomRange(1, n - 1);
    // Refers to the table's row, not to the pool's slot, so it stays valid after the erase below.
    const QKTaskInfo& row = **picked;
    pool.erase(picked);
    TaskData task;
    task.takeId = row.Id();
    task.eventId = row.EventId();
    task.taskTarget = row.Count();
    task.taskState = StateRunning;
    task.isShow = show;
    task.taskType = row.TaskClassify();
    return task;
}

}  // namespace

TaskService::~TaskService() {
    GameEntryBase::mApplicationPause.Unsubscribe(m_PauseToken);
    GameEntryBase::mApplicationQuit.Unsubscribe(m_QuitToken);
}

void TaskService::Init() {
    InitSevenDayTaskData();
    InitOnLineTaskData();
}

// A new board has both times at 0, so the check below starts a chest period and draws tasks at
// once. The badge is refreshed here as well, because the check returns early for a stored board
// that is still current.
void TaskService::InitSevenDayTaskData() {
    qk::main::SevenDayTaskData board;  // stays new (no tasks, times 0) unless the stored board reads
    SavedRecordStore::LoadRegistered(Constant::DataKey::SevendayTaskData, board);
    mSevenDayTaskData = std::move(board);
    CheckSevenDayRefresh();
    RefreshRedDot();
    SaveSevenDayTaskData();
}

// The two stamps work differently: boxRefreshTime is the moment the chest period ends,
// taskRefreshTime the moment of the last draw.
void TaskService::CheckSevenDayRefresh() {
    if (!mSevenDayTaskData) return;
    qk::main::SevenDayTaskData& board = *mSevenDayTaskData;
    bool changed = false;
    const std::int64_t now = QKTimeUtils::CurrentTimeMillis();
    if (now >= board.boxRefreshTime) {
        // The new period runs from now, not from the old end, so a player who returns three days
        // late still gets a full one. A chest that was ready but unopened starts over; openBoxNum
        // is kept.
        board.boxRefreshTime = now + mSevendayTime;
        board.boxState = ChestFilling;
        board.boxComplate = 0;
        board.boxTarget = qk::main::SevenDayTaskData::ChestTarget;
        changed = true;
    }
    // Called whether or not the chest was just restarted, since both can fall due in the same
    // visit.
    if (RefreshDailyTasksWhenDue()) changed = true;
    if (!changed) return;
    SaveSevenDayTaskData();
    RefreshRedDot();
}

// Leaves the chest period alone. It saves even when no draw was due, which also stores the
// progress that RefreshSevenDayTaskProgress only counts in memory.
void TaskService::CheckSevenDayTaskRefresh() {
    if (RefreshDailyTasksWhenDue()) RefreshRedDot();
    SaveSevenDayTaskData();
}

bool TaskService::RefreshDailyTasksWhenDue() {
    if (!mSevenDayTaskData) return false;
    qk::main::SevenDayTaskData& board = *mSevenDayTaskData;
    if (QKTimeUtils::IsToday(QKTimeUtils::GetDateTimeM(board.taskRefreshTime))) return false;
    // Stamped even when the draw comes up short, so a table with too few rows is not tried again
    // until another day. The old list is replaced whole, finished but unclaimed tasks included.
    board.taskRefreshTime = QKTimeUtils::CurrentTimeMillis();
    board.taskItemList = RefreshSevenDayTaskData(DailyTaskCount);
    return true;
}

// All draws share one pool, so no row comes up twice; the first task drawn is the tracked one.
// Three tasks need five rows: the draws then see 5, 4 and 3. With four rows the third draw finds
// only 2 and the list ends at two tasks.
std::vector<TaskData> TaskService::RefreshSevenDayTaskData(int count) const {
    std::vector<const QKTaskInfo*> pool = TaskInfos();
    std::vector<TaskData> tasks;
    for (int i = 0; i < count; ++i) {
        std::optional<TaskData> task = DrawTask(pool, i == 0 ? 1 : 0);
        if (!task) {
            engine::Log::Error("TaskService: the task table has too few rows with ActivityId 0 for " +
                               std::to_string(count) + " daily tasks; " + std::to_string(i) + " drawn.");
            break;
        }
        tasks.push_back(*task);
    }
    return tasks;
}

// Leaves out every task in origin, including the one being replaced, so the new task always
// differs. A board of three tasks therefore needs six table rows for a replacement.
std::optional<TaskData> TaskService::RefreshSevenDayTask(const std::vector<TaskData>& origin, int show) const {
    std::vector<const QKTaskInfo*> pool = TaskInfos();
    std::erase_if(pool, [&origin](const QKTaskInfo* row) {
        return std::any_of(origin.begin(), origin.end(), [row](const TaskData& task) { return task.takeId == row->Id(); });
    });
    return DrawTask(pool, show);
}

std::vector<const QKTaskInfo*> TaskService::TaskInfos() const {
    return TaskServiceStore::Rows<QKTaskInfo>("TaskInfos", "TaskInfo",
                                              [](const QKTaskInfo& row) { return row.ActivityId() == 0; });
}

const QKTaskInfo* TaskService::GetTaskInfo(int id) const {
    const appfw::DataTable<QKTaskInfo>* table = GameTables::Table<QKTaskInfo>();
    const QKTaskInfo* row = table ? table->GetDataRow(id) : nullptr;
    return row && row->ActivityId() == 0 ? row : nullptr;
}

void TaskService::RefreshTaskProgress(int eventId, int num) { RefreshSevenDayTaskProgress(eventId, num); }

// num is an increment, not a total, and goes to every running task of that event. Nothing is saved
// here.
void TaskService::RefreshSevenDayTaskProgress(int eventId, int num) {
    if (!mSevenDayTaskData) return;
    qk::main::SevenDayTaskData& board = *mSevenDayTaskData;
    for (TaskData& task : board.taskItemList) {
        if (task.eventId != eventId || !IsRunning(task)) continue;
        task.taskComplate = SaturatingAdd(task.taskComplate, num);
        if (task.taskComplate < task.taskTarget) continue;
        // Overshoot is cut off: a task at 8 of 10 that receives 5 reaches 13 and is stored as 10,
        // claimable.
        task.taskComplate = task.taskTarget;
        task.taskState = StateClaimable;
        RefreshRedDot();
        if (task.isShow == 1) {
            // The state is already claimable at this point, so the search for the next task to
            // track can not pick this one again.
            task.isShow = 0;
            TrackFirstRunning();
        }
        // The chest counts tasks when they finish, not when they are claimed. Once it is ready or
        // opened, further tasks add nothing until the next period.
        if (board.boxState <= ChestFilling) {
            board.boxComplate = SaturatingAdd(board.boxComplate, 1);
            if (board.boxComplate >= board.boxTarget) {
                board.boxState = ChestReady;
                RefreshRedDot();
            }
            PushSevenDayNotice(Notice::SevenDayBox, std::nullopt);
        }
    }
}

// Takes over the caller's running totals and zeroes them, so that the next call does not count
// them twice. The score's fraction is dropped (12.7 counts as 12), and the battle-seconds event
// advances by 1 per call, whatever time has passed.
void TaskService::RefreshScoreProgress(float& currentScore, int& foodNum) {
    RefreshSevenDayTaskProgress(EventScore, static_cast<int>(currentScore));
    RefreshSevenDayTaskProgress(EventFood, foodNum);
    RefreshSevenDayTaskProgress(EventBattleSeconds, 1);
    QKPlayerDataManager::Instance().AddValue(FoodEatenStatistic, foodNum);
    currentScore = 0.0f;
    foodNum = 0;
}

void TaskService::ClearSingleRoundData() {
    if (mSevenDayTaskData) {
        for (TaskData& task : mSevenDayTaskData->taskItemList) {
            if (task.taskType == SingleBattleTask && IsRunning(task)) task.taskComplate = 0;
        }
    }
    SaveSevenDayTaskData();
}

std::optional<TaskData> TaskService::GetSelectTask() const {
    if (!mSevenDayTaskData) return std::nullopt;
    const std::vector<TaskData>& tasks = mSevenDayTaskData->taskItemList;
    const auto tracked = std::find_if(tasks.begin(), tasks.end(), [](const TaskData& task) { return task.isShow == 1; });
    if (tracked == tasks.end()) return std::nullopt;
    return *tracked;
}

void TaskService::SetSelectTask() {
    if (GetSelectTask()) return;
    TrackFirstRunning();
}

// Does not clear an earlier mark, so callers first make sure that no task is tracked. With no
// running task left, nothing is tracked.
void TaskService::TrackFirstRunning() {
    if (!mSevenDayTaskData) return;
    std::vector<TaskData>& tasks = mSevenDayTaskData->taskItemList;
    const auto next = std::find_if(tasks.begin(), tasks.end(),
                                   [](const TaskData& task) { return task.isShow == 0 && task.taskState < StateClaimable; });
    if (next != tasks.end()) next->isShow = 1;
}

// Moves the mark to the task with that id; an id not on the board leaves no task tracked.
void TaskService::ChangeSelectTask(int id) {
    if (!mSevenDayTaskData) return;
    for (TaskData& task : mSevenDayTaskData->taskItemList) task.isShow = task.takeId == id ? 1 : 0;
    PushSevenDayNotice(Notice::SevenDayTask, id);
    SaveSevenDayTaskData();
}

// Only marks the task claimed and pays nothing itself. True is returned once per finished task, as
// a second call no longer finds it claimable.
bool TaskService::GetSevenDayTaskReward(int id) {
    if (!mSevenDayTaskData) return false;
    bool claimed = false;
    for (TaskData& task : mSevenDayTaskData->taskItemList) {
        if (task.takeId != id || task.taskState != StateClaimable) continue;
        task.taskState = StateClaimed;
        task.isShow = 0;
        claimed = true;
    }
    if (!claimed) return false;
    SetSelectTask();
    PushSevenDayNotice(Notice::SevenDayTask, std::nullopt);
    SaveSevenDayTaskData();
    RefreshRedDot();
    return true;
}

// Like the task claim, this only records the opening. The chest stays opened until
// CheckSevenDayRefresh starts a new period.
bool TaskService::GetSevenDayBoxReward() {
    if (!mSevenDayTaskData || mSevenDayTaskData->boxState != ChestReady) return false;
    mSevenDayTaskData->boxState = ChestOpened;
    mSevenDayTaskData->openBoxNum = SaturatingAdd(mSevenDayTaskData->openBoxNum, 1);
    PushSevenDayNotice(Notice::SevenDayBox, std::nullopt);
    SaveSevenDayTaskData();
    RefreshRedDot();
    return true;
}

void TaskService::ChangeTask(int id) {
    if (!mSevenDayTaskData) return;
    std::vector<TaskData>& tasks = mSevenDayTaskData->taskItemList;
    for (TaskData& task : tasks) {
        if (task.takeId != id) continue;
        // The replacement inherits the tracking mark, so changing the tracked task keeps one
        // tracked.
        std::optional<TaskData> drawn = RefreshSevenDayTask(tasks, task.isShow);
        if (!drawn) {
            engine::Log::Error("TaskService.ChangeTask: no task row left to replace task " + std::to_string(id) +
                               "; the task is kept.");
            continue;
        }
        task = *drawn;
    }
    // Carries the id of the task that was replaced, not that of the new one.
    PushSevenDayNotice(Notice::SevenDayTask, id);
    SaveSevenDayTaskData();
}

void TaskService::RefreshRedDot() {
    bool lit = false;
    if (mSevenDayTaskData) {
        const std::vector<TaskData>& tasks = mSevenDayTaskData->taskItemList;
        lit = mSevenDayTaskData->boxState == ChestReady ||
              std::any_of(tasks.begin(), tasks.end(), [](const TaskData& task) { return task.taskState == StateClaimable; });
    }
    RedDotDao::Instance().RefreshTaskRedNum(lit ? 1 : 0);
}

void TaskService::SaveSevenDayTaskData() {
    // Before the board is loaded there is nothing to write, so an early call can not overwrite the
    // stored one.
    if (mSevenDayTaskData) SavedRecordStore::SaveRegistered(Constant::DataKey::SevendayTaskData, *mSevenDayTaskData);
}

void TaskService::PushSevenDayNotice(std::string_view key, std::optional<int> id) {
    // Without an id the payload is an empty any, so receivers have to check for a value before
    // casting.
    QKNotification::Push(this, Notice::EventId_SevenDayTaskId, key, id ? std::any(*id) : std::any());
}

}  // namespace qk::main
