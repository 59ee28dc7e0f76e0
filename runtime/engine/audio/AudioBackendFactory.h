// Picks the backend for a run: the device when there is one, otherwise the null backend, so that
// a machine without sound (CI, a server) runs the game silently instead of failing.
#pragma once

#include <memory>

#include "runtime/engine/audio/AudioBackend.h"

namespace engine {

enum class AudioOutput {
    Device,  // the audio device, falling back to silence when it cannot be opened
    Silent,  // the null backend (headless runs and tests)
};

// `maxVoices`: how many sounds can be heard at once.
std::unique_ptr<AudioBackend> CreateAudioBackend(AudioOutput output, int maxVoices = 32);

}  // namespace engine
