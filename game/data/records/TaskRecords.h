// The task service's records: the seven-day task board with its chest ("SevendayTaskData"), the day's
// online-time reward chain ("OnLineTaskData") and the skin a score total unlocks ("UnlockSkinData").
#pragma once

#include <climits>
#include <cstdint>
#include <vector>

#include "game/data/records/SavedRecord.h"

namespace qk::main {

// One seven-day task.
struct TaskData {
    static constexpr int StateRunning = 1;
    static constexpr int StateClaimable = 2;
    static constexpr int StateClaimed = 3;

    int takeId = 0;        // task table row
    int eventId = 0;       // the kind of progress that counts (1001 kill, 1002 score, ...)
    int taskComplate = 0;  // progress, never above taskTarget
    int taskTarget = 0;    // the row's Count
    int taskState = 0;     // 1 in progress, 2 done and claimable, 3 claimed
    int isShow = 0;        // 1 for the one task shown as selected
    int taskType = 0;      // the row's TaskClassify
    int targeLockNum = 0;
    int currUnlockNum = 0;
    int goldNum = 0;

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("takeId", r.takeId);
        member("eventId", r.eventId);
        member("taskComplate", r.taskComplate);
        member("taskTarget", r.taskTarget);
        member("taskState", r.taskState);
        member("isShow", r.isShow);
        member("taskType", r.taskType);
        member("targeLockNum", r.targeLockNum);
        member("currUnlockNum", r.currUnlockNum);
        member("goldNum", r.goldNum);
    }
    template <class Self, class Range>
    static void Ranges(Self& r, Range&& range) {
        range("taskComplate", r.taskComplate, 0, INT_MAX);
        range("taskTarget", r.taskTarget, 0, INT_MAX);
        range("taskState", r.taskState, 1, 3);
        range("isShow", r.isShow, 0, 1, 0);
    }
};

// Times are milliseconds of the game clock. A new board holds no tasks and zero times, so the first
// daily check starts the chest week and draws the day's tasks at once.
struct SevenDayTaskData {
    static constexpr std::int64_t ChestWeekMillis = 604'800'000;
    static constexpr int ChestTarget = 5;
    static constexpr int ChestFilling = 0;
    static constexpr int ChestReady = 1;
    static constexpr int ChestOpened = 2;

    std::int64_t boxRefreshTime = 0;  // end of the current chest week
    std::vector<TaskData> taskItemList;  // the day's three tasks
    int boxComplate = 0;  // tasks completed toward the chest while boxState is 0
    int boxTarget = 0;    // tasks needed for the chest
    int boxState = 0;     // 0 filling, 1 ready to open, 2 opened
    int openBoxNum = 0;   // chests opened so far
    std::int64_t taskRefreshTime = 0;  // last daily task refresh

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("boxRefreshTime", r.boxRefreshTime);
        member("taskItemList", r.taskItemList);
        member("boxComplate", r.boxComplate);
        member("boxTarget", r.boxTarget);
        member("boxState", r.boxState);
        member("openBoxNum", r.openBoxNum);
        member("taskRefreshTime", r.taskRefreshTime);
    }
    template <class Self, class Range>
    static void Ranges(Self& r, Range&& range) {
        range("taskItemList", r.taskItemList);
        range("boxComplate", r.boxComplate, 0, INT_MAX);
        range("boxState", r.boxState, 0, 2);
        range("openBoxNum", r.openBoxNum, 0, INT_MAX);
    }
};

// The day's online-time reward chain (rows of the online-reward table).
struct OnLineTaskData {
    std::int64_t everyDayLoginTime = 0;  // the day's first start (ms)
    std::int64_t onLineTime = 0;         // seconds online toward the current reward
    int taskId = 0;                      // current reward row
    std::int64_t targetTime = 0;         // seconds needed: the row's OnLineTime
    int taskState = 0;                   // 0 counting, 1 ready, 2 claimed

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("everyDayLoginTime", r.everyDayLoginTime);
        member("onLineTime", r.onLineTime);
        member("taskId", r.taskId);
        member("targetTime", r.targetTime);
        member("taskState", r.taskState);
    }
    template <class Self, class Range>
    static void Ranges(Self& r, Range&& range) {
        range("onLineTime", r.onLineTime, 0, INT64_MAX);
        range("taskState", r.taskState, 0, 2);
    }
};

// The offer exists while SkinId > 0 and the player level is at least 2.
struct UnlockSkinData {
    int SkinId = 0;       // the skin on offer
    int TargetScore = 0;  // score needed (parameter row 1004)
    int CurrScore = 0;    // total before the last battle: where the unlock display starts
    int NextScore = 0;    // total including the last battle

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("SkinId", r.SkinId);
        member("TargetScore", r.TargetScore);
        member("CurrScore", r.CurrScore);
        member("NextScore", r.NextScore);
    }
    template <class Self, class Range>
    static void Ranges(Self& r, Range&& range) {
        range("CurrScore", r.CurrScore, 0, INT_MAX);
        range("NextScore", r.NextScore, 0, INT_MAX);
    }
};

}  // namespace qk::main
