// Agent choice and the group's mixer settings.
#include "runtime/appfw/sound/SoundGroup.h"

#include "runtime/engine/audio/AudioSystem.h"
#include "runtime/engine/math/Mathf.h"

namespace appfw {

SoundGroup::SoundGroup(engine::AudioSystem& audio, std::string name, bool avoidBeingReplacedBySamePriority,
                       int agentCount)
    : m_Audio(audio), m_Name(std::move(name)), m_AvoidBeingReplacedBySamePriority(avoidBeingReplacedBySamePriority) {
    engine::AudioMixer& mixer = audio.Mixer();
    // A mixer group that already carries this name is reused, so two owners of one name would
    // share its mute and volume.
    m_MixerGroup = mixer.FindGroup(m_Name);
    if (!m_MixerGroup.IsValid()) m_MixerGroup = mixer.AddGroup(m_Name, mixer.Master());
    for (int i = 0; i < agentCount; ++i) {
        Agent agent;
        agent.Source = audio.CreateSource();
        if (engine::AudioSource* source = audio.Source(agent.Source)) source->SetOutputGroup(m_MixerGroup);
        m_Agents.push_back(agent);
    }
}

SoundGroup::~SoundGroup() {
    for (const Agent& agent : m_Agents) m_Audio.DestroySource(agent.Source);
}

void SoundGroup::SetMute(bool mute) {
    m_Mute = mute;
    m_Audio.Mixer().Group(m_MixerGroup).SetMute(mute);
}

void SoundGroup::SetVolume(float volume) {
    // Volume() returns the clamped value, so asking for 1.5 reads back as 1.
    m_Volume = engine::Mathf::Clamp01(volume);
    m_Audio.Mixer().Group(m_MixerGroup).SetVolume(m_Volume);
}

bool SoundGroup::IsPlaying(const Agent& agent) const {
    const engine::AudioSource* source = m_Audio.Source(agent.Source);
    // A paused sound still holds its agent, which keeps it from being handed out as free and lets
    // FindAgent reach it for a resume.
    return source && (source->IsPlaying() || source->IsPaused());
}

SoundGroup::Agent* SoundGroup::PickAgent(int priority) {
    Agent* candidate = nullptr;
    for (Agent& agent : m_Agents) {
        // A free agent wins at once, even over a candidate already found.
        if (!IsPlaying(agent)) return &agent;
        const bool outranks = priority > agent.Priority || (priority == agent.Priority && !m_AvoidBeingReplacedBySamePriority);
        // With 5, 2 and 2 playing, a new 3 takes the first 2, since the strict comparison keeps
        // the earlier of equals.
        if (outranks && (!candidate || agent.Priority < candidate->Priority)) candidate = &agent;
    }
    return candidate;
}

SoundGroup::Agent* SoundGroup::FindAgent(int serialId) {
    // An agent keeps its serial id after its sound ends, so the id alone does not prove a match.
    for (Agent& agent : m_Agents)
        if (agent.SerialId == serialId && IsPlaying(agent)) return &agent;
    return nullptr;
}

}  // namespace appfw
