// The seven-day task board ("SevendayTaskData"), the daily online-time task ("OnLineTaskData") and the
// score unlock of a skin ("UnlockSkinData").
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/core/Singleton.h"
#include "game/data/records/TaskRecords.h"
#include "runtime/engine/core/Signal.h"

namespace qk::main {

class QKTaskInfo;
class QKOnLineTakInfo;

// Main thread only. The records live under their keys in the registered settings component; the rows
// come from the registered data-table component and are looked up again on every use, so a reloaded
// table never leaves the service holding rows that are gone. Days are calendar days in UTC+8 of the
// game clock (QKTimeUtils); stamps are its milliseconds. Notices 6005 are queued.
class TaskService : public Singleton<TaskService> {
public:
    ~TaskService();

    // Task event ids: the first argument of RefreshTaskProgress and the task rows' EventId.
    static constexpr int EventKill = 1001;
    static constexpr int EventScore = 1002;
    static constexpr int EventCoin = 1003;
    static constexpr int EventFood = 1004;
    static constexpr int EventBattleSeconds = 1006;
    static constexpr int EventBattleFinished = 1007;
    // Tasks drawn each day.
    static constexpr int DailyTaskCount = 3;

    // Length of a chest period in milliseconds.
    std::int64_t mSevendayTime = qk::main::SevenDayTaskData::ChestWeekMillis;

    // Loads or makes both task records, runs the daily check, saves.
    void Init();

    // ---- The daily task board ----
    // Starts a new chest period and/or draws today's tasks when due; saves only when anything changed.
    // Badge 1005 follows a change: the dropped tasks or the reset chest may have been what lit it.
    void CheckSevenDayRefresh();
    // Draws today's tasks when due (badge 1005 following), then saves in every case.
    void CheckSevenDayTaskRefresh();
    // Adds num to the running tasks of that event id, capped at their targets; a task reaching its target
    // becomes claimable, passes the tracking on and counts toward the chest. Not saved here: the next
    // board save writes it.
    void RefreshTaskProgress(int eventId, int num);
    // The battle's report, about once a second while the player's snake can move: the score and food the
    // snake gained since the previous report (its accumulators, zeroed here; the score truncated toward
    // zero) and one battle second. Also books the food in the statistics store.
    void RefreshScoreProgress(float& currentScore, int& foodNum);
    // Zeroes the progress of every running single-battle task, then saves.
    void ClearSingleRoundData();
    // A copy of the tracked task; nothing when none is tracked or the board is missing.
    std::optional<TaskData> GetSelectTask() const;
    // When no task is tracked, tracks the first one not yet finished.
    void SetSelectTask();
    // Tracks the tasks of that row id and no other, announces it, saves.
    void ChangeSelectTask(int id);
    // The drawable row (ActivityId 0) with that id; null when there is none.
    const QKTaskInfo* GetTaskInfo(int id) const;
    // Claims the finished task of that row id: it becomes claimed and untracked, tracking moves on, saves,
    // refreshes the badge. False, and nothing changes, unless such a task is claimable, so that a second
    // press cannot pay twice. The caller grants the reward only on true.
    bool GetSevenDayTaskReward(int id);
    // Opens the ready chest: opened, one more chest counted, saves, refreshes the badge. False, and nothing
    // changes, unless the chest is ready. The caller chooses and grants the chest's reward only on true.
    bool GetSevenDayBoxReward();
    // Replaces the tasks of that row id by a new draw that keeps their tracking, announces it, saves. A
    // task is kept when the table has no row left to draw (logged).
    void ChangeTask(int id);
    // Badge 1005: lit while a task is claimable or the chest is ready.
    void RefreshRedDot();
    void SaveSevenDayTaskData();
    // The board; null before Init. Re-read after every notice: the list is replaced on a new day.
    const qk::main::SevenDayTaskData* SevenDayTaskData() const { return mSevenDayTaskData ? &*mSevenDayTaskData : nullptr; }
    // The drawable task rows (ActivityId 0), in table order.
    std::vector<const QKTaskInfo*> TaskInfos() const;

    // ---- The online-time reward ----
    // One second of online time; the step becomes claimable once its time is exceeded. A second that
    // changes nothing else is saved with the next save of the chain, when the game goes to the
    // background or quits (so a steady frame writes nothing); a step that becomes claimable saves at
    // once. Nothing before Init.
    void AddOnLineTime();
    // The online-time row with that id; null when there is none.
    const QKOnLineTakInfo* GetOnLineTaskInfo(int id) const;
    // Claims the claimable step and moves to the row of the next id, or ends the day's chain when there is
    // none; saves and refreshes the badge. False, and nothing changes, unless the step is claimable. The
    // caller grants the step's reward.
    bool GetOnLineTaskReward();
    // Badge 1006: lit while the step is claimable.
    void RefreshOnLineRedDot();
    void SaveOnLineTaskData();
    // Saves the chain when seconds were counted since its last save.
    void SaveUnsavedOnLineTime();
    // The chain; null before Init.
    const qk::main::OnLineTaskData* OnLineTaskData() const { return mOnLineTaskData ? &*mOnLineTaskData : nullptr; }
    // Every online-time row, in table order.
    std::vector<const QKOnLineTakInfo*> OnLineTakeInfos() const;

    // ---- The score-unlock skin ----
    // Loads or makes the score-unlock record, saves. A new record needs parameter row 1004's integer value
    // as its target; without it no record is made (logged) and the score unlock stays off.
    void InitUnlockSkinData();
    // The record, loaded or made on first read; null when it cannot be made.
    qk::main::UnlockSkinData* UnlockSkinData();
    // A skin is on offer and the player is at least level 2.
    bool HasUnlockSkin();
    // Adds a finished battle's score to the total not yet shown; saves.
    void RefreshUnlockSkinData(int score);
    // The shown total catches up with the real one; saves when it moved.
    void ResetScore();
    // Once the offered skin is owned, offers the skin service's next one (none left: 0); saves.
    void CheckSkinState();
    // Grants the offered skin, worn at once; both totals back to 0; saves; then CheckSkinState. False, and
    // nothing changes, unless a skin is on offer and its target score is reached, so that a second call
    // cannot grant the next skin for nothing. The pop-up offers the skin only once the target is reached.
    bool BuyUnlockSkin();
    // A reached target that was not taken is lost: both totals back to 0; saves in every case.
    void ClearData();
    void SaveUnlockSkinData();

private:
    // A new empty board (all times 0), or the stored one.
    void InitSevenDayTaskData();
    void InitOnLineTaskData();
    // Restarts the chain unless it belongs to today.
    void CheckNewDay();
    // Points the chain at the first online-time row, counting from now.
    void RestartOnLineChain();
    // True when today's tasks were drawn now.
    bool RefreshDailyTasksWhenDue();
    void RefreshSevenDayTaskProgress(int eventId, int num);
    // Tracks the first task that is untracked and not finished; nothing when none is.
    void TrackFirstRunning();
    // count tasks drawn from the table (fewer, logged, when the table is too small).
    std::vector<TaskData> RefreshSevenDayTaskData(int count) const;
    // One task drawn from the rows no task of origin has; nothing when none can be drawn.
    std::optional<TaskData> RefreshSevenDayTask(const std::vector<TaskData>& origin, int show) const;
    void PushSevenDayNotice(std::string_view key, std::optional<int> id);

    std::optional<qk::main::SevenDayTaskData> mSevenDayTaskData;
    std::optional<qk::main::OnLineTaskData> mOnLineTaskData;
    bool m_OnLineTimeUnsaved = false;  // seconds counted since the chain's last save
    engine::SubscriptionToken m_PauseToken = 0;
    engine::SubscriptionToken m_QuitToken = 0;
    std::optional<qk::main::UnlockSkinData> mUnlockSkinData;
};

}  // namespace qk::main
