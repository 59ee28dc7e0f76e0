// Timer scheduler: slots with generations behind the handles, one min-heap of due times per clock with
// lazy deletion (cancelled entries are skipped when they surface, and swept when they pile up), owners
// looked up before every callback, and callbacks moved out of their slot while they run, so they may
// start, cancel or complete any timer.
#include "runtime/timer/TimerScheduler.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "runtime/engine/core/Log.h"

namespace timer {
namespace {

// Float durations and float frame steps are summed in double; a timer due within a microsecond of the
// clock counts as due, so that 60 steps of 1/60 s complete a 1 s timer on the 60th step.
constexpr double kDueTolerance = 1e-6;

// A heap this small is never swept of its cancelled entries.
constexpr std::size_t kSweepFloor = 64;

// Heap order: the earliest due time on top, equal due times in start order.
constexpr auto kLater = [](const auto& a, const auto& b) {
    return a.DueTime > b.DueTime || (a.DueTime == b.DueTime && a.Sequence > b.Sequence);
};

float NonNegative(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }

}  // namespace

TimerHandle TimerScheduler::Start(TimerDesc desc) {
    if (desc.RepeatCount < 1 && desc.RepeatCount != RepeatForever) {
        engine::Log::Error("Timer scheduler: a timer with repeat count " + std::to_string(desc.RepeatCount) + " is not started.");
        return {};
    }
    if (m_Slots.empty()) m_Slots.emplace_back();  // index 0 stays unused
    std::uint32_t index = m_FreeHead;
    if (index != 0) {
        m_FreeHead = m_Slots[index].NextFree;
    } else {
        index = static_cast<std::uint32_t>(m_Slots.size());
        m_Slots.emplace_back();
    }
    Slot& slot = m_Slots[index];
    slot.Running = true;
    slot.Scheduled = false;
    slot.Clock = desc.Clock;
    slot.RepeatsLeft = desc.RepeatCount;
    slot.Duration = NonNegative(desc.Duration);
    slot.DueTime = Now(desc.Clock) + slot.Duration;
    slot.Sequence = m_NextSequence++;
    slot.Owner = desc.Owner;
    slot.OnComplete = std::move(desc.OnComplete);
    slot.OnUpdate = std::move(desc.OnUpdate);
    ++m_RunningCount;

    const TimerHandle handle{index, slot.Generation};
    if (slot.OnUpdate) m_Updating.push_back(handle);
    if (m_Ticking) {
        m_Waiting.push_back(handle);
    } else {
        Schedule(index);
    }
    return handle;
}

TimerHandle TimerScheduler::Once(float delaySeconds, std::function<void()> onComplete, TimerClock clock, TimerOwner owner) {
    return Start({.Duration = delaySeconds, .Clock = clock, .Owner = owner, .OnComplete = std::move(onComplete)});
}

TimerHandle TimerScheduler::Repeat(float intervalSeconds, int repeatCount, std::function<void()> onEach, TimerClock clock,
                                   TimerOwner owner) {
    return Start({.Duration = intervalSeconds, .RepeatCount = repeatCount, .Clock = clock, .Owner = owner,
                  .OnComplete = std::move(onEach)});
}

TimerScheduler::Slot* TimerScheduler::FindSlot(TimerHandle handle) {
    if (handle.Index == 0 || handle.Index >= m_Slots.size()) return nullptr;
    Slot& slot = m_Slots[handle.Index];
    return slot.Running && slot.Generation == handle.Generation ? &slot : nullptr;
}

TimerScheduler::Slot* TimerScheduler::Find(TimerHandle handle) {
    Slot* slot = FindSlot(handle);
    return slot && slot->Owner.IsAlive() ? slot : nullptr;
}

const TimerScheduler::Slot* TimerScheduler::Find(TimerHandle handle) const {
    return const_cast<TimerScheduler*>(this)->Find(handle);
}

bool TimerScheduler::IsRunning(TimerHandle handle) const { return Find(handle) != nullptr; }

float TimerScheduler::Remaining(TimerHandle handle) const {
    const Slot* slot = Find(handle);
    return slot ? static_cast<float>(std::max(0.0, slot->DueTime - Now(slot->Clock))) : 0.0f;
}

float TimerScheduler::Elapsed(TimerHandle handle) const {
    const Slot* slot = Find(handle);
    return slot ? std::max(0.0f, slot->Duration - Remaining(handle)) : 0.0f;
}

float TimerScheduler::Duration(TimerHandle handle) const {
    const Slot* slot = Find(handle);
    return slot ? slot->Duration : 0.0f;
}

void TimerScheduler::Schedule(std::uint32_t index) {
    Slot& slot = m_Slots[index];
    slot.Scheduled = true;
    auto& heap = HeapOf(slot.Clock);
    heap.push_back({slot.DueTime, slot.Sequence, index, slot.Generation});
    std::push_heap(heap.begin(), heap.end(), kLater);
}

void TimerScheduler::Free(std::uint32_t index) {
    Slot& slot = m_Slots[index];
    slot.Running = false;
    slot.Scheduled = false;
    slot.OnComplete = nullptr;
    slot.OnUpdate = nullptr;
    slot.Owner = {};
    if (++slot.Generation == 0) slot.Generation = 1;
    slot.NextFree = m_FreeHead;
    m_FreeHead = index;
    --m_RunningCount;
}

bool TimerScheduler::Cancel(TimerHandle handle) {
    const Slot* slot = FindSlot(handle);
    if (!slot) return false;
    const bool wasRunning = slot->Owner.IsAlive();
    Free(handle.Index);
    return wasRunning;
}

int TimerScheduler::CancelOwner(TimerOwner owner) {
    if (owner.IsNone()) return 0;
    int cancelled = 0;
    for (std::uint32_t i = 1; i < m_Slots.size(); ++i) {
        if (m_Slots[i].Running && m_Slots[i].Owner == owner) {
            Free(i);
            ++cancelled;
        }
    }
    return cancelled;
}

void TimerScheduler::CancelAll() {
    for (std::uint32_t i = 1; i < m_Slots.size(); ++i)
        if (m_Slots[i].Running) Free(i);
    if (!m_Ticking) {  // during a Tick the entries are skipped as stale instead
        m_GameHeap.clear();
        m_RealHeap.clear();
        m_Updating.clear();
    }
}

bool TimerScheduler::Complete(TimerHandle handle) {
    Slot* slot = FindSlot(handle);
    if (!slot) return false;
    const bool ownerAlive = slot->Owner.IsAlive();
    std::function<void()> onComplete = std::move(slot->OnComplete);
    Free(handle.Index);
    if (!ownerAlive) return false;
    if (onComplete) onComplete();
    return true;
}

void TimerScheduler::Tick(float gameDeltaSeconds, float realDeltaSeconds) {
    assert(!m_Ticking && "TimerScheduler::Tick called from a timer callback");
    const float gameDelta = NonNegative(gameDeltaSeconds);
    const float realDelta = NonNegative(realDeltaSeconds);
    m_GameTime += gameDelta;
    m_RealTime += realDelta;

    m_Ticking = true;
    RunUpdates(gameDelta > 0.0f, realDelta > 0.0f);
    RunDue(TimerClock::Game);
    RunDue(TimerClock::Real);
    m_Ticking = false;

    // Scheduled even when the owner has died meanwhile: coming due is what gives the slot back.
    for (TimerHandle handle : m_Waiting)
        if (Slot* slot = FindSlot(handle); slot && !slot->Scheduled) Schedule(handle.Index);
    m_Waiting.clear();
    std::erase_if(m_Updating, [this](TimerHandle handle) { return !Find(handle); });
    Compact(m_GameHeap);
    Compact(m_RealHeap);
}

void TimerScheduler::RunUpdates(bool gameAdvanced, bool realAdvanced) {
    const std::size_t count = m_Updating.size();  // timers started by these callbacks wait for the next Tick
    for (std::size_t i = 0; i < count; ++i) {
        const TimerHandle handle = m_Updating[i];
        Slot* slot = Find(handle);
        if (!slot || !(slot->Clock == TimerClock::Game ? gameAdvanced : realAdvanced)) continue;
        const float elapsed = std::clamp(slot->Duration - static_cast<float>(slot->DueTime - Now(slot->Clock)), 0.0f, slot->Duration);
        std::function<void(float)> onUpdate = std::move(slot->OnUpdate);
        slot->OnUpdate = nullptr;
        onUpdate(elapsed);
        if (Slot* still = FindSlot(handle)) still->OnUpdate = std::move(onUpdate);
    }
}

void TimerScheduler::RunDue(TimerClock clock) {
    auto& heap = HeapOf(clock);
    const double now = Now(clock) + kDueTolerance;
    while (!heap.empty() && heap.front().DueTime <= now) {
        const HeapEntry entry = heap.front();
        std::pop_heap(heap.begin(), heap.end(), kLater);
        heap.pop_back();
        Slot& slot = m_Slots[entry.Index];
        if (slot.Generation != entry.Generation || !slot.Scheduled) continue;  // cancelled since
        slot.Scheduled = false;
        Fire(entry.Index);
    }
}

void TimerScheduler::Fire(std::uint32_t index) {
    Slot& slot = m_Slots[index];
    if (!slot.Owner.IsAlive()) {
        Free(index);
        return;
    }
    const TimerHandle handle{index, slot.Generation};
    std::function<void()> onComplete = std::move(slot.OnComplete);
    slot.OnComplete = nullptr;
    if (slot.RepeatsLeft == 1) {
        Free(index);
        if (onComplete) onComplete();
        return;
    }
    if (slot.RepeatsLeft != RepeatForever) --slot.RepeatsLeft;
    slot.DueTime += slot.Duration;
    if (onComplete) onComplete();
    Slot* still = FindSlot(handle);  // the callback may have cancelled or completed it
    if (!still) return;
    still->OnComplete = std::move(onComplete);
    if (still->Duration > 0.0f) {
        Schedule(index);
    } else {
        m_Waiting.push_back(handle);
    }
}

void TimerScheduler::Compact(std::vector<HeapEntry>& heap) {
    if (heap.size() < kSweepFloor || heap.size() <= 2 * static_cast<std::size_t>(m_RunningCount)) return;
    std::erase_if(heap, [this](const HeapEntry& entry) {
        const Slot& slot = m_Slots[entry.Index];
        return slot.Generation != entry.Generation || !slot.Scheduled;
    });
    std::make_heap(heap.begin(), heap.end(), kLater);
}

void TimerScheduler::Reserve(int timers) {
    const auto count = static_cast<std::size_t>(std::max(timers, 0));
    m_Slots.reserve(count + 1);
    // A heap keeps cancelled entries until Compact sweeps them: up to twice the running timers.
    m_GameHeap.reserve(2 * count + kSweepFloor);
    m_RealHeap.reserve(2 * count + kSweepFloor);
    m_Updating.reserve(count);
    m_Waiting.reserve(count);
}

}  // namespace timer
