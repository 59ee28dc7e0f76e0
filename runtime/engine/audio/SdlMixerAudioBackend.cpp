// The device backend on SDL_mixer. Every call runs on the main thread; SDL_mixer's own thread
// only reads the chunks of playing channels, and the Mix_* calls lock it out while they change.
#include "runtime/engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "runtime/engine/audio/AlsaMessages.h"
#include "runtime/engine/audio/VoicePcm.h"
#include "runtime/engine/core/Log.h"

namespace engine {
namespace {

// Plays clips on SDL_mixer, with voice n on channel n. Open starts the library, SDL's audio
// subsystem and the device in that order, undoes the started steps when a later one fails, and
// hands the constructor the rate and channel count the device really has. Decode converts to that
// same format, so StartVoice can point a chunk straight at a clip's samples, or at a resampled
// copy for an offset or a pitch. Since the mixer reads those samples while a channel plays, a
// channel is halted before its clip or buffer changes.
constexpr int kDeviceFrequency = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kDeviceBufferFrames = 1024;  // about 23 ms of latency at 44.1 kHz
constexpr int kFirstChannels = 8;

}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Open(int maxVoices, std::string& error) {
    assert(maxVoices > 0);
    // ALSA's complaints while the device opens become part of the one warning of a failed open.
    RouteAlsaMessages();
    // Lives until Open returns, so both the failure texts and the final info lines can read what
    // it collected.
    const AlsaMessageCapture alsa;
    const auto withAlsa = [&alsa](std::string reason) {
        const std::vector<std::string> lines = alsa.Lines();
        if (!lines.empty()) reason += " (ALSA: " + lines.front() + ")";
        return reason;
    };
    const MixerLibrary* mixer = LoadMixer(error);
    if (!mixer) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = withAlsa(std::string("no audio driver: ") + SDL_GetError());
        return nullptr;
    }
    mixer->Mix_Init(MIX_INIT_OGG);
    if (mixer->Mix_OpenAudio(kDeviceFrequency, AUDIO_S16SYS, kDeviceChannels, kDeviceBufferFrames) != 0) {
        error = withAlsa(std::string("cannot open the audio device: ") + Mix_GetError());
        mixer->Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device may run at another rate or channel count than asked for. Those are accepted and
    // passed on, but the sample format must match because the samples are handled as 16-bit
    // integers everywhere.
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    mixer->Mix_QuerySpec(&frequency, &format, &channels);
    if (format != AUDIO_S16SYS) {
        error = "the audio device did not accept 16-bit samples";
        mixer->Mix_CloseAudio();
        mixer->Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device plays: what ALSA said on the way is no longer a problem.
    for (const std::string& line : alsa.Lines()) Log::Info("ALSA: " + line);
    // The constructor is private, which rules out std::make_unique here.
    return std::unique_ptr<SdlMixerAudioBackend>(new SdlMixerAudioBackend(*mixer, maxVoices, frequency, channels));
}

SdlMixerAudioBackend::SdlMixerAudioBackend(const MixerLibrary& mixer, int maxVoices, int frequency, int channels)
    : m_Mix(mixer), m_Voices(static_cast<std::size_t>(maxVoices)), m_Frequency(frequency), m_Channels(channels) {
    // EnsureChannels takes a voice index, hence the minus one: with 32 voices it gets 7 and
    // allocates 8 channels, with 4 voices it gets 3 and allocates 4.
    EnsureChannels(std::min(kFirstChannels, maxVoices) - 1);
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // Channel -1 means all of them. This runs before the members are destroyed, so no channel
    // still reads a voice's chunk or samples when they go.
    m_Mix.Mix_HaltChannel(-1);
    m_Mix.Mix_CloseAudio();
    m_Mix.Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerAudioBackend::Decode(std::span<const std::uint8_t> bytes, AudioPcm& pcm, std::string& error) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_mixer close the stream, on failure as well, so there is nothing to free on
    // the error path.
    Mix_Chunk* chunk = stream ? m_Mix.Mix_LoadWAV_RW(stream, 1) : nullptr;
    if (!chunk) {
        error = Mix_GetError();
        return false;
    }
    pcm.channels = m_Channels;
    pcm.frequency = m_Frequency;
    // alen counts bytes, while samples counts 16-bit values over all channels: 4096 bytes become
    // 2048 samples, or 1024 stereo frames.
    pcm.samples.resize(chunk->alen / sizeof(std::int16_t));
    std::memcpy(pcm.samples.data(), chunk->abuf, pcm.samples.size() * sizeof(std::int16_t));
    m_Mix.Mix_FreeChunk(chunk);
    return true;
}

void SdlMixerAudioBackend::EnsureChannels(int voice) {
    if (voice < m_AllocatedChannels) return;
    // Doubling keeps reallocations rare. With 8 channels, voice 8 gives max(9, 16) = 16, and voice
    // 20 gives max(21, 16) = 21; the result never exceeds MaxVoices.
    m_AllocatedChannels = std::min(MaxVoices(), std::max(voice + 1, m_AllocatedChannels * 2));
    m_Mix.Mix_AllocateChannels(m_AllocatedChannels);
}

SdlMixerAudioBackend::Voice& SdlMixerAudioBackend::At(int voice) {
    assert(voice >= 0 && voice < MaxVoices());
    return m_Voices[static_cast<std::size_t>(voice)];
}

void SdlMixerAudioBackend::StartVoice(int voice, const AudioVoiceStart& start) {
    EnsureChannels(voice);
    Voice& v = At(voice);
    // Must come before the clip is replaced: dropping the old clip may free the samples that the
    // channel is still reading.
    m_Mix.Mix_HaltChannel(voice);
    v.clip = start.clip;
    v.paused = false;
    const AudioPcm& pcm = v.clip->Pcm();
    const auto startFrame = static_cast<std::size_t>(std::max(0.0, start.startSeconds) * pcm.frequency);
    const std::int16_t* samples = pcm.samples.data();
    std::size_t count = pcm.samples.size();
    // A plain start plays the clip's own samples without a copy. At 44100 Hz a start at 0.5 s
    // gives frame 22050 and takes the resampling path.
    if (startFrame != 0 || start.pitch != 1.0f) {
        BuildVoicePcm(pcm, startFrame, start.pitch, start.loop, v.resampled);
        samples = v.resampled.data();
        count = v.resampled.size();
    }
    if (count == 0) return;  // nothing decoded (or started past the end): a silent voice
    // Zero marks the samples as not owned by SDL_mixer; they belong to the clip or to v.resampled.
    v.chunk.allocated = 0;
    v.chunk.abuf = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(samples));
    v.chunk.alen = static_cast<Uint32>(count * sizeof(std::int16_t));
    v.chunk.volume = MIX_MAX_VOLUME;
    // No real volume equals -1, so the next SetVoiceGain cannot be skipped as unchanged.
    v.volume = -1;
    // A voice started paused sounds nothing: silent until Mix_Pause has taken hold.
    SetVoiceGain(voice, start.paused ? 0.0f : start.gain);
    // The loop argument counts repeats: -1 repeats forever, 0 plays once.
    if (m_Mix.Mix_PlayChannel(voice, &v.chunk, start.loop ? -1 : 0) < 0) {
        Log::Warning("Audio: cannot play '" + v.clip->Name() + "': " + Mix_GetError());
        return;
    }
    // Pausing needs a playing channel, so it follows the start. The real gain is set afterwards,
    // ready for the resume.
    if (start.paused) {
        SetVoicePaused(voice, true);
        SetVoiceGain(voice, start.gain);
    }
}

void SdlMixerAudioBackend::StopVoice(int voice) {
    Voice& v = At(voice);
    if (voice < m_AllocatedChannels) m_Mix.Mix_HaltChannel(voice);
    v.clip.reset();
    v.paused = false;
}

void SdlMixerAudioBackend::SetVoicePaused(int voice, bool paused) {
    Voice& v = At(voice);
    if (v.paused == paused || voice >= m_AllocatedChannels) return;
    v.paused = paused;
    if (paused)
        m_Mix.Mix_Pause(voice);
    else
        m_Mix.Mix_Resume(voice);
}

void SdlMixerAudioBackend::SetVoiceGain(int voice, float gain) {
    Voice& v = At(voice);
    // MIX_MAX_VOLUME is 128, so a gain of 0.5 becomes 64. Gains that round to the same step cause
    // no further mixer call.
    const int volume = static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    if (volume == v.volume || voice >= m_AllocatedChannels) return;
    v.volume = volume;
    m_Mix.Mix_Volume(voice, volume);
}

}  // namespace engine
