// The engine's audio: source slots, voice assignment and the per-frame update.
// Sources are walked in slot order, so voice assignment and every backend call are deterministic.
#include "runtime/engine/audio/AudioSystem.h"

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "runtime/engine/audio/AudioAttenuation.h"
#include "runtime/engine/audio/AudioClipReader.h"
#include "runtime/engine/core/Log.h"

namespace engine {

// Drives the sources and shares the backend's limited voices among them. A play gets a new
// sequence number, a fresh volume and then a bid to the voice pool; a source that loses the bid
// keeps its clock running without a voice. Update advances the clocks, sends gains to held voices
// and then offers voices to the sources waiting for one. A source's m_Voice and the pool's owner
// entry describe the same holding, so acquiring, stealing and releasing must change both.
AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : m_Backend(std::move(backend)), m_Voices(m_Backend->MaxVoices()) {}

AudioSystem::~AudioSystem() {
    // A source does not give up its voice in its own destructor, so held voices are stopped here,
    // while the pool and backend still exist.
    for (auto& slot : m_Sources)
        if (slot.value) ReleaseVoice(*slot.value);
}

std::shared_ptr<const AudioClip> AudioSystem::LoadClip(std::string name, std::span<const std::uint8_t> bytes) {
    std::string error;
    const std::optional<AudioClipFormat> format = ReadAudioClipFormat(bytes, error);
    AudioPcm pcm;
    // The header is checked first, so a file with a bad one never reaches the decoder.
    if (!format || !m_Backend->Decode(bytes, pcm, error)) {
        Log::Error("Audio: cannot load sound '" + name + "': " + error);
        return nullptr;
    }
    return std::make_shared<const AudioClip>(std::move(name), *format, std::move(pcm));
}

std::shared_ptr<const AudioClip> AudioSystem::LoadClipFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("Audio: cannot open sound file '" + path + "'");
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return LoadClip(std::filesystem::path(path).stem().string(), bytes);
}

AudioSourceId AudioSystem::CreateSource() {
    const std::uint32_t index = m_Sources.Take();
    const AudioSourceId id{index, m_Sources[index].generation};
    // Private constructor: only the system makes sources.
    m_Sources[index].value.reset(new AudioSource(*this, id));
    return id;
}

void AudioSystem::DestroySource(AudioSourceId id) {
    AudioSource* source = Source(id);
    if (!source) return;
    // The pool knows owners by slot index, so the voice goes back before the slot does. Otherwise
    // a later steal would look up a source that is gone.
    ReleaseVoice(*source);
    m_Sources.Release(id.index);
}

AudioSource* AudioSystem::Source(AudioSourceId id) {
    if (!id.IsValid()) return nullptr;
    const std::unique_ptr<AudioSource>* source = m_Sources.Find(id.index, id.generation);
    return source ? source->get() : nullptr;
}

void AudioSystem::SetPaused(bool paused) {
    m_Paused = paused;
    for (auto& slot : m_Sources)
        if (slot.value) SyncVoicePause(*slot.value);
}

void AudioSystem::SetVolume(float volume) { m_Volume = std::clamp(volume, 0.0f, 1.0f); }

void AudioSystem::Update(float deltaSeconds) {
    assert(deltaSeconds >= 0.0f);
    for (auto& slot : m_Sources) {
        if (!slot.value) continue;
        AudioSource& source = *slot.value;
        if (source.m_State == AudioSource::State::Stopped) continue;
        // A paused source skips only the clock and fade; its volume and position are still
        // refreshed below.
        if (source.m_State == AudioSource::State::Playing && !m_Paused) source.Advance(deltaSeconds);
        // Advance may just have stopped the source at the end of its clip or fade-out, and its
        // voice is then already released.
        if (source.m_State == AudioSource::State::Stopped) continue;
        RefreshEffectiveVolume(source);
        if (source.HasVoice()) m_Backend->SetVoiceGain(source.m_Voice, source.m_EffectiveVolume);
    }
    // Voices freed above go to the sources playing without one, most important first.
    while (AudioSource* best = MostImportantVoiceless()) {
        // If the highest-ranked waiting source gets no voice, no lower-ranked one could, so the
        // search ends.
        if (!TryAcquireVoice(*best)) break;
    }
}

AudioSource* AudioSystem::MostImportantVoiceless() {
    AudioSource* best = nullptr;
    for (auto& slot : m_Sources) {
        AudioSource* source = slot.value.get();
        // Paused sources compete as well; the voice they get is started paused.
        if (!source || source->m_State == AudioSource::State::Stopped || source->HasVoice()) continue;
        if (!best || RankOf(*source).Outranks(RankOf(*best))) best = source;
    }
    return best;
}

AudioVoicePool::Rank AudioSystem::RankOf(const AudioSource& source) {
    // The pool keeps the rank given at Acquire, so a later SetPriority does not change how a voice
    // already held is defended.
    return {source.m_Priority, source.m_PlaySequence};
}

void AudioSystem::StartPlaying(AudioSource& source) {
    // On a replay the old voice goes back first; otherwise the source could be given a second one
    // and the first would stay taken.
    ReleaseVoice(source);
    source.m_PlaySequence = ++m_PlaySequence;
    // Must come before the bid, because StartVoice sends this volume as the starting gain.
    RefreshEffectiveVolume(source);
    TryAcquireVoice(source);
}

bool AudioSystem::TryAcquireVoice(AudioSource& source) {
    const AudioVoicePool::Claim claim =
        m_Voices.Acquire(source.m_Id.index, RankOf(source));
    if (claim.voice < 0) return false;
    // The loser is only marked voiceless. Its voice gets no StopVoice, as the start below reuses
    // the same number for the new owner.
    if (claim.stolenFrom != AudioVoicePool::kNoOwner) m_Sources[claim.stolenFrom].value->m_Voice = -1;
    source.m_Voice = claim.voice;
    StartVoice(source);
    return true;
}

void AudioSystem::StartVoice(AudioSource& source) {
    // Starting at m_Time lets a source that ran voiceless for 3 seconds at pitch 1 come in 3
    // seconds further on.
    m_Backend->StartVoice(source.m_Voice, {source.m_Clip, source.m_Time, source.m_Pitch, source.m_Loop,
                                           source.m_EffectiveVolume, IsVoicePaused(source)});
}

void AudioSystem::ReleaseVoice(AudioSource& source) {
    if (!source.HasVoice()) return;
    m_Backend->StopVoice(source.m_Voice);
    m_Voices.Release(source.m_Voice);
    source.m_Voice = -1;
}

void AudioSystem::RestartVoice(AudioSource& source) {
    if (source.HasVoice()) StartVoice(source);
}

void AudioSystem::SyncVoicePause(AudioSource& source) {
    if (source.HasVoice()) m_Backend->SetVoicePaused(source.m_Voice, IsVoicePaused(source));
}

bool AudioSystem::IsVoicePaused(const AudioSource& source) const {
    return m_Paused || source.m_State == AudioSource::State::Paused;
}

void AudioSystem::RefreshEffectiveVolume(AudioSource& source) {
    if (source.m_PositionProvider) source.m_Position = source.m_PositionProvider();
    const float distance = Vector3::Distance(source.m_Position, m_ListenerPosition);
    // Volume 0.5, group gain 0.8, spatial gain 1, fade 0.5 and global volume 1 give 0.2.
    source.m_EffectiveVolume = (source.m_Mute ? 0.0f : source.m_Volume) * m_Mixer.Gain(source.m_OutputGroup) *
                               SpatialGain(source.m_SpatialBlend, distance, source.m_MaxDistance) *
                               source.m_Fade * m_Volume;
}

}  // namespace engine
