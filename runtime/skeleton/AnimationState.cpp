// The track: advancing the current entry, its completions, hand-over to queued entries, and the
// pose at the current time. Entry callbacks are copied before they run, so that a callback may
// replace the entry that holds it.
#include "runtime/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "runtime/engine/core/Log.h"

namespace skeleton {
namespace {

std::uint64_t NextEntrySerial() {
    static std::uint64_t serial = 0;  // main thread only
    return ++serial;
}

}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : m_Data(std::move(data)) {}

AnimationState::AnimationState(const AnimationState& other) : m_Data(other.m_Data), m_TimeScale(other.m_TimeScale) {}

void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
    m_Queue.clear();
    m_Current.reset();
    m_Data = std::move(data);
}

std::optional<AnimationState::Entry> AnimationState::MakeEntry(std::string_view name, bool loop, float delay) const {
    const int clip = m_Data ? m_Data->FindClip(name) : -1;
    if (clip < 0) {
        const std::string owner = m_Data ? "'" + m_Data->Name() + "'" : "without data";
        engine::Log::Error("Skeleton " + owner + ": no animation named '" + std::string(name) + "'");
        return std::nullopt;
    }
    Entry entry;
    entry.serial = NextEntrySerial();
    entry.clip = clip;
    entry.loop = loop;
    entry.delay = delay > 0.0f ? delay : 0.0f;
    return entry;
}

TrackEntry AnimationState::SetAnimation(std::string_view name, bool loop) {
    std::optional<Entry> entry = MakeEntry(name, loop, 0.0f);
    if (!entry) return {};
    const TrackEntry handle(entry->serial);
    m_Queue.clear();
    Begin(std::move(*entry));
    return handle;
}

TrackEntry AnimationState::AddAnimation(std::string_view name, bool loop, float delay) {
    std::optional<Entry> entry = MakeEntry(name, loop, delay);
    if (!entry) return {};
    const TrackEntry handle(entry->serial);
    if (!m_Current) {
        Begin(std::move(*entry));
        return handle;
    }
    if (m_Queue.empty()) {
        const Entry& current = *m_Current;
        const double duration = ClipDuration(current);
        const double passEnd =
            current.loop && duration > 0.0 ? (std::floor(current.time / duration) + 1.0) * duration : duration;
        entry->startAt = passEnd + entry->delay;
    }
    m_Queue.push_back(std::move(*entry));
    return handle;
}

void AnimationState::ClearTrack() {
    m_Queue.clear();
    std::optional<Entry> previous = std::move(m_Current);
    m_Current.reset();
    if (previous && previous->onEnd) previous->onEnd(TrackEntry(previous->serial));
}

void AnimationState::Begin(Entry entry) {
    std::optional<Entry> previous = std::move(m_Current);
    m_Current = std::move(entry);
    // The next entry follows the new one's first pass.
    if (!m_Queue.empty()) m_Queue.front().startAt = ClipDuration(*m_Current) + m_Queue.front().delay;
    // Last, from a local: the callback may set animations again.
    if (previous && previous->onEnd) previous->onEnd(TrackEntry(previous->serial));
}

float AnimationState::ClipDuration(const Entry& entry) const { return m_Data->Clip(entry.clip).duration; }

void AnimationState::Update(float deltaSeconds) {
    double remaining = static_cast<double>(deltaSeconds) * m_TimeScale;
    if (!(remaining > 0.0)) return;
    while (m_Current) {
        Entry& current = *m_Current;
        const double handOver = m_Queue.empty() ? std::numeric_limits<double>::infinity()
                                                : std::max(m_Queue.front().startAt, current.time);
        const double target = current.time + remaining;
        const double reached = std::min(target, handOver);
        remaining = target - reached;
        current.time = reached;
        // A callback that changed the track leaves the rest of this update to the next one.
        if (!FireCompletions() || reached < handOver) return;
        Entry next = std::move(m_Queue.front());
        m_Queue.erase(m_Queue.begin());
        Begin(std::move(next));
    }
}

bool AnimationState::FireCompletions() {
    Entry& current = *m_Current;
    const std::uint64_t serial = current.serial;
    const double duration = ClipDuration(current);
    std::int64_t passes;
    if (duration <= 0.0)
        passes = 1;  // a clip without length completes once, as soon as it plays
    else if (current.loop)
        passes = static_cast<std::int64_t>(std::floor(current.time / duration));
    else
        passes = current.time >= duration ? 1 : 0;
    const auto stillCurrent = [&] { return m_Current && m_Current->serial == serial; };
    while (current.completedPasses < passes) {
        ++current.completedPasses;
        const TrackEntry handle(serial);
        // The track-wide signal fires even when the entry's own callback replaced the entry.
        if (current.onComplete) {
            // Taken out while it runs, since it may replace the entry (and with it the callback);
            // put back for the next pass unless it set one of its own.
            TrackCallback callback = std::move(current.onComplete);
            current.onComplete = nullptr;
            callback(handle);
            if (stillCurrent() && !current.onComplete) current.onComplete = std::move(callback);
        }
        m_Completed.Emit(handle);
        if (!stillCurrent()) return false;
    }
    return true;
}

SkeletonPose AnimationState::Pose() const {
    if (!m_Current) return {};
    const SkeletonClip& clip = m_Data->Clip(m_Current->clip);
    const double duration = clip.duration;
    double time = m_Current->time;
    if (duration <= 0.0)
        time = 0.0;
    else if (m_Current->loop)
        time = std::fmod(time, duration);
    else
        time = std::min(time, duration);
    return clip.Sample(static_cast<float>(time));
}

const AnimationState::Entry* AnimationState::Find(TrackEntry entry) const {
    if (entry.IsEmpty()) return nullptr;
    if (m_Current && m_Current->serial == entry.Id()) return &*m_Current;
    for (const Entry& queued : m_Queue)
        if (queued.serial == entry.Id()) return &queued;
    return nullptr;
}

AnimationState::Entry* AnimationState::Find(TrackEntry entry) {
    return const_cast<Entry*>(static_cast<const AnimationState&>(*this).Find(entry));
}

std::string_view AnimationState::AnimationName(TrackEntry entry) const {
    const Entry* e = Find(entry);
    return e ? std::string_view(m_Data->Clip(e->clip).name) : std::string_view();
}

float AnimationState::TrackTime(TrackEntry entry) const {
    const Entry* e = Find(entry);
    return e ? static_cast<float>(e->time) : 0.0f;
}

int AnimationState::CompletedPasses(TrackEntry entry) const {
    const Entry* e = Find(entry);
    return e ? static_cast<int>(e->completedPasses) : 0;
}

bool AnimationState::SetOnComplete(TrackEntry entry, TrackCallback callback) {
    Entry* e = Find(entry);
    if (e) e->onComplete = std::move(callback);
    return e != nullptr;
}

bool AnimationState::SetOnEnd(TrackEntry entry, TrackCallback callback) {
    Entry* e = Find(entry);
    if (e) e->onEnd = std::move(callback);
    return e != nullptr;
}

}  // namespace skeleton
