// A backend without a device (headless runs, tests, CI): decodes nothing and records the state of
// each voice, so tests can see what would sound and how loud. Clocks are the AudioSystem's, so
// here too a clip ends after its length of Update time.
#pragma once

#include <vector>

#include "runtime/engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    struct VoiceState {
        std::shared_ptr<const AudioClip> clip;  // empty when the voice is stopped
        double startSeconds = 0.0;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        float gain = 0.0f;
        int starts = 0;  // how many times the voice was (re)started
    };

    static constexpr int kDefaultVoices = 32;

    explicit NullAudioBackend(int maxVoices = kDefaultVoices);

    std::string_view Name() const override { return "null"; }
    int MaxVoices() const override { return static_cast<int>(m_Voices.size()); }
    bool Decode(std::span<const std::uint8_t> bytes, AudioPcm& pcm, std::string& error) override;
    void StartVoice(int voice, const AudioVoiceStart& start) override;
    void StopVoice(int voice) override;
    void SetVoicePaused(int voice, bool paused) override;
    void SetVoiceGain(int voice, float gain) override;

    const VoiceState& Voice(int voice) const;
    bool IsVoicePlaying(int voice) const { return Voice(voice).clip != nullptr; }

private:
    std::vector<VoiceState> m_Voices;
};

}  // namespace engine
