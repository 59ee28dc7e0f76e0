// Battle timers on the game entry's scheduler, under the battle's owner.
#include "game/battle/BattleTimers.h"

#include <algorithm>

#include "framework/core/QKDebug.h"
#include "framework/core/GameEntryBase.h"
#include "game/battle/PropIds.h"

namespace qk::main {
namespace {

// Logs the refused operation by name and returns null, so a caller has to test the result before
// using it.
timer::TimerScheduler* SchedulerFor(const char* operation) {
    if (!GameEntryBase::Timer) QKDebug::Error(std::string("BattleTimers::") + operation + ": no timer scheduler is registered.");
    return GameEntryBase::Timer;
}

}  // namespace

timer::TimerOwner BattleTimers::Owner() {
    // Created on the first call and kept until the process ends. Once, Repeat and CancelAll must
    // all use this one token, otherwise the teardown would miss timers.
    static const timer::TimerOwnerToken battle;
    return battle;
}

timer::TimerHandle BattleTimers::Once(float delaySeconds, std::function<void()> onComplete, timer::TimerClock clock) {
    timer::TimerScheduler* scheduler = SchedulerFor("Once");
    // Without a scheduler the callback is dropped and never runs; the caller gets a default
    // handle.
    return scheduler ? scheduler->Once(delaySeconds, std::move(onComplete), clock, Owner()) : timer::TimerHandle{};
}

timer::TimerHandle BattleTimers::Repeat(float intervalSeconds, int repeatCount, std::function<void()> onEach,
                                        timer::TimerClock clock) {
    timer::TimerScheduler* scheduler = SchedulerFor("Repeat");
    return scheduler ? scheduler->Repeat(intervalSeconds, repeatCount, std::move(onEach), clock, Owner())
                     : timer::TimerHandle{};
}

void BattleTimers::Reserve(int snakes) {
    // Ids 1 to Coin make Coin timers, and the one added is the rebirth delay.
    constexpr int kPerSnake = PropIds::Coin + 1;  // every power-up at once (ids 1 to Coin), and a rebirth delay
    constexpr int kBattleOwn = 16;                  // offers, hand-offs, countdowns
    // Running timers are counted in so that they do not use up the battle's room. With 3 running
    // and 9 snakes the request is 3 + 9 * kPerSnake + 16; a negative snake count adds nothing.
    if (timer::TimerScheduler* scheduler = SchedulerFor("Reserve"))
        scheduler->Reserve(scheduler->RunningCount() + std::max(snakes, 0) * kPerSnake + kBattleOwn);
}

bool BattleTimers::Cancel(timer::TimerHandle handle) { return GameEntryBase::Timer && GameEntryBase::Timer->Cancel(handle); }

// A missing scheduler gives 0 without an error, unlike the starting calls, since there is then
// nothing to cancel.
int BattleTimers::CancelAll() { return GameEntryBase::Timer ? GameEntryBase::Timer->CancelOwner(Owner()) : 0; }

}  // namespace qk::main
