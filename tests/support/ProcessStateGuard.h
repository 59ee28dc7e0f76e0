// The test helper that resets the process-wide state (GameEntryBase::ResetProcessState) when it goes,
// for tests that register components of their own.
#pragma once

#include "framework/core/GameEntryBase.h"

namespace support {

// Declare it after the components the test registers: it goes first, while they are still alive,
// also when an assertion ends the test early.
class ProcessStateGuard {
public:
    ProcessStateGuard() = default;
    ~ProcessStateGuard() { qk::GameEntryBase::ResetProcessState(); }
    ProcessStateGuard(const ProcessStateGuard&) = delete;
    ProcessStateGuard& operator=(const ProcessStateGuard&) = delete;
};

}  // namespace support
