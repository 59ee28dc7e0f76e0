// Sound plays: group checks, the clip cache, agent choice and the reports.
#include "runtime/appfw/sound/SoundComponent.h"

#include <span>

#include "runtime/engine/audio/AudioSystem.h"
#include "runtime/engine/core/Log.h"

namespace appfw {

SoundComponent::~SoundComponent() {
    *m_Alive = false;
    m_Groups.clear();
}

// The pointer stays good when more groups are added, because the list holds each group through its
// own unique_ptr; it dies with the component.
SoundGroup* SoundComponent::FindGroup(const std::string& name) const {
    for (const auto& group : m_Groups)
        if (group->Name() == name) return group.get();
    return nullptr;
}

// False, with an error logged, for an empty or taken name; the group already holding that name is
// left untouched.
bool SoundComponent::AddSoundGroup(const std::string& name, bool avoidBeingReplacedBySamePriority, bool mute,
                                   float volume, int agentCount) {
    if (name.empty() || FindGroup(name)) {
        engine::Log::Error("Sound group '" + name + "' cannot be added: the name is empty or taken.");
        return false;
    }
    // Mute and volume are applied before the group joins the list, so no lookup ever meets a
    // half-configured group.
    auto group = std::make_unique<SoundGroup>(m_Audio, name, avoidBeingReplacedBySamePriority, agentCount);
    group->SetMute(mute);
    group->SetVolume(volume);
    m_Groups.push_back(std::move(group));
    return true;
}

// Each call gets a fresh serial id, even one that fails at once, so an id is no proof that the
// sound plays: the outcome arrives as a queued event carrying the same id. The unnamed int has no
// effect.
int SoundComponent::PlaySound(const std::string& soundAssetName, const std::string& soundGroupName, int,
                              const PlaySoundParams& params, const SoundPlacement& placement, UserData userData) {
    const int serialId = ++m_LastSerialId;
    // Main thread only, and nothing below plays a sound again before it is done with it: the record's
    // strings keep their storage from one sound to the next (a loading sound keeps a copy).
    static Pending pending;
    // The record is reused between calls, so every field must be assigned here; one left out would
    // carry over from the previous sound.
    pending.Asset.assign(soundAssetName);
    pending.Group.assign(soundGroupName);
    pending.Params = params;
    pending.Placement = placement;
    pending.User = userData;
    SoundGroup* group = FindGroup(soundGroupName);
    if (!group) {
        Fail(serialId, pending, PlaySoundErrorCode::SoundGroupNotExist, "Sound group '" + soundGroupName + "' is not exist.");
        return serialId;
    }
    if (group->AgentCount() <= 0) {
        Fail(serialId, pending, PlaySoundErrorCode::SoundGroupHasNoAgent,
             "Sound group '" + soundGroupName + "' is have no sound agent.");
        return serialId;
    }
    // A cached clip starts within this call, without passing through m_Loading.
    if (const auto cached = m_Clips.find(soundAssetName); cached != m_Clips.end()) {
        Start(serialId, pending, cached->second);
        return serialId;
    }
    if (!m_Reader) {
        Fail(serialId, pending, PlaySoundErrorCode::LoadAssetFailure, "No asset reader for '" + soundAssetName + "'.");
        return serialId;
    }
    // Registered before the read begins: a reader that answered inside the call would otherwise
    // find no entry, and OnClipRead would drop the sound.
    m_Loading.emplace(serialId, pending);
    std::weak_ptr<bool> alive = m_Alive;
    m_Reader(soundAssetName, [this, alive, serialId](AssetReadResult result) {
        if (alive.lock()) OnClipRead(serialId, result);
    });
    return serialId;
}

// An entry in m_Loading means the sound is still wanted. It is moved out and erased before the
// result is looked at, so by the time Start or Fail runs the id no longer counts as loading.
void SoundComponent::OnClipRead(int serialId, const AssetReadResult& result) {
    const auto it = m_Loading.find(serialId);
    if (it == m_Loading.end()) return;  // stopped while loading
    const Pending pending = std::move(it->second);
    m_Loading.erase(it);
    if (!result.Success) {
        Fail(serialId, pending, PlaySoundErrorCode::LoadAssetFailure, result.ErrorMessage);
        return;
    }
    std::shared_ptr<const engine::AudioClip> clip = KeepClip(pending.Asset, result);
    if (!clip) {
        Fail(serialId, pending, PlaySoundErrorCode::LoadAssetFailure, "Can not decode sound '" + pending.Asset + "'.");
        return;
    }
    Start(serialId, pending, std::move(clip));
}

// Fills the cache without a serial id, so nothing is reported and StopSound can not cancel it. A
// failed read leaves no trace, and a later PlaySound reads the asset again.
void SoundComponent::ReadClipAhead(const std::string& soundAssetName) {
    if (!m_Reader || m_Clips.count(soundAssetName) > 0) return;
    std::weak_ptr<bool> alive = m_Alive;
    m_Reader(soundAssetName, [this, alive, soundAssetName](AssetReadResult result) {
        if (alive.lock() && result.Success) KeepClip(soundAssetName, result);
    });
}

// Decodes an asset once. If sounds 7 and 8 both ask for the same uncached clip, both read it, but
// the second to arrive gets the clip the first one decoded.
std::shared_ptr<const engine::AudioClip> SoundComponent::KeepClip(const std::string& soundAssetName,
                                                                  const AssetReadResult& result) {
    auto& clip = m_Clips[soundAssetName];
    if (!clip) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(result.Content.data());
        clip = m_Audio.LoadClip(soundAssetName, std::span<const std::uint8_t>(bytes, result.Content.size()));
    }
    if (clip) return clip;
    // The lookup above inserted an empty slot. It must go when decoding fails, or PlaySound would
    // take the null clip for a cached one.
    m_Clips.erase(soundAssetName);
    return nullptr;
}

// The group and agent are chosen now, not when the sound was requested, so a clip that took time
// to load competes with whatever is playing when it arrives. A missing group or source is reported
// as low priority too.
void SoundComponent::Start(int serialId, const Pending& pending, std::shared_ptr<const engine::AudioClip> clip) {
    SoundGroup* group = FindGroup(pending.Group);
    SoundGroup::Agent* agent = group ? group->PickAgent(pending.Params.Priority) : nullptr;
    engine::AudioSource* source = agent ? m_Audio.Source(agent->Source) : nullptr;
    if (!source) {
        Fail(serialId, pending, PlaySoundErrorCode::IgnoredDueToLowPriority,
             "Sound '" + pending.Asset + "' is ignored due to low priority.");
        return;
    }
    // The agent may still be playing an older sound. That one is cut off, and its serial id is
    // overwritten.
    source->Stop();
    agent->SerialId = serialId;
    agent->Priority = pending.Params.Priority;
    const PlaySoundParams& p = pending.Params;
    source->SetClip(std::move(clip));
    source->SetLoop(p.Loop);
    source->SetMute(p.MuteInSoundGroup);
    source->SetVolume(p.VolumeInSoundGroup);
    source->SetPitch(p.Pitch);
    // Priority 128 becomes 0, 0 becomes 128 and -128 becomes 256.
    source->SetPriority(128 - p.Priority);  // the voice pool ranks 0 highest
    source->SetSpatialBlend(p.SpatialBlend);
    source->SetMaxDistance(p.MaxDistance);
    // Clears what the agent's previous sound left behind; otherwise a sound with a fixed place or
    // none would keep following the old object.
    source->SetPositionProvider(nullptr);
    // Following needs both a positive blend and a live target; failing either, a given world
    // position is used instead.
    if (p.SpatialBlend > 0.0f && pending.Placement.Follow.IsValid()) {
        engine::Ref<engine::Transform> follow = pending.Placement.Follow;
        // Once its object is gone the sound stays where the source last was (the provider's answer at
        // the last audio update). The handle and the source fit the provider's own storage: no allocation.
        source->SetPosition(follow->Position());
        source->SetPositionProvider([follow, source] {
            const engine::Transform* t = follow.Get();
            return t ? t->Position() : source->Position();
        });
    } else if (pending.Placement.WorldPosition) {
        source->SetPosition(*pending.Placement.WorldPosition);
    }
    source->Play();
    if (p.Time > 0.0f) source->SetTime(p.Time);
    if (p.FadeInSeconds > 0.0f) source->FadeIn(p.FadeInSeconds);
    m_Events.Fire(this, PlaySoundSuccessEventArgs::Create(serialId, pending.Asset, pending.User));
}

// The message is logged first because the event then takes it over by move.
void SoundComponent::Fail(int serialId, const Pending& pending, PlaySoundErrorCode code, std::string message) {
    engine::Log::Warning("Play sound failure: " + message);
    m_Events.Fire(this, PlaySoundFailureEventArgs::Create(serialId, pending.Asset, pending.Group, code,
                                                          std::move(message), pending.User));
}

// Only agents are searched, so a sound that is still loading gives null.
engine::AudioSource* SoundComponent::SourceOf(int serialId) {
    for (const auto& group : m_Groups)
        if (SoundGroup::Agent* agent = group->FindAgent(serialId)) return m_Audio.Source(agent->Source);
    return nullptr;
}

// A loading sound is cancelled by dropping its entry, whatever the fade: its read still finishes,
// but OnClipRead then discards the result without caching the clip or firing an event.
bool SoundComponent::StopSound(int serialId, float fadeOutSeconds) {
    if (m_Loading.erase(serialId) > 0) return true;
    engine::AudioSource* source = SourceOf(serialId);
    if (!source) return false;
    if (fadeOutSeconds > 0.0f) source->FadeOut(fadeOutSeconds);
    else source->Stop();
    return true;
}

// Serial id 0 marks an agent that has been given no sound. Sounds still loading are not touched
// and will start later.
void SoundComponent::StopAllLoadedSounds(float fadeOutSeconds) {
    for (const auto& group : m_Groups)
        for (const SoundGroup::Agent& agent : group->Agents())
            if (agent.SerialId != 0) StopSound(agent.SerialId, fadeOutSeconds);
}

void SoundComponent::StopAllLoadingSounds() { m_Loading.clear(); }

// False for a sound still loading, which then starts unpaused once its clip arrives.
bool SoundComponent::PauseSound(int serialId) {
    engine::AudioSource* source = SourceOf(serialId);
    if (!source) return false;
    source->Pause();
    return true;
}

bool SoundComponent::ResumeSound(int serialId) {
    engine::AudioSource* source = SourceOf(serialId);
    if (!source) return false;
    source->UnPause();
    return true;
}

}  // namespace appfw
