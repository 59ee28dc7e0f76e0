// The battle's own group on the game's timer scheduler: every delayed or repeating callback of a
// battle (score tick, power-up ends, reborn delays, offer countdowns) is started under one owner key,
// so that the battle's teardown cancels exactly these and leaves the home screen's timers running.
#pragma once

#include <functional>

#include "runtime/timer/TimerScheduler.h"

namespace qk::main {

// Main thread only. The scheduler is the registry's (GameEntryBase::Timer); without one every start is
// refused with an error in the log and an invalid handle.
class BattleTimers {
public:
    static constexpr timer::TimerOwner Owner = 0x4241'5454'4C45ull;  // "BATTLE"

    static timer::TimerHandle Once(float delaySeconds, std::function<void()> onComplete,
                                   timer::TimerClock clock = timer::TimerClock::Game);
    static timer::TimerHandle Repeat(float intervalSeconds, int repeatCount, std::function<void()> onEach,
                                     timer::TimerClock clock = timer::TimerClock::Game);
    static bool Cancel(timer::TimerHandle handle);
    // Cancels every timer of the battle group; returns how many.
    static int CancelAll();
};

}  // namespace qk::main
