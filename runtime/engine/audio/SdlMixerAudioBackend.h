// The device backend: SDL_mixer channels as voices, grown as the system asks for more. Clips are
// decoded to the device's format on load; pitched or offset starts are resampled on play.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <SDL_mixer.h>

#include "runtime/engine/audio/AudioBackend.h"
#include "runtime/engine/audio/MixerLibrary.h"

namespace engine {

class SdlMixerAudioBackend final : public AudioBackend {
public:
    static constexpr int kDefaultVoices = 32;

    // Opens the default audio device; nothing (with `error`) when there is none. One instance at a
    // time per process: SDL_mixer's device is global.
    static std::unique_ptr<SdlMixerAudioBackend> Open(int maxVoices, std::string& error);
    ~SdlMixerAudioBackend() override;

    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    std::string_view Name() const override { return "sdl_mixer"; }
    int MaxVoices() const override { return static_cast<int>(m_Voices.size()); }
    bool Decode(std::span<const std::uint8_t> bytes, AudioPcm& pcm, std::string& error) override;
    void StartVoice(int voice, const AudioVoiceStart& start) override;
    void StopVoice(int voice) override;
    void SetVoicePaused(int voice, bool paused) override;
    void SetVoiceGain(int voice, float gain) override;

private:
    // The mixer thread reads `chunk` and the samples it points at while the channel plays; they
    // are only rewritten after Mix_HaltChannel, which waits for the mixer.
    struct Voice {
        Mix_Chunk chunk{};
        std::vector<std::int16_t> resampled;  // used when the start needs resampling
        std::shared_ptr<const AudioClip> clip;
        int volume = -1;                      // last Mix_Volume, 0..MIX_MAX_VOLUME
        bool paused = false;
    };

    SdlMixerAudioBackend(const MixerLibrary& mixer, int maxVoices, int frequency, int channels);
    void EnsureChannels(int voice);
    Voice& At(int voice);

    const MixerLibrary& m_Mix;
    std::vector<Voice> m_Voices;  // sized once: chunks must not move while channels play them
    int m_AllocatedChannels = 0;
    int m_Frequency = 0;
    int m_Channels = 0;
};

}  // namespace engine
