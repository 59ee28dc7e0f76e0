// The task board's second service singleton beside TaskService: it holds no state and offers no
// operation of its own; the task rules all live in TaskService.
#pragma once

#include "framework/core/QKInstance.h"

namespace qk::main {

// Main thread only; reached through Instance like every service.
class TaskManager : public QKInstance<TaskManager> {
    friend class QKInstance<TaskManager>;
    TaskManager() = default;
};

}  // namespace qk::main
