// Picks the backend for a run. Falling back logs one warning, at start-up, naming the reason;
// after that the game runs silent and nothing else mentions it.
#include "runtime/engine/audio/AudioBackendFactory.h"

#include <string>

#include "runtime/engine/audio/NullAudioBackend.h"
#include "runtime/engine/audio/SdlMixerAudioBackend.h"
#include "runtime/engine/core/Log.h"

namespace engine {

std::unique_ptr<AudioBackend> CreateAudioBackend(AudioOutput output, int maxVoices) {
    if (output == AudioOutput::Device) {
        std::string error;
        if (std::unique_ptr<AudioBackend> device = SdlMixerAudioBackend::Open(maxVoices, error)) return device;
        Log::Warning("Audio: " + error + "; the game runs without sound");
    }
    return std::make_unique<NullAudioBackend>(maxVoices);
}

}  // namespace engine
