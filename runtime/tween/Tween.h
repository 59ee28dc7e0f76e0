// Checked handles to tweens: Tween (a value tween or a shake) and TweenSequence, with the chained
// options (ease, delay, loops, clock, target, callbacks) and control (kill, complete, pause, play,
// restart). A handle is an id, never a pointer: once its tween is gone every call is a no-op.
#pragma once

#include <cassert>
#include <functional>
#include <utility>

#include "runtime/engine/scene/Object.h"
#include "runtime/tween/Ease.h"
#include "runtime/tween/TweenState.h"
#include "runtime/tween/TweenTypes.h"

namespace tween {

class TweenManager;

// What every tween handle can answer and do. The queries and controls find the tween's manager
// from the id; they return false (or 0) when the id names no tween.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : m_Id(id) {}

    TweenId Id() const { return m_Id; }
    // The tween has not been killed (a completed tween kept by SetAutoKill(false) is still valid).
    bool IsValid() const { return State() != nullptr; }
    // Valid and not complete: it still has time to run, paused or not.
    bool IsActive() const;
    // Active and not paused; waiting out its delay counts as playing.
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played on its own timeline, its delay included.
    float Elapsed() const;
    // One loop, in seconds (for a speed-based tween, known once it has started).
    float Duration() const;

    // The controls refuse (false) tweens nested in a sequence: the sequence drives them.
    // Kill: the tween stops at once; with KillMode::Complete it first jumps to its end value and
    // calls its completion callbacks (an endless tween ends its current loop).
    bool Kill(KillMode mode = KillMode::Stop) const;
    // Jumps to the end now and completes (and, with auto-kill, is killed).
    bool Complete() const;
    bool Pause() const;
    bool Play() const;
    // Back to the start of its timeline (delay included) and playing; start values are kept.
    bool Restart() const;

    bool operator==(const TweenHandle&) const = default;

protected:
    detail::TweenState* State() const;
    // Kills the other top-level tweens with this tween's target and property.
    void KillOthersOnProperty() const;

    TweenId m_Id = 0;
};

// The options shared by tweens and sequences; each returns the handle so that calls chain. Set them
// in the frame the tween is made, before its first tick.
template <class Self>
class TweenOptions : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    Self SetEase(Ease ease, const EaseShape& shape = {}) const {
        return With([&](detail::TweenState& s) {
            s.ease = ease;
            s.easeShape = shape;
            s.customEase = nullptr;
        });
    }
    // A hand-made curve instead of a named ease.
    Self SetEase(EaseCurve curve) const {
        return With([&](detail::TweenState& s) { s.customEase = std::move(curve); });
    }
    // Seconds to wait before starting (and before the start value is read).
    Self SetDelay(float seconds) const {
        return With([&](detail::TweenState& s) {
            assert(s.parent == detail::kNoSlot && "set a nested tween's delay before adding it to a sequence");
            s.delay = seconds > 0.0f ? seconds : 0.0f;
        });
    }
    // `count` >= 1, or kInfiniteLoops.
    Self SetLoops(int count, LoopType type = LoopType::Restart) const {
        return With([&](detail::TweenState& s) {
            assert(s.parent == detail::kNoSlot && "set a nested tween's loops before adding it to a sequence");
            assert((count >= 1 || count == kInfiniteLoops) && "loops are at least 1, or kInfiniteLoops");
            s.loops = count >= 1 ? count : kInfiniteLoops;
            s.loopType = type;
        });
    }
    Self SetClock(TweenClock clock) const {
        return With([&](detail::TweenState& s) { s.clock = clock; });
    }
    // true (default): the tween is killed when it completes. false: it stays, complete, and can be
    // restarted; kill it when done with it.
    Self SetAutoKill(bool autoKill) const {
        return With([&](detail::TweenState& s) { s.autoKill = autoKill; });
    }
    Self SetTarget(TargetId target, TweenProperty property = 0) const {
        return With([&](detail::TweenState& s) {
            s.target = target;
            s.property = property;
        });
    }
    // The tween dies, without touching its target again, once `object` is freed.
    Self SetLink(const engine::Object& object) const {
        return With([&](detail::TweenState& s) { s.linkedObject = object.Id(); });
    }
    // The tween dies, without touching its target again, once `isAlive` answers false.
    Self SetLink(std::function<bool()> isAlive) const {
        return With([&](detail::TweenState& s) { s.isTargetAlive = std::move(isAlive); });
    }
    // Kills the other running tweens with the same target and property (set them first), without
    // completing them: the new tween takes over.
    Self Replace() const {
        KillOthersOnProperty();
        return static_cast<const Self&>(*this);
    }

    // Once, when the tween starts after its delay.
    Self OnStart(TweenCallback callback) const { return SetCallback(&detail::TweenState::onStart, std::move(callback)); }
    // After every update of the value.
    Self OnUpdate(TweenCallback callback) const { return SetCallback(&detail::TweenState::onUpdate, std::move(callback)); }
    // At the end of every loop, the last one included.
    Self OnStepComplete(TweenCallback callback) const {
        return SetCallback(&detail::TweenState::onStepComplete, std::move(callback));
    }
    // Once, when the last loop ends (never for endless tweens, unless completed by hand).
    Self OnComplete(TweenCallback callback) const {
        return SetCallback(&detail::TweenState::onComplete, std::move(callback));
    }

protected:
    template <class Edit>
    Self With(Edit edit) const {
        if (detail::TweenState* s = State()) edit(*s);
        return static_cast<const Self&>(*this);
    }
    Self SetCallback(TweenCallback detail::TweenState::*slot, TweenCallback callback) const {
        return With([&](detail::TweenState& s) { s.*slot = std::move(callback); });
    }
};

// A value tween or a shake.
class Tween : public TweenOptions<Tween> {
public:
    using TweenOptions::TweenOptions;

    // The end value is an offset from the start value ("move by" rather than "move to").
    Tween SetRelative() const {
        return With([](detail::TweenState& s) { s.relative = true; });
    }
    // Starts from `start` instead of the target's value, and puts the target there now.
    template <class T>
    Tween From(T start) const {
        return With([&](detail::TweenState& s) {
            assert(s.valueKind == detail::ValueTraits<T>::kKind && "From value of another type than the tween's");
            if (s.valueKind != detail::ValueTraits<T>::kKind) return;
            s.start = detail::ValueTraits<T>::ToLanes(start);
            s.startFixed = true;
            if (s.TargetAlive()) detail::Write(s.setter, s.start);
        });
    }
    // Swaps the ends: plays from the end value (taken as absolute) to the target's value now, and
    // puts the target at the end value now.
    Tween From() const;
    // The duration given at creation is a speed (units, or degrees, per second); the duration is
    // worked out from the distance when the tween starts. Not for tweens nested in sequences.
    Tween SetSpeedBased() const {
        return With([](detail::TweenState& s) { s.speedBased = true; });
    }
    // The value's lanes are angles in degrees: the tween turns the short way round (at most 180
    // degrees per lane) to an end equal to the given one modulo 360.
    Tween SetShortestRotation() const {
        return With([](detail::TweenState& s) { s.shortestAngles = true; });
    }
};

// A timeline of nested tweens and callbacks, itself a tween (delay, loops, callbacks, nesting).
// Build it in the frame it is created: a sequence that has started takes no more entries, a tween
// that has started cannot be added, and an added tween belongs to the sequence from then on.
class TweenSequence : public TweenOptions<TweenSequence> {
public:
    using TweenOptions::TweenOptions;

    // At the end of the timeline.
    TweenSequence Append(const TweenHandle& tween) const;
    // At the start of the entry added last (alongside it).
    TweenSequence Join(const TweenHandle& tween) const;
    // At `time` seconds from the sequence's start; may lengthen the timeline.
    TweenSequence Insert(float time, const TweenHandle& tween) const;
    // At the start, pushing everything else later by the tween's length.
    TweenSequence Prepend(const TweenHandle& tween) const;
    TweenSequence AppendInterval(float seconds) const;
    TweenSequence PrependInterval(float seconds) const;
    TweenSequence AppendCallback(TweenCallback callback) const;
    TweenSequence InsertCallback(float time, TweenCallback callback) const;
};

}  // namespace tween
