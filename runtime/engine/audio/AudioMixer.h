// The mixer: a named tree of groups ("Master" at the root, then e.g. "Music" and "Sound") whose
// volumes and mutes multiply down the chain into the volume of every source routed to them.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// A group of one mixer; groups are never removed, so an id stays good for the mixer's lifetime.
// 0 is "none", which sources read as the master group.
struct AudioMixerGroupId {
    std::uint32_t value = 0;
    bool IsValid() const { return value != 0; }
    bool operator==(const AudioMixerGroupId&) const = default;
};

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, AudioMixerGroupId parent) : m_Name(std::move(name)), m_Parent(parent) {}

    const std::string& Name() const { return m_Name; }
    AudioMixerGroupId Parent() const { return m_Parent; }  // none for the master group

    float Volume() const { return m_Volume; }  // linear 0..1, default 1
    void SetVolume(float volume);              // clamped to 0..1
    // The same volume in decibels: 0 dB is full, kSilentDecibels and below is silence.
    static constexpr float kSilentDecibels = -80.0f;
    float VolumeDecibels() const;
    void SetVolumeDecibels(float decibels);    // above 0 dB is clamped to 0 dB

    bool Mute() const { return m_Mute; }
    void SetMute(bool mute) { m_Mute = mute; }

private:
    std::string m_Name;
    AudioMixerGroupId m_Parent;
    float m_Volume = 1.0f;
    bool m_Mute = false;
};

class AudioMixer {
public:
    static constexpr std::string_view kMasterGroupName = "Master";

    AudioMixer();

    AudioMixerGroupId Master() const { return {1}; }
    // A new group under `parent` (none means the master group). Names are unique in a mixer: a
    // name already taken logs an error and gives none.
    AudioMixerGroupId AddGroup(std::string name, AudioMixerGroupId parent = {});
    AudioMixerGroupId FindGroup(std::string_view name) const;  // none when there is no such group

    AudioMixerGroup& Group(AudioMixerGroupId id);  // none means the master group
    const AudioMixerGroup& Group(AudioMixerGroupId id) const;

    // The product of volume and mute of the group and all its ancestors.
    float Gain(AudioMixerGroupId id) const;

private:
    std::deque<AudioMixerGroup> m_Groups;  // index = id - 1; a deque keeps references stable
};

}  // namespace engine
