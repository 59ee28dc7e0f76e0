// The timer scheduler: delayed and repeating callbacks on game time (stops while the time scale is 0)
// or real time, tied to an owner they die with, with cancel of one, of an owner's timers or of all,
// complete-now and progress callbacks.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/timer/TimerHandle.h"
#include "runtime/timer/TimerOwner.h"

namespace timer {

enum class TimerClock : std::uint8_t {
    Game,  // scaled time: the game delta of Tick, 0 while the game is paused
    Real,  // unscaled time: countdowns shown to the player
};

inline constexpr int RepeatForever = -1;

struct TimerDesc {
    float Duration = 0.0f;  // seconds on Clock until OnComplete, and between repeats
    int RepeatCount = 1;    // times OnComplete runs (at least 1), or RepeatForever until cancelled
    TimerClock Clock = TimerClock::Game;
    TimerOwner Owner{};  // the timer dies with it; a callback that reaches into an object needs one
    std::function<void()> OnComplete{};
    // Each Tick in which Clock advanced, before any completion of that Tick: seconds elapsed in the
    // current period, at most Duration.
    std::function<void(float elapsedSeconds)> OnUpdate{};
};

// Main thread only.
//
// When changes take effect: a timer started during a Tick (from a callback) is first considered by the
// next Tick, measured from the time of the Tick it was started in; a timer cancelled at any moment never
// calls back again, even later in the same Tick.
//
// Order within a Tick: progress callbacks in start order; then game-time completions, then real-time
// ones, each by due time and, for equal due times, start order. A repeating timer with a positive
// Duration fires once for every period that has passed, so a long Tick may fire it several times; one
// with Duration 0 fires once per Tick.
//
// Costs: starting and firing are O(log n) (a binary heap per clock), cancelling O(1) (the heap entry is
// skipped when it surfaces), CancelOwner and CancelAll O(timers ever running at once); a Tick in which
// nothing is due is O(timers with OnUpdate). Once the arrays have grown to the peak number of timers,
// nothing allocates (callbacks that fit std::function's small buffer).
//
// Owners: a timer whose owner has been freed never calls back again; it reads as not running, and its
// slot is given back when it comes due (or by CancelOwner). RunningCount counts such a timer until then.
class TimerScheduler {
public:
    TimerScheduler() = default;
    TimerScheduler(const TimerScheduler&) = delete;
    TimerScheduler& operator=(const TimerScheduler&) = delete;

    // A RepeatCount of 0 or below (other than RepeatForever) is refused with an invalid handle.
    TimerHandle Start(TimerDesc desc);
    TimerHandle Once(float delaySeconds, std::function<void()> onComplete, TimerClock clock = TimerClock::Game,
                     TimerOwner owner = {});
    TimerHandle Repeat(float intervalSeconds, int repeatCount, std::function<void()> onEach,
                       TimerClock clock = TimerClock::Game, TimerOwner owner = {});

    // False when the handle's timer is not running (finished, cancelled, its owner gone, or none).
    bool Cancel(TimerHandle handle);
    // Cancels every timer of the owner (nothing for none); returns how many.
    int CancelOwner(TimerOwner owner);
    void CancelAll();
    // Ends the timer now and runs its OnComplete once (a repeating timer does not repeat any more).
    // Inside that call the timer is already over. False when it is not running.
    bool Complete(TimerHandle handle);

    bool IsRunning(TimerHandle handle) const;
    // Seconds until the next completion; 0 for a timer that is not running.
    float Remaining(TimerHandle handle) const;
    // Seconds elapsed in the current period; 0 for a timer that is not running.
    float Elapsed(TimerHandle handle) const;
    // The timer's Duration; 0 for a timer that is not running.
    float Duration(TimerHandle handle) const;
    int RunningCount() const { return m_RunningCount; }

    // Advances both clocks (negative deltas count as 0) and runs what is due.
    void Tick(float gameDeltaSeconds, float realDeltaSeconds);

    // Grows the arrays for this many timers ahead of time.
    void Reserve(int timers);

private:
    struct Slot {
        std::uint32_t Generation = 1;
        bool Running = false;
        bool Scheduled = false;  // has its entry in a heap (false while waiting for the end of a Tick)
        TimerClock Clock = TimerClock::Game;
        int RepeatsLeft = 0;     // RepeatForever, or completions still to come
        float Duration = 0.0f;
        double DueTime = 0.0;    // on its clock
        std::uint64_t Sequence = 0;  // start order, ties between equal due times
        TimerOwner Owner;
        std::function<void()> OnComplete;
        std::function<void(float)> OnUpdate;
        std::uint32_t NextFree = 0;
    };
    struct HeapEntry {
        double DueTime;
        std::uint64_t Sequence;
        std::uint32_t Index;
        std::uint32_t Generation;
    };

    // The handle's slot while its timer runs, its owner's life aside.
    Slot* FindSlot(TimerHandle handle);
    // The same, and only while its owner lives.
    Slot* Find(TimerHandle handle);
    const Slot* Find(TimerHandle handle) const;
    double Now(TimerClock clock) const { return clock == TimerClock::Game ? m_GameTime : m_RealTime; }
    std::vector<HeapEntry>& HeapOf(TimerClock clock) { return clock == TimerClock::Game ? m_GameHeap : m_RealHeap; }
    void Schedule(std::uint32_t index);
    void Free(std::uint32_t index);
    void RunUpdates(bool gameAdvanced, bool realAdvanced);
    void RunDue(TimerClock clock);
    void Fire(std::uint32_t index);
    void Compact(std::vector<HeapEntry>& heap);

    std::vector<Slot> m_Slots;  // index 0 unused, so that a zero handle never matches
    std::uint32_t m_FreeHead = 0;
    std::vector<HeapEntry> m_GameHeap;
    std::vector<HeapEntry> m_RealHeap;
    std::vector<TimerHandle> m_Updating;  // timers with OnUpdate, in start order (stale ones skipped)
    std::vector<TimerHandle> m_Waiting;  // started during a Tick (or zero-period repeats), scheduled at its end
    double m_GameTime = 0.0;
    double m_RealTime = 0.0;
    std::uint64_t m_NextSequence = 0;
    int m_RunningCount = 0;
    bool m_Ticking = false;
};

}  // namespace timer
