// A backend without a device: decodes nothing and records the state of each voice.
// Misuse (a voice number out of range) asserts; nothing here can fail at run time.
#include "runtime/engine/audio/NullAudioBackend.h"

#include <cassert>

namespace engine {

NullAudioBackend::NullAudioBackend(int maxVoices) : m_Voices(static_cast<std::size_t>(maxVoices)) {
    assert(maxVoices > 0);
}

bool NullAudioBackend::Decode(std::span<const std::uint8_t>, AudioPcm& pcm, std::string&) {
    pcm = {};
    return true;
}

void NullAudioBackend::StartVoice(int voice, const AudioVoiceStart& start) {
    assert(voice >= 0 && voice < MaxVoices());
    VoiceState& state = m_Voices[static_cast<std::size_t>(voice)];
    state = {start.clip, start.startSeconds, start.pitch, start.loop, start.paused, start.gain, state.starts + 1};
}

void NullAudioBackend::StopVoice(int voice) {
    assert(voice >= 0 && voice < MaxVoices());
    VoiceState& state = m_Voices[static_cast<std::size_t>(voice)];
    state.clip.reset();
    state.paused = false;
}

void NullAudioBackend::SetVoicePaused(int voice, bool paused) {
    assert(voice >= 0 && voice < MaxVoices());
    m_Voices[static_cast<std::size_t>(voice)].paused = paused;
}

void NullAudioBackend::SetVoiceGain(int voice, float gain) {
    assert(voice >= 0 && voice < MaxVoices());
    m_Voices[static_cast<std::size_t>(voice)].gain = gain;
}

const NullAudioBackend::VoiceState& NullAudioBackend::Voice(int voice) const {
    assert(voice >= 0 && voice < MaxVoices());
    return m_Voices[static_cast<std::size_t>(voice)];
}

}  // namespace engine
