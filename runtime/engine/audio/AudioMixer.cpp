// The mixer's group tree. Decibels map to linear volume as 10^(dB/20), the amplitude ratio, with a
// floor at kSilentDecibels so that volume 0 has a finite decibel value.
#include "runtime/engine/audio/AudioMixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "runtime/engine/core/Log.h"

namespace engine {

// Keeps a tree of named volume groups as a flat deque in which each group stores its parent's id.
// An id is the group's index plus one, which leaves 0 free for none. Groups are only appended, and
// a parent has to exist before its child, so the walk in Gain climbs to ever smaller ids and ends
// at the master group.
void AudioMixerGroup::SetVolume(float volume) { m_Volume = std::clamp(volume, 0.0f, 1.0f); }

float AudioMixerGroup::VolumeDecibels() const {
    // log10 of 0 is minus infinity, so silence is answered before the formula. The max below does
    // the same for tiny volumes: 0.00001 would give -100 and is reported as -80.
    if (m_Volume <= 0.0f) return kSilentDecibels;
    return std::max(kSilentDecibels, 20.0f * std::log10(m_Volume));
}

void AudioMixerGroup::SetVolumeDecibels(float decibels) {
    // For example, -20 dB gives 0.1. At the floor the volume becomes exactly 0, not the 0.0001 the
    // formula would give.
    m_Volume = decibels <= kSilentDecibels ? 0.0f : std::pow(10.0f, std::min(decibels, 0.0f) / 20.0f);
}

AudioMixer::AudioMixer() { m_Groups.emplace_back(std::string(kMasterGroupName), AudioMixerGroupId{}); }

AudioMixerGroupId AudioMixer::AddGroup(std::string name, AudioMixerGroupId parent) {
    if (FindGroup(name).IsValid()) {
        Log::Error("Audio: mixer group '" + name + "' already exists");
        return {};
    }
    const AudioMixerGroupId resolvedParent = parent.IsValid() ? parent : Master();
    assert(resolvedParent.value <= m_Groups.size());
    m_Groups.emplace_back(std::move(name), resolvedParent);
    return {static_cast<std::uint32_t>(m_Groups.size())};
}

AudioMixerGroupId AudioMixer::FindGroup(std::string_view name) const {
    for (std::size_t i = 0; i < m_Groups.size(); ++i)
        if (m_Groups[i].Name() == name) return {static_cast<std::uint32_t>(i + 1)};
    return {};
}

AudioMixerGroup& AudioMixer::Group(AudioMixerGroupId id) {
    return const_cast<AudioMixerGroup&>(static_cast<const AudioMixer&>(*this).Group(id));
}

const AudioMixerGroup& AudioMixer::Group(AudioMixerGroupId id) const {
    const AudioMixerGroupId resolved = id.IsValid() ? id : Master();
    assert(resolved.value <= m_Groups.size());
    return m_Groups[resolved.value - 1];
}

float AudioMixer::Gain(AudioMixerGroupId id) const {
    float gain = 1.0f;
    for (AudioMixerGroupId at = id.IsValid() ? id : Master(); at.IsValid(); at = Group(at).Parent()) {
        const AudioMixerGroup& group = Group(at);
        // A group at 0.5 under a master at 0.8 gives 0.4; one muted ancestor makes the whole
        // product 0.
        gain *= group.Mute() ? 0.0f : group.Volume();
    }
    return gain;
}

}  // namespace engine
