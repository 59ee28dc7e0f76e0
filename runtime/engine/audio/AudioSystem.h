// The engine's audio: owns the backend, the mixer groups and every source, keeps each source's
// clock and decides which sources hold the backend's voices. The frame loop calls Update once a
// frame with the unscaled frame time; everything runs on the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "runtime/engine/audio/AudioBackend.h"
#include "runtime/engine/audio/AudioClip.h"
#include "runtime/engine/audio/AudioMixer.h"
#include "runtime/engine/audio/AudioSource.h"
#include "runtime/engine/audio/AudioVoicePool.h"
#include "runtime/engine/core/SlotTable.h"
#include "runtime/engine/math/Vector3.h"

namespace engine {

class AudioSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioBackend& Backend() { return *m_Backend; }
    AudioMixer& Mixer() { return m_Mixer; }
    const AudioMixer& Mixer() const { return m_Mixer; }

    // A clip from WAV or Ogg Vorbis bytes, decoded by the backend. A damaged or unknown file logs
    // an error naming the clip and gives nothing.
    std::shared_ptr<const AudioClip> LoadClip(std::string name, std::span<const std::uint8_t> bytes);
    // The same from a file; the clip is named after the file without folder and extension.
    std::shared_ptr<const AudioClip> LoadClipFile(const std::string& path);

    AudioSourceId CreateSource();
    void DestroySource(AudioSourceId id);  // stops it; a stale or empty id is ignored
    // Nothing for a stale id. Look the source up again rather than keeping the pointer: it dies
    // with DestroySource.
    AudioSource* Source(AudioSourceId id);

    // The listener (the ear of 3D sounds).
    Vector3 ListenerPosition() const { return m_ListenerPosition; }
    void SetListenerPosition(Vector3 position) { m_ListenerPosition = position; }

    // Pause of everything: clocks, fades and voices stand still until unpaused. Sources keep their
    // own Play/Pause state.
    bool IsPaused() const { return m_Paused; }
    void SetPaused(bool paused);
    // Global volume, linear 0..1 (default 1), on top of the mixer; applied at the next Update.
    float Volume() const { return m_Volume; }
    void SetVolume(float volume);

    // Advances clocks and fades, applies positions, volumes and finished one-shots, and gives free
    // voices to sources playing without one. `deltaSeconds` is unscaled time: game time scale does
    // not slow sounds down.
    void Update(float deltaSeconds);

private:
    friend class AudioSource;

    // Hooks for AudioSource: what a change of its state means for its voice.
    void StartPlaying(AudioSource& source);
    void ReleaseVoice(AudioSource& source);
    void RestartVoice(AudioSource& source);
    void SyncVoicePause(AudioSource& source);

    bool TryAcquireVoice(AudioSource& source);
    AudioSource* MostImportantVoiceless();
    static AudioVoicePool::Rank RankOf(const AudioSource& source);
    void StartVoice(AudioSource& source);
    void RefreshEffectiveVolume(AudioSource& source);
    bool IsVoicePaused(const AudioSource& source) const;

    // Declared first so that it is destroyed last, after every source let go of its voice.
    std::unique_ptr<AudioBackend> m_Backend;
    AudioMixer m_Mixer;
    AudioVoicePool m_Voices;
    SlotTable<std::unique_ptr<AudioSource>> m_Sources;
    std::uint64_t m_PlaySequence = 0;
    Vector3 m_ListenerPosition;
    bool m_Paused = false;
    float m_Volume = 1.0f;
};

}  // namespace engine
