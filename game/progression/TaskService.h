// The seven-day task board ("SevendayTaskData"), the daily online-time task ("OnLineTaskData") and the
// score unlock of a skin ("UnlockSkinData").
#pragma once

#include "framework/core/Singleton.h"

namespace qk::main {

// Main thread only.
class TaskService : public Singleton<TaskService> {
public:
    // Loads or makes both task records, runs the daily check, saves.
    void Init() {}
    // One second of online time for the daily online-time task; saves.
    void AddOnLineTime() {}
    // Adds num to the seven-day tasks listening to that event id.
    void RefreshTaskProgress(int eventId, int num) {}
    // Loads or makes the score-unlock record, saves.
    void InitUnlockSkinData() {}
};

}  // namespace qk::main
