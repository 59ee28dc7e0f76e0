// A named group of sound agents (one audio source each) sharing a mute switch and a volume through
// its own mixer group; a new sound takes a free agent or the one playing the least important sound.
#pragma once

#include <string>
#include <vector>

#include "runtime/engine/audio/AudioMixer.h"
#include "runtime/engine/audio/AudioSource.h"

namespace engine {
class AudioSystem;
}

namespace appfw {

class SoundGroup {
public:
    struct Agent {
        engine::AudioSourceId Source;
        int SerialId = 0;   // of the sound it plays or played last; 0 = never used
        int Priority = 0;
    };

    SoundGroup(engine::AudioSystem& audio, std::string name, bool avoidBeingReplacedBySamePriority, int agentCount);
    ~SoundGroup();
    SoundGroup(const SoundGroup&) = delete;
    SoundGroup& operator=(const SoundGroup&) = delete;

    const std::string& Name() const { return m_Name; }
    int AgentCount() const { return static_cast<int>(m_Agents.size()); }
    bool AvoidBeingReplacedBySamePriority() const { return m_AvoidBeingReplacedBySamePriority; }

    bool Mute() const { return m_Mute; }
    void SetMute(bool mute);
    float Volume() const { return m_Volume; }
    void SetVolume(float volume);

    // The agent a sound of this priority may take: a free one, else the lowest-priority playing one
    // that this sound outranks (or equals, unless the group avoids that). Null when none.
    Agent* PickAgent(int priority);
    Agent* FindAgent(int serialId);
    std::vector<Agent>& Agents() { return m_Agents; }
    engine::AudioMixerGroupId MixerGroup() const { return m_MixerGroup; }

private:
    bool IsPlaying(const Agent& agent) const;

    engine::AudioSystem& m_Audio;
    std::string m_Name;
    bool m_AvoidBeingReplacedBySamePriority;
    bool m_Mute = false;
    float m_Volume = 1.0f;
    engine::AudioMixerGroupId m_MixerGroup;
    std::vector<Agent> m_Agents;
};

}  // namespace appfw
