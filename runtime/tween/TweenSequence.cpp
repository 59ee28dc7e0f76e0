// Building sequences: nesting tweens at a time on the timeline, callbacks and intervals. Entries are
// kept sorted by start time (in the order added among equal times), the order playback runs them.
#include <algorithm>
#include <cassert>

#include "runtime/engine/core/Log.h"
#include "runtime/tween/TweenManager.h"

namespace tween {
namespace {

using Placement = TweenManagerAccess::Placement;

// The sequence a building call acts on; nullptr (and an assert) when it cannot take entries.
detail::TweenState* Buildable(TweenId id, TweenManager** owner, std::uint32_t* index) {
    // Resolve also reports the owning manager and the slot index, which Build hands to its step.
    // An id that resolves to nothing is turned away here without an assert.
    detail::TweenState* s = TweenManagerAccess::Resolve(id, owner, index);
    if (!s) return nullptr;
    // Where NDEBUG removes the assert, the return below still refuses the call, so building on a
    // started sequence or on a plain tween changes nothing.
    assert(s->kind == detail::TweenKind::Sequence && !s->started && "a sequence takes entries until it starts");
    return s->kind == detail::TweenKind::Sequence && !s->started ? s : nullptr;
}

// Runs `build` on the sequence when it can take entries; returns the handle for chaining.
template <class BuildStep>
TweenSequence Build(const TweenSequence& sequence, BuildStep build) {
    TweenManager* manager = nullptr;
    std::uint32_t index = 0;
    // The handle comes back whether or not the step ran, so a chain carries on after a refused
    // call.
    if (const detail::TweenState* s = Buildable(sequence.Id(), &manager, &index)) build(*manager, index, *s);
    return sequence;
}

}  // namespace

void TweenManager::InsertEntry(detail::TweenState& sequence, detail::SequenceEntry entry) {
    // upper_bound finds the first entry that starts later, so a new entry lands behind its equals:
    // adding 1 to starts 0, 1, 2 gives index 2. RunEntries walks this order, so among equal starts
    // the later addition runs last.
    const auto at = std::upper_bound(sequence.entries.begin(), sequence.entries.end(), entry.start,
                                     [](double start, const detail::SequenceEntry& e) { return start < e.start; });
    sequence.entries.insert(at, std::move(entry));
}

bool TweenManager::Nest(std::uint32_t sequence, TweenId childId, Placement placement, double time) {
    std::uint32_t child = 0;
    TweenManager* childOwner = nullptr;
    detail::TweenState* c = Resolve(childId, &childOwner, &child);
    // Each condition protects the fixed timeline. Span() counts endless loops once and would read
    // a speed as a duration, a started child already has its start values, and a second parent
    // would move the same slot twice.
    const bool nestable = c && childOwner == this && child != sequence && c->parent == detail::kNoSlot &&
                          !c->started && !c->speedBased && c->loops != kInfiniteLoops;
    assert(nestable && "nest only new, finite, not speed-based tweens of the same manager, once");
    if (!nestable) {
        engine::Log::Error("Tween sequence: the tween to add has started, is endless, speed-based or nested already");
        return false;
    }
    detail::TweenState& s = m_Slots[sequence];
    // The span includes the child's own delay and loops: delay 0.5, duration 1 and 2 loops take up
    // 2.5 seconds.
    const double span = c->Span();
    double start = time;
    if (placement == Placement::Join) start = s.lastEntryStart;
    // Shifting every entry by the same amount keeps the list sorted. With one entry at 0 lasting
    // 2, prepending a span of 1 moves it to 1 and makes the duration 3; the max further down then
    // leaves 3 as it is.
    if (placement == Placement::Prepend) {
        for (detail::SequenceEntry& entry : s.entries) entry.start += span;
        s.duration += static_cast<float>(span);
        start = 0.0;
    }
    c->parent = sequence;
    // Usually the newest tween: search from the back.
    const auto it = std::find(m_Active.rbegin(), m_Active.rend(), child);
    // Once out of m_Active, the child is moved by RunEntries through its parent. A reverse
    // iterator's base() points one element past it, hence std::next before base().
    if (it != m_Active.rend()) m_Active.erase(std::next(it).base());
    InsertEntry(s, {start, child, nullptr});
    s.lastEntryStart = start;
    // A child that fits inside the present length leaves it alone. With duration 3, a span of 1
    // placed at 1 keeps 3, while at 2.5 it gives 3.5.
    s.duration = std::max(s.duration, static_cast<float>(start + span));
    return true;
}

void TweenManager::AddCallback(std::uint32_t sequence, double time, TweenCallback callback) {
    detail::TweenState& s = m_Slots[sequence];
    // Negative times are clamped to 0, where the callback still fires because the first run starts
    // below 0. lastEntryStart stays untouched, so a Join after a callback lines up with the last
    // nested tween.
    InsertEntry(s, {std::max(time, 0.0), detail::kNoSlot, std::move(callback)});
    s.duration = std::max(s.duration, static_cast<float>(time));
}

void TweenManager::AddInterval(std::uint32_t sequence, double seconds, bool atStart) {
    detail::TweenState& s = m_Slots[sequence];
    const double interval = std::max(seconds, 0.0);
    if (atStart) {
        for (detail::SequenceEntry& entry : s.entries) entry.start += interval;
        // Moves along with the entries, so that a later Join still starts together with the tween
        // it is meant to accompany.
        s.lastEntryStart += interval;
    }
    // An interval has no entry of its own. At the end it is just extra duration, which the next
    // Append starts after: 2 seconds plus 0.5 puts that tween at 2.5.
    s.duration += static_cast<float>(interval);
}

TweenSequence TweenSequence::Append(const TweenHandle& tween) const {
    return Build(*this, [&](TweenManager& m, std::uint32_t sequence, const detail::TweenState& s) {
        // The duration so far is the new child's start, taken by value before Nest lengthens it.
        TweenManagerAccess::Nest(m, sequence, tween.Id(), Placement::At, s.duration);
    });
}

TweenSequence TweenSequence::Join(const TweenHandle& tween) const {
    return Build(*this, [&](TweenManager& m, std::uint32_t sequence, const detail::TweenState&) {
        TweenManagerAccess::Nest(m, sequence, tween.Id(), Placement::Join, 0.0);
    });
}

TweenSequence TweenSequence::Insert(float time, const TweenHandle& tween) const {
    return Build(*this, [&](TweenManager& m, std::uint32_t sequence, const detail::TweenState&) {
        // Nest uses the time as given, so negative values are clamped here.
        TweenManagerAccess::Nest(m, sequence, tween.Id(), Placement::At, std::max(time, 0.0f));
    });
}

TweenSequence TweenSequence::Prepend(const TweenHandle& tween) const {
    return Build(*this, [&](TweenManager& m, std::uint32_t sequence, const detail::TweenState&) {
        TweenManagerAccess::Nest(m, sequence, tween.Id(), Placement::Prepend, 0.0);
    });
}

TweenSequence TweenSequence::AppendInterval(float seconds) const {
    return Build(*this, [&](TweenManager& m, std::uint32_t sequence, const detail::TweenState&) {
        TweenManagerAccess::AddInterval(m, sequence, seconds, false);
    });
}

TweenSequence TweenSequence::PrependInterval(float seconds) const {
    return Build(*this, [&](TweenManager& m, std::uint32_t sequence, const detail::TweenState&) {
        TweenManagerAccess::AddInterval(m, sequence, seconds, true);
    });
}

TweenSequence TweenSequence::AppendCallback(TweenCallback callback) const {
    return Build(*this, [&](TweenManager& m, std::uint32_t sequence, const detail::TweenState& s) {
        TweenManagerAccess::AddCallback(m, sequence, s.duration, std::move(callback));
    });
}

TweenSequence TweenSequence::InsertCallback(float time, TweenCallback callback) const {
    return Build(*this, [&](TweenManager& m, std::uint32_t sequence, const detail::TweenState&) {
        // Build runs its step at most once, which makes moving out of the captured callback sound;
        // if the sequence is refused, the callback is simply dropped.
        TweenManagerAccess::AddCallback(m, sequence, time, std::move(callback));
    });
}

}  // namespace tween
