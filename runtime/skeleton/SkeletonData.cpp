// Sampling clips: one search per channel for the keys around the time, then a step or a lerp.
#include "runtime/skeleton/SkeletonData.h"

#include <algorithm>
#include <cassert>

namespace skeleton {
namespace {

// Turns a time into a pose by sampling each channel of a clip on its own, and answers lookups of
// clips and sprite names. Sampling finds the first key later than the time: sprites take the key
// before it, the other channels blend the two keys around the time. The binary search needs keys
// sorted by time, a precondition the constructor asserts.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float t) { return engine::Vector2::LerpUnclamped(a, b, t); }

template <class T>
bool IsSorted(const std::vector<Keyframe<T>>& keys) {
    return std::is_sorted(keys.begin(), keys.end(), [](const Keyframe<T>& a, const Keyframe<T>& b) {
        return a.time < b.time;
    });
}

// The first key after `time` (keys at exactly `time` count as reached).
template <class T>
auto After(const std::vector<Keyframe<T>>& keys, float time) {
    return std::upper_bound(keys.begin(), keys.end(), time,
                            [](float t, const Keyframe<T>& key) { return t < key.time; });
}

template <class T>
T Interpolated(const std::vector<Keyframe<T>>& keys, float time, T rest) {
    if (keys.empty()) return rest;
    const auto next = After(keys, time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    // When several keys share a time, the search passes them all and the last one becomes
    // `previous`, so a channel can jump at that moment.
    const Keyframe<T>& previous = *(next - 1);
    const float span = next->time - previous.time;
    // Keys 1.0 at 0 s and 1.2 at 0.4 s, sampled at 0.1 s: t is 0.25 and the result 1.05.
    return Lerp(previous.value, next->value, span > 0.0f ? (time - previous.time) / span : 1.0f);
}

template <class T>
T Stepped(const std::vector<Keyframe<T>>& keys, float time, T rest) {
    if (keys.empty()) return rest;
    const auto next = After(keys, time);
    // Before the first key its value already shows: with a first key at 0.2 s, time 0.1 s gives
    // that key's sprite.
    return next == keys.begin() ? keys.front().value : (next - 1)->value;
}

}  // namespace

SkeletonPose SkeletonClip::Sample(float time) const {
    const SkeletonPose rest;
    SkeletonPose pose;
    pose.sprite = Stepped(sprites, time, rest.sprite);
    pose.offset = Interpolated(offsets, time, rest.offset);
    pose.rotation = Interpolated(rotations, time, rest.rotation);
    pose.scale = Interpolated(scales, time, rest.scale);
    pose.alpha = Interpolated(alphas, time, rest.alpha);
    return pose;
}

SkeletonData::SkeletonData(std::string name, std::vector<std::string> spriteNames, std::vector<SkeletonClip> clips)
    : m_Name(std::move(name)), m_SpriteNames(std::move(spriteNames)), m_Clips(std::move(clips)) {
    // Checks the members, since the parameters have been moved from.
    for (const SkeletonClip& clip : m_Clips) {
        assert(IsSorted(clip.sprites) && IsSorted(clip.offsets) && IsSorted(clip.rotations) &&
               IsSorted(clip.scales) && IsSorted(clip.alphas) && "clip keys sorted by time");
        // Without asserts `key` has no use, hence the attribute.
        for ([[maybe_unused]] const Keyframe<int>& key : clip.sprites)
            assert(key.value >= 0 && key.value < static_cast<int>(m_SpriteNames.size()) && "sprite key out of range");
    }
}

int SkeletonData::FindClip(std::string_view name) const {
    for (std::size_t i = 0; i < m_Clips.size(); ++i)
        if (m_Clips[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string_view SkeletonData::SpriteName(int index) const {
    // The view points into m_SpriteNames, so it must not outlive this object.
    return index >= 0 && index < static_cast<int>(m_SpriteNames.size()) ? std::string_view(m_SpriteNames[index])
                                                                         : std::string_view();
}

}  // namespace skeleton
