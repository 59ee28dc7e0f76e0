// Progress events that nothing fires or hears: a ranking entry's score change and a task's progress.
#pragma once

#include "game/data/events/GameEvent.h"
#include "game/data/events/GameEventIds.h"

namespace qk::main {

class RankItemScoreChangeEventArgs final
    : public GameEvent<RankItemScoreChangeEventArgs, GameEventId::RankItemScoreChange> {
public:
    int EntityID = 0;

    static RankItemScoreChangeEventArgs* Create(int entityID) {
        RankItemScoreChangeEventArgs* e = Acquire();
        e->RestStatus(entityID);
        return e;
    }
    void RestStatus(int entityID) { EntityID = entityID; }
    void Clear() override { EntityID = 0; }
};

// The kinds of task progress; the same numbers are the seven-day tasks' event ids.
enum class TaskType : int {
    Kill = 1001,
    Score = 1002,
    Gold = 1003,
    Food = 1004,
    Rank = 1005,
    Alive = 1006,
    PlayGameTimes = 1007,
};

class TaskEventArgs final : public GameEvent<TaskEventArgs, GameEventId::Task> {
public:
    qk::main::TaskType TaskType = qk::main::TaskType::Kill;
    int Count = 0;

    static TaskEventArgs* Create(qk::main::TaskType taskType, int count) {
        TaskEventArgs* e = Acquire();
        e->RestStatus(taskType, count);
        return e;
    }
    void RestStatus(qk::main::TaskType taskType, int count) {
        TaskType = taskType;
        Count = count;
    }
    void Clear() override { RestStatus(qk::main::TaskType::Kill, 0); }
};

}  // namespace qk::main
