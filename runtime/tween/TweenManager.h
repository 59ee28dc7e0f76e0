// TweenManager: the pool of running tweens and sequences, advanced once per frame in the frame's
// tween stage (or by Tick in tests), with kill-by-target and the creation of every kind of tween.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "runtime/engine/core/FrameLoop.h"
#include "runtime/tween/Tween.h"
#include "runtime/tween/TweenState.h"

namespace tween {

// Main thread only. Tweens are updated in the order they were created. A tween created while a tick
// runs (from a callback) is first advanced by the next tick; a killed one stops at once, and its
// slot is reused once no tick or control call is under way. Slots are pooled: a tick of running
// tweens allocates nothing.
class TweenManager {
public:
    // `reservedTweens`: slots made up front; the pool grows past it when needed.
    explicit TweenManager(std::size_t reservedTweens = 256);
    // Releases every tween without calling callbacks or setters.
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The newest live manager: the one the transform shortcuts create their tweens on; nullptr when
    // none exists.
    static TweenManager* Current();

    // Ticks this manager in `loop`'s tween stage with the frame's scaled and unscaled deltas. The
    // hook does nothing once this manager is gone, so either may be destroyed first.
    void AttachTo(engine::FrameLoop& loop);

    // Advances game-clock tweens by `gameDelta` and real-clock tweens by `realDelta` (seconds). A
    // tween whose target is gone is killed before it is advanced, without a call to its setter.
    void Tick(float gameDelta, float realDelta);

    // A tween that drives a value from the target's value when it starts (after its delay) to `end`
    // over `duration` seconds, through `getter` and `setter`. T is float, Vector2, Vector3 or Color.
    template <class T>
    Tween To(std::type_identity_t<TweenGetter<T>> getter, std::type_identity_t<TweenSetter<T>> setter, T end,
             float duration) {
        static_assert(kIsTweenValue<T>, "tweens drive float, Vector2, Vector3 or Color values");
        const std::uint32_t index = Create(detail::TweenKind::Value, duration);
        detail::TweenState& s = m_Slots[index];
        s.valueKind = detail::ValueTraits<T>::kKind;
        s.end = detail::ValueTraits<T>::ToLanes(end);
        s.getter = std::move(getter);
        s.setter = std::move(setter);
        return Tween(MakeId(index));
    }

    // Shakes a vector around the value it has when the shake starts and settles back on it exactly.
    // Linear ease unless changed; draws its directions from engine::Random when created.
    Tween Shake(TweenGetter<engine::Vector3> getter, TweenSetter<engine::Vector3> setter, float duration,
                const ShakeSettings& settings);

    // An empty sequence: fill it (Append, Join, Insert, ...) in the frame it is created.
    TweenSequence CreateSequence();

    // Kills the tweens and sequences created with this target (not those nested in a sequence).
    // Returns how many were killed.
    int KillAll(TargetId target, KillMode mode = KillMode::Stop);
    int KillAll(KillMode mode = KillMode::Stop);

    // Tweens and sequences not yet killed, nested ones not counted.
    int ActiveCount() const;

    // The ease a new tween gets; OutQuad unless changed.
    void SetDefaultEase(Ease ease) { m_DefaultEase = ease; }
    Ease DefaultEase() const { return m_DefaultEase; }

private:
    friend struct TweenManagerAccess;

    // Where a tween id points: the manager that owns it and the slot, or nullptr.
    static detail::TweenState* Resolve(TweenId id, TweenManager** owner, std::uint32_t* index);

    std::uint32_t Create(detail::TweenKind kind, float duration);
    TweenId MakeId(std::uint32_t index) const;
    bool IsCurrent(std::uint32_t index, std::uint64_t serial) const {
        return m_Slots[index].serial == serial && !m_Slots[index].dead;
    }

    // Playback (TweenPlayback.cpp). Each returns false when a callback killed the tween.
    // Moves a tween to `time` on its own timeline; callbacks fire only when time moves forward.
    bool Goto(std::uint32_t index, double time);
    bool GotoValue(std::uint32_t index, double time);
    bool GotoSequence(std::uint32_t index, double time);
    // The end of a step shared by both kinds: OnUpdate, OnStepComplete per loop ended, OnComplete.
    bool FinishStep(std::uint32_t index, std::int64_t completedLoops, bool complete, bool forward);
    // Runs a sequence's entries from local time `from` (exclusive, for callbacks) to `to`.
    bool RunEntries(std::uint32_t index, double from, double to);
    void BeginValue(detail::TweenState& s);
    void ApplyValue(const detail::TweenState& s, std::int64_t loopIndex, double fraction);
    float EasedProgress(const detail::TweenState& s, double fraction) const;

    // Building sequences (TweenSequence.cpp). Where a sequence places a new entry.
    enum class Placement : std::uint8_t { At, Join, Prepend };
    bool Nest(std::uint32_t sequence, TweenId child, Placement placement, double time);
    void AddCallback(std::uint32_t sequence, double time, TweenCallback callback);
    void AddInterval(std::uint32_t sequence, double seconds, bool atStart);
    void InsertEntry(detail::TweenState& sequence, detail::SequenceEntry entry);

    // Control (TweenControl.cpp).
    bool CompleteNow(std::uint32_t index);
    bool Restart(std::uint32_t index);
    void Kill(std::uint32_t index);
    void Kill(std::uint32_t index, KillMode mode);
    int KillMatching(TargetId target, TweenProperty property, std::uint32_t except, KillMode mode);
    void Release(std::uint32_t index);
    void ReleaseDead();

    // Slots of killed tweens are released once no tick or control call is running callbacks, so that
    // a callback never destroys the function being called.
    struct BusyScope {
        explicit BusyScope(TweenManager& manager) : m_Manager(manager) { ++manager.m_Busy; }
        ~BusyScope() {
            if (--m_Manager.m_Busy == 0 && m_Manager.m_HasDead) m_Manager.ReleaseDead();
        }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;
        TweenManager& m_Manager;
    };

    std::uint64_t m_Serial;  // identifies this manager among the live ones
    std::deque<detail::TweenState> m_Slots;  // a deque: slots keep their address as the pool grows
    std::vector<std::uint32_t> m_Free;
    std::vector<std::uint32_t> m_Active;  // top-level tweens in creation order; nested ones belong to their sequence
    Ease m_DefaultEase = Ease::OutQuad;
    int m_Busy = 0;
    bool m_HasDead = false;
};

// The door the handles use into the manager's internals.
struct TweenManagerAccess {
    static detail::TweenState* Resolve(TweenId id, TweenManager** owner, std::uint32_t* index) {
        return TweenManager::Resolve(id, owner, index);
    }
    static bool CompleteNow(TweenManager& m, std::uint32_t index) { return m.CompleteNow(index); }
    static bool Restart(TweenManager& m, std::uint32_t index) { return m.Restart(index); }
    static void Kill(TweenManager& m, std::uint32_t index, KillMode mode) { m.Kill(index, mode); }
    static int KillMatching(TweenManager& m, TargetId target, TweenProperty property, std::uint32_t except,
                            KillMode mode) {
        return m.KillMatching(target, property, except, mode);
    }
    static bool Nest(TweenManager& m, std::uint32_t sequence, TweenId child, TweenManager::Placement placement,
                     double time) {
        return m.Nest(sequence, child, placement, time);
    }
    static void AddCallback(TweenManager& m, std::uint32_t sequence, double time, TweenCallback callback) {
        m.AddCallback(sequence, time, std::move(callback));
    }
    static void AddInterval(TweenManager& m, std::uint32_t sequence, double seconds, bool atStart) {
        m.AddInterval(sequence, seconds, atStart);
    }
    using Placement = TweenManager::Placement;
};

}  // namespace tween
