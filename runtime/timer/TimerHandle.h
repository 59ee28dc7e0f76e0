// A checked handle to one timer of the scheduler: slot index plus generation, so that a handle kept
// after its timer ended (or was cancelled) is recognised as stale instead of reaching another timer.
#pragma once

#include <cstdint>

namespace timer {

struct TimerHandle {
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0;  // 0 is "none"

    // True for a handle that was ever given out; whether its timer still runs is
    // TimerScheduler::IsRunning.
    bool IsValid() const { return Generation != 0; }
    friend bool operator==(const TimerHandle&, const TimerHandle&) = default;
};

}  // namespace timer
