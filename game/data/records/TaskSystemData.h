// The task systems' records: the claim state of every task of one system (the challenges save theirs
// under "ChallengeSystem") and the challenges already reported finished ("ChallengeTaskStatusData").
#pragma once

#include <vector>

#include "game/data/records/SavedRecord.h"

namespace qk::main {

// One task's claim state.
struct QKTaskItemData {
    static constexpr int Unclaimed = 0;
    static constexpr int Claimed = 1;

    int TaskId = 0;         // task-system table row
    int TaskType = 0;       // the row's TaskType: the chain the task belongs to
    int ReceiveStatus = 0;  // Unclaimed or Claimed

    bool IsClaimed() const { return ReceiveStatus == Claimed; }

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("TaskId", r.TaskId);
        member("TaskType", r.TaskType);
        member("ReceiveStatus", r.ReceiveStatus);
    }
    // Ids and chains that no row can have become 0 (no row); a status other than the two reads as
    // unclaimed, as the game has always taken it.
    template <class Self, class Range>
    static void Ranges(Self& r, Range&& range) {
        range("TaskId", r.TaskId, 0, MaxTableRowId, 0);
        range("TaskType", r.TaskType, 0, MaxTableRowId, 0);
        range("ReceiveStatus", r.ReceiveStatus, Unclaimed, Claimed, Unclaimed);
    }
};

// One system: an item per table row of the system, in the order the items were added (new rows join
// at the end). Items are never removed.
struct QKTaskSystemData {
    std::vector<QKTaskItemData> taskItemDatas;

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("taskItemDatas", r.taskItemDatas);
    }
    template <class Self, class Range>
    static void Ranges(Self& r, Range&& range) {
        range("taskItemDatas", r.taskItemDatas);
    }
};

// Challenge task ids whose completion has been reported to analytics, each reported once.
struct ChallengeTaskStatusData {
    std::vector<int> TaskIdList;

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("TaskIdList", r.TaskIdList);
    }
    template <class Self, class Range>
    static void Ranges(Self& r, Range&& range) {
        range("TaskIdList", r.TaskIdList, 0, MaxTableRowId, 0);
    }
};

}  // namespace qk::main
