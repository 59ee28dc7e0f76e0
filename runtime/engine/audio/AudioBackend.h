// The interface between the audio system and what makes sound: a fixed number of voices that play
// a clip from a time offset with a gain. The system decides which source owns which voice and keeps
// every source's clock; a backend only mirrors those decisions on its device.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "runtime/engine/audio/AudioClip.h"

namespace engine {

struct AudioVoiceStart {
    std::shared_ptr<const AudioClip> clip;  // kept alive by the backend until the voice stops
    double startSeconds = 0.0;              // offset into the clip
    float pitch = 1.0f;                     // playback rate, 1 = as recorded
    bool loop = false;
    float gain = 1.0f;                      // linear 0..1, applied before the first sample sounds
    bool paused = false;                    // start held (everything is paused)
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual std::string_view Name() const = 0;
    // Voices are numbered 0 .. MaxVoices()-1; the number never changes.
    virtual int MaxVoices() const = 0;

    // Decodes a file's bytes into what this backend plays. False (with `error`) when it cannot.
    virtual bool Decode(std::span<const std::uint8_t> bytes, AudioPcm& pcm, std::string& error) = 0;

    // Starting a voice that is already playing replaces what it plays.
    virtual void StartVoice(int voice, const AudioVoiceStart& start) = 0;
    virtual void StopVoice(int voice) = 0;
    virtual void SetVoicePaused(int voice, bool paused) = 0;
    virtual void SetVoiceGain(int voice, float gain) = 0;
};

}  // namespace engine
