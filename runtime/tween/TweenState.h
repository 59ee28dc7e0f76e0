// One pooled tween slot as the manager keeps it: timing, values, target and callbacks of a value
// tween, a shake or a sequence. Internal to the tween module; game code uses the handles.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/engine/scene/Object.h"
#include "runtime/tween/Ease.h"
#include "runtime/tween/TweenValue.h"

namespace tween::detail {

inline constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

enum class TweenKind : std::uint8_t { Value, Shake, Sequence };

// A nested tween (child != kNoSlot) or a callback placed on a sequence's timeline.
struct SequenceEntry {
    double start = 0.0;  // seconds from the sequence's own start (after its delay)
    std::uint32_t child = kNoSlot;
    TweenCallback callback;
};

struct TweenState {
    std::uint64_t serial = 0;  // 0: the slot is free
    TweenKind kind = TweenKind::Value;
    ValueKind valueKind = ValueKind::Float;
    bool dead = false;      // killed; the slot is released after the current tick
    bool playing = true;
    bool started = false;   // start values taken and OnStart called
    bool complete = false;
    bool autoKill = true;   // killed as soon as it completes
    bool relative = false;  // the end value is an offset from the start value
    bool startFixed = false;     // the start value was given (From), not read from the target
    bool shortestAngles = false;  // lanes are angles in degrees; turn the short way round
    bool speedBased = false;      // `duration` holds a speed in units per second until the tween starts
    TweenClock clock = TweenClock::Game;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    EaseShape easeShape;
    std::uint32_t parent = kNoSlot;  // the sequence this tween is nested in

    // Time on the tween's own timeline, 0 .. delay + duration x loops, in seconds of its clock.
    double elapsed = 0.0;
    float delay = 0.0f;
    float duration = 0.0f;  // one loop
    int loops = 1;          // kInfiniteLoops for endless
    std::int64_t completedLoops = 0;  // loops ended so far (OnStepComplete has been called for each)

    Lanes start{};
    Lanes end{};     // as given; resolved against the start value when the tween starts
    Lanes change{};  // end - start once started
    AnyGetter getter;
    AnySetter setter;
    EaseCurve customEase;

    TargetId target = 0;
    TweenProperty property = 0;
    engine::ObjectId linkedObject = 0;  // the tween dies when this object is freed
    std::function<bool()> isTargetAlive;

    TweenCallback onStart;
    TweenCallback onUpdate;
    TweenCallback onStepComplete;
    TweenCallback onComplete;

    // Shake: the offsets the shake passes through, in order, before it settles back on the start.
    std::vector<engine::Vector3> shakePoints;

    // Sequence: entries kept sorted by start time (stable), and the start of the last one added,
    // where Join places the next.
    std::vector<SequenceEntry> entries;
    double lastEntryStart = 0.0;

    // Seconds from the start of the timeline to the end of the last loop; infinite loops count once.
    double Span() const { return delay + static_cast<double>(duration) * (loops < 0 ? 1 : loops); }
    bool TargetAlive() const {
        if (linkedObject != 0 && engine::Object::Find(linkedObject) == nullptr) return false;
        return !isTargetAlive || isTargetAlive();
    }
};

}  // namespace tween::detail
