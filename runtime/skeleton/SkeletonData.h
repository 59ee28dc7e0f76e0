// Skeletal-animation data as the game's animated faces, tails, reactions and boxes use it: named
// clips of keyframes (sprite frames by name, offset, rotation, scale, alpha), sampled by time.
// Immutable once built and shared by every animated object that shows it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/engine/math/Vector2.h"

namespace skeleton {

// What an animated object shows at one moment, relative to its own transform.
struct SkeletonPose {
    int sprite = -1;  // index into SkeletonData::SpriteNames(); -1: no sprite frame
    engine::Vector2 offset;                      // local units
    float rotation = 0.0f;                       // degrees, counter-clockwise
    engine::Vector2 scale = engine::Vector2::One();
    float alpha = 1.0f;                          // 0..1, multiplies the object's tint
    bool operator==(const SkeletonPose&) const = default;
};

template <class T>
struct Keyframe {
    float time = 0.0f;  // seconds from the clip's start
    T value{};
};

// One named animation. Each channel's keys are sorted by time; a channel without keys keeps the
// rest pose (no sprite, no offset or rotation, scale 1, alpha 1). Sprite frames switch at their key;
// the other channels are interpolated linearly between keys and hold their first and last values
// before and after them.
struct SkeletonClip {
    std::string name;
    float duration = 0.0f;  // seconds of one pass
    std::vector<Keyframe<int>> sprites;
    std::vector<Keyframe<engine::Vector2>> offsets;
    std::vector<Keyframe<float>> rotations;
    std::vector<Keyframe<engine::Vector2>> scales;
    std::vector<Keyframe<float>> alphas;

    // `time` in seconds within one pass (0..duration).
    SkeletonPose Sample(float time) const;
};

class SkeletonData {
public:
    // `clips` in the order the data lists them (the first is "the skeleton's first animation");
    // their sprite keys index `spriteNames`.
    SkeletonData(std::string name, std::vector<std::string> spriteNames, std::vector<SkeletonClip> clips);

    const std::string& Name() const { return m_Name; }
    int ClipCount() const { return static_cast<int>(m_Clips.size()); }
    const SkeletonClip& Clip(int index) const { return m_Clips[static_cast<std::size_t>(index)]; }
    // -1 when no clip has this name.
    int FindClip(std::string_view name) const;
    // "" for -1 (and for indices out of range).
    std::string_view SpriteName(int index) const;
    const std::vector<std::string>& SpriteNames() const { return m_SpriteNames; }

private:
    std::string m_Name;
    std::vector<std::string> m_SpriteNames;
    std::vector<SkeletonClip> m_Clips;
};

}  // namespace skeleton
