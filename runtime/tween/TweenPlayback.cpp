// Playback: putting a tween or a sequence at a time on its timeline. Everything is a function of
// the time (loop index and position within the loop), so that ticks, sequences, completion and
// restarts all go through one Goto; callbacks fire for what the time passed on its way forward.
#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/engine/math/Mathf.h"
#include "runtime/tween/ShakePath.h"
#include "runtime/tween/TweenManager.h"

namespace tween {
namespace {

struct LoopPoint {
    std::int64_t loop = 0;      // the loop being played
    double fraction = 0.0;      // position in that loop, 0..1
    std::int64_t completed = 0; // loops ended
    bool complete = false;
};

// Where `time` (seconds on the timeline, delay included) falls. Before the delay: the start of loop 0.
// A zero-length tween ends as soon as it starts, whatever its loops.
LoopPoint Locate(const detail::TweenState& s, double time) {
    const double active = time - s.delay;
    const std::int64_t lastLoop = s.loops < 0 ? 0 : s.loops - 1;
    if (active < 0.0) return {};
    if (s.duration <= 0.0f) return {lastLoop, 1.0, lastLoop + 1, true};
    const double duration = s.duration;
    const double loops = std::floor(active / duration);
    if (s.loops >= 0 && loops >= s.loops) return {lastLoop, 1.0, s.loops, true};
    const auto loop = static_cast<std::int64_t>(loops);
    const double fraction = std::clamp((active - loops * duration) / duration, 0.0, 1.0);
    return {loop, fraction, loop, false};
}

bool IsBackwardLoop(const detail::TweenState& s, std::int64_t loop) {
    return s.loopType == LoopType::Yoyo && loop % 2 == 1;
}

// Position on a sequence's own timeline (0..duration) for a point of its loops.
double LocalTime(const detail::TweenState& s, std::int64_t loop, double fraction) {
    const double t = fraction * s.duration;
    return IsBackwardLoop(s, loop) ? s.duration - t : t;
}

}  // namespace

bool TweenManager::Goto(std::uint32_t index, double time) {
    return m_Slots[index].kind == detail::TweenKind::Sequence ? GotoSequence(index, time) : GotoValue(index, time);
}

void TweenManager::BeginValue(detail::TweenState& s) {
    if (!s.startFixed && s.TargetAlive()) s.start = detail::Read(s.getter);
    if (s.kind == detail::TweenKind::Shake) {
        s.end = s.start;
        return;
    }
    double squaredDistance = 0.0;
    for (std::size_t i = 0; i < s.start.size(); ++i) {
        const float end = s.relative ? s.start[i] + s.end[i] : s.end[i];
        s.change[i] = s.shortestAngles ? engine::Mathf::DeltaAngle(s.start[i], end) : end - s.start[i];
        s.end[i] = s.shortestAngles ? s.start[i] + s.change[i] : end;
        squaredDistance += static_cast<double>(s.change[i]) * s.change[i];
    }
    if (s.speedBased) {
        s.duration = s.duration > 0.0f ? static_cast<float>(std::sqrt(squaredDistance) / s.duration) : 0.0f;
        s.speedBased = false;
    }
}

float TweenManager::EasedProgress(const detail::TweenState& s, double fraction) const {
    const auto t = static_cast<float>(fraction);
    return s.customEase ? s.customEase(t) : Evaluate(s.ease, t, s.easeShape);
}

void TweenManager::ApplyValue(const detail::TweenState& s, std::int64_t loopIndex, double fraction) {
    if (!s.TargetAlive()) return;
    const float eased = EasedProgress(s, IsBackwardLoop(s, loopIndex) ? 1.0 - fraction : fraction);
    detail::Lanes value;
    if (s.kind == detail::TweenKind::Shake) {
        const engine::Vector3 offset = detail::ShakeOffset(s.shakePoints, eased);
        value = {s.start[0] + offset.x, s.start[1] + offset.y, s.start[2] + offset.z, s.start[3]};
    } else {
        const float loopsAdded = s.loopType == LoopType::Incremental ? static_cast<float>(loopIndex) : 0.0f;
        for (std::size_t i = 0; i < value.size(); ++i) {
            // The end is written as given so that a finished tween lands on it exactly.
            const float travelled = eased == 1.0f ? s.end[i] : s.start[i] + s.change[i] * eased;
            value[i] = travelled + s.change[i] * loopsAdded;
        }
    }
    detail::Write(s.setter, value);
}

bool TweenManager::FinishStep(std::uint32_t index, std::int64_t completedLoops, bool complete, bool forward) {
    detail::TweenState& s = m_Slots[index];
    const std::uint64_t serial = s.serial;
    if (s.onUpdate) {
        s.onUpdate();
        if (!IsCurrent(index, serial)) return false;
    }
    if (!forward) {
        s.completedLoops = completedLoops;
        s.complete = complete;
        return true;
    }
    while (s.completedLoops < completedLoops) {
        ++s.completedLoops;
        if (s.onStepComplete) {
            s.onStepComplete();
            if (!IsCurrent(index, serial)) return false;
        }
    }
    if (complete && !s.complete) {
        s.complete = true;
        if (s.onComplete) {
            s.onComplete();
            if (!IsCurrent(index, serial)) return false;
        }
    }
    return true;
}

bool TweenManager::GotoValue(std::uint32_t index, double time) {
    detail::TweenState& s = m_Slots[index];
    const std::uint64_t serial = s.serial;
    const bool forward = time >= s.elapsed;
    if (!s.started) {
        s.elapsed = time;
        if (time < s.delay) return true;
        s.started = true;
        BeginValue(s);
        if (s.onStart) {
            s.onStart();
            if (!IsCurrent(index, serial)) return false;
        }
    }
    if (s.loops >= 0) time = std::min(time, s.Span());
    s.elapsed = time;
    const LoopPoint now = Locate(s, time);
    ApplyValue(s, now.loop, now.fraction);
    return FinishStep(index, now.completed, now.complete, forward);
}

bool TweenManager::GotoSequence(std::uint32_t index, double time) {
    detail::TweenState& s = m_Slots[index];
    const std::uint64_t serial = s.serial;
    const double previous = s.elapsed;
    const bool forward = time >= previous;
    // Callbacks at time 0 fire when the sequence starts: the first run starts just before 0.
    constexpr double kBeforeStart = -1.0;
    double from;
    std::int64_t fromLoop = 0;
    if (!s.started) {
        s.elapsed = time;
        if (time < s.delay) return true;
        s.started = true;
        if (s.onStart) {
            s.onStart();
            if (!IsCurrent(index, serial)) return false;
        }
        from = kBeforeStart;
    } else {
        const LoopPoint before = Locate(s, previous);
        fromLoop = before.loop;
        from = LocalTime(s, before.loop, before.fraction);
    }
    if (s.loops >= 0) time = std::min(time, s.Span());
    s.elapsed = time;
    const LoopPoint now = Locate(s, time);
    const double to = LocalTime(s, now.loop, now.fraction);

    if (forward && now.loop > fromLoop) {
        // Finish the loop that was playing, then enter the new one (loops passed over whole run nothing).
        if (!RunEntries(index, from, IsBackwardLoop(s, fromLoop) ? 0.0 : s.duration)) return false;
        if (s.loopType == LoopType::Yoyo) {
            from = IsBackwardLoop(s, now.loop) ? s.duration : kBeforeStart;
        } else {
            // Restart: put every started entry back at its start, silently.
            if (!RunEntries(index, s.duration, 0.0)) return false;
            from = kBeforeStart;
        }
    }
    if (!RunEntries(index, from, to)) return false;
    return FinishStep(index, now.completed, now.complete, forward);
}

bool TweenManager::RunEntries(std::uint32_t index, double from, double to) {
    const std::uint64_t serial = m_Slots[index].serial;
    const bool forward = to >= from;
    // A started sequence takes no more entries, so the list cannot change under this loop.
    const std::vector<detail::SequenceEntry>& entries = m_Slots[index].entries;
    for (const detail::SequenceEntry& entry : entries) {
        if (entry.child == detail::kNoSlot) {
            if (forward && from < entry.start && entry.start <= to && entry.callback) entry.callback();
        } else {
            const detail::TweenState& child = m_Slots[entry.child];
            const double local = to - entry.start;
            if (local < 0.0) {
                if (child.started) Goto(entry.child, 0.0);
            } else if (!(forward && child.complete && local >= child.Span())) {
                Goto(entry.child, std::min(local, child.Span()));
            }
        }
        if (!IsCurrent(index, serial)) return false;
    }
    return true;
}

}  // namespace tween
