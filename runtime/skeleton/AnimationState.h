// AnimationState: the playing side of an animated object. One track: the current entry (a clip,
// looping or not) and a queue of entries that follow it, per-entry and track-wide completion
// callbacks, a time scale, and the pose sampled at the current time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "runtime/engine/core/Signal.h"
#include "runtime/skeleton/SkeletonData.h"

namespace skeleton {

// A checked handle to one entry of a track: unique for the life of the process, 0 = none. Once
// the entry has left the track every query answers "not there".
class TrackEntry {
public:
    TrackEntry() = default;
    std::uint64_t Id() const { return m_Id; }
    bool IsEmpty() const { return m_Id == 0; }
    bool operator==(const TrackEntry&) const = default;

private:
    friend class AnimationState;
    explicit TrackEntry(std::uint64_t id) : m_Id(id) {}
    std::uint64_t m_Id = 0;
};

using TrackCallback = std::function<void(TrackEntry)>;

// Main thread only. Callbacks run inside Update (completions) or inside the call that ends an
// entry (SetAnimation, ClearTrack); they may set or add animations on this state.
class AnimationState {
public:
    AnimationState() = default;
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    // A copy shows the same data at the same time scale, with an empty track and no callbacks.
    AnimationState(const AnimationState& other);
    AnimationState& operator=(const AnimationState&) = delete;

    // Empties the track (without callbacks) and shows `data` from now on; nullptr shows nothing.
    void SetData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* Data() const { return m_Data.get(); }

    // Plays `name` now, from its start: the current entry ends (its OnEnd runs), queued entries are
    // dropped. An unknown name logs an error, changes nothing and returns an empty entry.
    TrackEntry SetAnimation(std::string_view name, bool loop);
    // Queues `name` to start `delay` seconds after the entry before it ends its pass (a looping
    // entry: the pass it is in when this one takes over). On an empty track it plays now.
    TrackEntry AddAnimation(std::string_view name, bool loop, float delay = 0.0f);
    // The current entry ends (OnEnd runs), the queue is dropped; the rest pose shows.
    void ClearTrack();

    // Advances the track by `deltaSeconds` x the time scale: completions fire (the entry's
    // callback, then Completed) at the end of every pass, and queued entries take over.
    void Update(float deltaSeconds);
    // The current entry's pose at its time; the rest pose with no entry.
    SkeletonPose Pose() const;

    // 1 normal speed, 0 frozen; negative values count as 0.
    void SetTimeScale(float scale) { m_TimeScale = scale > 0.0f ? scale : 0.0f; }
    float TimeScale() const { return m_TimeScale; }

    TrackEntry Current() const { return m_Current ? TrackEntry(m_Current->serial) : TrackEntry(); }
    // Current or queued.
    bool IsActive(TrackEntry entry) const { return Find(entry) != nullptr; }
    // "" when the entry is not active.
    std::string_view AnimationName(TrackEntry entry) const;
    // Seconds the entry has played (all passes), 0 when not active.
    float TrackTime(TrackEntry entry) const;
    // Passes the entry has completed, 0 when not active.
    int CompletedPasses(TrackEntry entry) const;

    // At the end of each pass of the entry (each loop, or the end of a clip that does not loop).
    bool SetOnComplete(TrackEntry entry, TrackCallback callback);
    // When the entry leaves the track (replaced, cleared, or followed by a queued entry).
    bool SetOnEnd(TrackEntry entry, TrackCallback callback);
    // Every completion on the track, after the entry's own OnComplete (also when that callback
    // replaced the entry).
    engine::Signal<TrackEntry>& Completed() { return m_Completed; }

private:
    struct Entry {
        std::uint64_t serial = 0;
        int clip = -1;
        bool loop = false;
        float delay = 0.0f;           // queued: seconds after the previous entry's pass
        double startAt = 0.0;         // queued first: when it takes over, on the current entry's time
        double time = 0.0;            // seconds played
        std::int64_t completedPasses = 0;
        // Moved out for its call (FireCompletions), so a small one never allocates.
        TrackCallback onComplete;
        TrackCallback onEnd;
    };

    std::optional<Entry> MakeEntry(std::string_view name, bool loop, float delay) const;
    const Entry* Find(TrackEntry entry) const;
    Entry* Find(TrackEntry entry);
    // Seconds of one pass of the entry's clip.
    float ClipDuration(const Entry& entry) const;
    // Puts `entry` on the track now; the entry it replaces gets its OnEnd.
    void Begin(Entry entry);
    // Fires the completions the current entry has reached; false when a callback replaced it.
    bool FireCompletions();

    std::shared_ptr<const SkeletonData> m_Data;
    std::optional<Entry> m_Current;
    std::vector<Entry> m_Queue;  // in playing order
    engine::Signal<TrackEntry> m_Completed;
    float m_TimeScale = 1.0f;
};

}  // namespace skeleton
