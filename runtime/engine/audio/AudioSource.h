// One playing sound: a clip with loop, volume, pitch, priority, 2D/3D blend, fades and an output
// group. Owned by the AudioSystem and reached through an AudioSourceId, which goes stale when the
// source is destroyed; every change takes effect on the device at once or at the next Update.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "runtime/engine/audio/AudioClip.h"
#include "runtime/engine/audio/AudioMixer.h"
#include "runtime/engine/math/Vector3.h"

namespace engine {

class AudioSystem;

// Checked handle: slot index plus generation; generation 0 is "none".
struct AudioSourceId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool IsValid() const { return generation != 0; }
    bool operator==(const AudioSourceId&) const = default;
};

class AudioSource {
public:
    static constexpr int kHighestPriority = 0;
    static constexpr int kLowestPriority = 256;

    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    AudioSourceId Id() const { return m_Id; }

    // Changing the clip stops the source.
    const std::shared_ptr<const AudioClip>& Clip() const { return m_Clip; }
    void SetClip(std::shared_ptr<const AudioClip> clip);

    bool Loop() const { return m_Loop; }
    void SetLoop(bool loop);
    float Volume() const { return m_Volume; }  // linear 0..1, default 1
    void SetVolume(float volume);              // clamped to 0..1
    // Playback rate, 1 = as recorded (also raises the tone); clamped to kMinPitch..kMaxPitch.
    // A change while playing restarts the device voice at the current time.
    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 3.0f;
    float Pitch() const { return m_Pitch; }
    void SetPitch(float pitch);
    // 0 highest .. 256 lowest, default 128; clamped. Used when the next play competes for a voice.
    int Priority() const { return m_Priority; }
    void SetPriority(int priority);
    float SpatialBlend() const { return m_SpatialBlend; }  // 0 plain 2D (default) .. 1 fully 3D
    void SetSpatialBlend(float blend);                     // clamped to 0..1
    float MaxDistance() const { return m_MaxDistance; }    // world units where 3D gain reaches 0; 500
    void SetMaxDistance(float distance);                   // at least a tiny positive distance
    bool Mute() const { return m_Mute; }
    void SetMute(bool mute) { m_Mute = mute; }
    AudioMixerGroupId OutputGroup() const { return m_OutputGroup; }  // none = master
    void SetOutputGroup(AudioMixerGroupId group) { m_OutputGroup = group; }

    // World position for 3D gain. A provider, when set, is asked once per Update and wins over
    // SetPosition; it must stay callable until it is cleared (an empty function) or the source dies.
    Vector3 Position() const { return m_Position; }
    void SetPosition(Vector3 position) { m_Position = position; }
    void SetPositionProvider(std::function<Vector3()> provider) { m_PositionProvider = std::move(provider); }

    // Play starts from Time() when stopped (0 unless set) and restarts from 0 when playing or
    // paused. Without a clip it logs a warning and stays stopped.
    void Play();
    void Stop();  // time back to 0
    void Pause();
    void UnPause();
    // Play (as Play does) with a fade from silence to full over `seconds`.
    void FadeIn(float seconds);
    // Fade from the present level to silence over `seconds`, then stop; 0 stops at once.
    void FadeOut(float seconds);

    bool IsPlaying() const { return m_State == State::Playing; }  // false while paused by Pause
    bool IsPaused() const { return m_State == State::Paused; }
    float Time() const { return static_cast<float>(m_Time); }  // seconds into the clip
    void SetTime(float seconds);                                // clamped into the clip
    float Fade() const { return m_Fade; }                       // 0..1 level of the running fade

    // Volume x mute x group chain x 3D gain x fade x global volume, as of the last Update or play.
    float EffectiveVolume() const { return m_EffectiveVolume; }
    // False while playing silently because every voice holds a more important source.
    bool HasVoice() const { return m_Voice >= 0; }

private:
    friend class AudioSystem;
    enum class State { Stopped, Playing, Paused };

    AudioSource(AudioSystem& system, AudioSourceId id) : m_System(system), m_Id(id) {}

    // Moves the clock and the fade on by `deltaSeconds` of unpaused time; stops a finished one-shot
    // or a completed fade-out.
    void Advance(double deltaSeconds);
    void BeginPlay();
    void StartFade(float from, float to, float seconds, bool stopAtEnd);

    AudioSystem& m_System;  // owns this source and outlives it
    AudioSourceId m_Id;
    std::shared_ptr<const AudioClip> m_Clip;
    bool m_Loop = false;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    int m_Priority = 128;
    float m_SpatialBlend = 0.0f;
    float m_MaxDistance = 500.0f;
    bool m_Mute = false;
    AudioMixerGroupId m_OutputGroup;
    Vector3 m_Position;
    std::function<Vector3()> m_PositionProvider;

    State m_State = State::Stopped;
    double m_Time = 0.0;
    float m_Fade = 1.0f;
    float m_FadeTarget = 1.0f;
    float m_FadeRate = 0.0f;  // level per second toward the target
    bool m_StopWhenFaded = false;
    float m_EffectiveVolume = 0.0f;
    int m_Voice = -1;
    std::uint64_t m_PlaySequence = 0;
};

}  // namespace engine
