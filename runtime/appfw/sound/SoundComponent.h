// The framework's sound component: sound groups of agents, sounds played by asset path into a group
// (the clip read once through the injected asset reader and kept), following a transform or at a
// place, stopped, paused and resumed by serial id; each play reports success or failure as an event.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/appfw/base/AssetRead.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/sound/PlaySoundEvents.h"
#include "runtime/appfw/sound/PlaySoundParams.h"
#include "runtime/appfw/sound/SoundGroup.h"
#include "runtime/engine/audio/AudioClip.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/scene/GameObject.h"

namespace engine {
class AudioSystem;
}

namespace appfw {

// Where a positional sound sounds from: a transform it follows (its last place once the transform is
// gone) or a fixed world position.
struct SoundPlacement {
    engine::Ref<engine::Transform> Follow;
    std::optional<engine::Vector3> WorldPosition;
};

// Main thread only. The audio system and the event component must outlive this one.
class SoundComponent {
public:
    static constexpr float DefaultFadeOutSeconds = 0.0f;

    SoundComponent(engine::AudioSystem& audio, EventComponent& events) : m_Audio(audio), m_Events(events) {}
    ~SoundComponent();
    SoundComponent(const SoundComponent&) = delete;
    SoundComponent& operator=(const SoundComponent&) = delete;

    // Reads a sound asset's bytes (WAV or Ogg Vorbis) by its path.
    void SetAssetReader(AssetReader reader) { m_Reader = std::move(reader); }

    // False (logged) when the name is empty or taken.
    bool AddSoundGroup(const std::string& name, bool avoidBeingReplacedBySamePriority, bool mute, float volume,
                       int agentCount);
    bool HasSoundGroup(const std::string& name) const { return FindGroup(name) != nullptr; }
    SoundGroup* GetSoundGroup(const std::string& name) { return FindGroup(name); }
    int SoundGroupCount() const { return static_cast<int>(m_Groups.size()); }

    // Returns the serial id (1, 2, ...) even when the play fails; the failure event says why.
    // `loadPriority` orders asset reads (higher first, where the reader supports it).
    int PlaySound(const std::string& soundAssetName, const std::string& soundGroupName, int loadPriority,
                  const PlaySoundParams& params, const SoundPlacement& placement = {}, UserData userData = nullptr);

    // Reads and decodes a clip into the cache without playing it, so that its first play starts at once
    // and allocates nothing. Nothing happens when it is cached already or there is no reader; a failed
    // read is left for a play to report.
    void ReadClipAhead(const std::string& soundAssetName);

    bool IsLoadingSound(int serialId) const { return m_Loading.count(serialId) > 0; }
    // A loading sound is dropped when it arrives; a playing one stops (fading out over the seconds
    // given). False when the id is neither.
    bool StopSound(int serialId, float fadeOutSeconds = DefaultFadeOutSeconds);
    void StopAllLoadedSounds(float fadeOutSeconds = DefaultFadeOutSeconds);
    void StopAllLoadingSounds();
    bool PauseSound(int serialId);
    bool ResumeSound(int serialId);

private:
    struct Pending {
        std::string Asset;
        std::string Group;
        PlaySoundParams Params;
        SoundPlacement Placement;
        UserData User = nullptr;
    };

    SoundGroup* FindGroup(const std::string& name) const;
    void OnClipRead(int serialId, const AssetReadResult& result);
    // The cached clip of a successful read, decoded on its first arrival; null (and not cached) when
    // it does not decode.
    std::shared_ptr<const engine::AudioClip> KeepClip(const std::string& soundAssetName, const AssetReadResult& result);
    void Start(int serialId, const Pending& pending, std::shared_ptr<const engine::AudioClip> clip);
    void Fail(int serialId, const Pending& pending, PlaySoundErrorCode code, std::string message);
    engine::AudioSource* SourceOf(int serialId);

    engine::AudioSystem& m_Audio;
    EventComponent& m_Events;
    AssetReader m_Reader;
    std::vector<std::unique_ptr<SoundGroup>> m_Groups;
    std::map<std::string, std::shared_ptr<const engine::AudioClip>> m_Clips;  // by asset path
    std::map<int, Pending> m_Loading;  // serial id -> the play waiting for its clip
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);  // late reads after destruction are ignored
    int m_LastSerialId = 0;
};

}  // namespace appfw
