// The battle's own group on the game's timer scheduler: delayed or repeating callbacks of a battle
// (power-up ends, reborn delays, offer countdowns) are started under one owner, the battle's, so that
// the battle's teardown cancels exactly these and leaves the home screen's timers running.
#pragma once

#include <functional>

#include "runtime/timer/TimerScheduler.h"

namespace qk::main {

// Main thread only. The scheduler is the registry's (GameEntryBase::Timer); without one every start is
// refused with an error in the log and an invalid handle. The battle's owner lives for the process, so
// a callback that reaches into a component holds an engine::Ref to it, or is started on the scheduler
// with the component as its owner and cancelled by the component's own teardown (the score tick).
class BattleTimers {
public:
    static timer::TimerOwner Owner();

    static timer::TimerHandle Once(float delaySeconds, std::function<void()> onComplete,
                                   timer::TimerClock clock = timer::TimerClock::Game);
    static timer::TimerHandle Repeat(float intervalSeconds, int repeatCount, std::function<void()> onEach,
                                     timer::TimerClock clock = timer::TimerClock::Game);
    static bool Cancel(timer::TimerHandle handle);
    // Room on the scheduler, beside the timers running now, for a battle of that many snakes: each
    // snake's power-ups and rebirth delay at once and the battle's own few, so that no timer started
    // in play grows the scheduler's arrays.
    static void Reserve(int snakes);
    // Cancels every timer of the battle group; returns how many.
    static int CancelAll();
};

}  // namespace qk::main
