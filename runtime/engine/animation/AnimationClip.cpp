// Building clips: the content length follows the tracks and events added.
#include "runtime/engine/animation/AnimationClip.h"

#include <algorithm>

namespace engine {

// Adds tracks and events to a clip and raises its content length to the latest key or event time.
void AnimationClip::AddTrack(AnimationTrack track) {
    // Keys are sorted, so the last is the latest; it must be read before the track is moved from.
    if (!track.Curve.Keys().empty()) m_ContentLength = std::max(m_ContentLength, track.Curve.Keys().back().Time);
    m_Tracks.push_back(std::move(track));
}

void AnimationClip::AddEvent(AnimationEvent event) {
    m_ContentLength = std::max(m_ContentLength, event.Time);
    const auto at = std::upper_bound(m_Events.begin(), m_Events.end(), event.Time,
                                     [](float t, const AnimationEvent& e) { return t < e.Time; });
    m_Events.insert(at, std::move(event));
}

}  // namespace engine
