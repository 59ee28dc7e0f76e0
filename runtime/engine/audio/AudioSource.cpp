// One playing sound: its settings, its clock and its fade. What reaches the device (which voice,
// when it starts and stops) goes through the owning AudioSystem.
#include "runtime/engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "runtime/engine/audio/AudioSystem.h"
#include "runtime/engine/core/Log.h"

namespace engine {

// Runs one sound as a small state machine with its own clock, so its position does not depend on
// holding a voice. Play and FadeIn set up the fade and then share BeginPlay, which hands the
// source to the AudioSystem; the system's Update calls Advance while the source plays. Loop, pitch
// and time reach the backend only when a voice starts, so changing them restarts a held voice,
// while volume settings are just stored and read when the effective volume is next computed.
void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    Stop();
    m_Clip = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    if (loop == m_Loop) return;
    m_Loop = loop;
    m_System.RestartVoice(*this);
}

void AudioSource::SetVolume(float volume) { m_Volume = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::SetPitch(float pitch) {
    const float clamped = std::clamp(pitch, kMinPitch, kMaxPitch);
    if (clamped == m_Pitch) return;
    m_Pitch = clamped;
    m_System.RestartVoice(*this);
}

void AudioSource::SetPriority(int priority) { m_Priority = std::clamp(priority, kHighestPriority, kLowestPriority); }

void AudioSource::SetSpatialBlend(float blend) { m_SpatialBlend = std::clamp(blend, 0.0f, 1.0f); }

void AudioSource::SetMaxDistance(float distance) { m_MaxDistance = std::max(distance, 1e-3f); }

void AudioSource::Play() {
    StartFade(1.0f, 1.0f, 0.0f, false);
    BeginPlay();
}

void AudioSource::FadeIn(float seconds) {
    StartFade(0.0f, 1.0f, seconds, false);
    BeginPlay();
}

void AudioSource::BeginPlay() {
    if (!m_Clip) {
        Log::Warning("Audio: a source was asked to play without a clip");
        return;
    }
    // A stopped source keeps its time, so a SetTime made before Play chooses the starting point.
    if (m_State != State::Stopped) m_Time = 0.0;
    m_State = State::Playing;
    m_System.StartPlaying(*this);
}

void AudioSource::Stop() {
    m_System.ReleaseVoice(*this);
    m_State = State::Stopped;
    m_Time = 0.0;
    StartFade(1.0f, 1.0f, 0.0f, false);
}

void AudioSource::Pause() {
    if (m_State != State::Playing) return;
    m_State = State::Paused;
    m_System.SyncVoicePause(*this);
}

void AudioSource::UnPause() {
    if (m_State != State::Paused) return;
    m_State = State::Playing;
    m_System.SyncVoicePause(*this);
}

void AudioSource::FadeOut(float seconds) {
    if (m_State == State::Stopped) return;
    if (seconds <= 0.0f) {
        Stop();
        return;
    }
    // Starts from the current level, so fading out in the middle of a fade-in causes no jump in
    // volume.
    StartFade(m_Fade, 0.0f, seconds, true);
}

void AudioSource::SetTime(float seconds) {
    const double length = m_Clip ? m_Clip->LengthSeconds() : 0.0;
    m_Time = std::clamp(static_cast<double>(seconds), 0.0, length);
    m_System.RestartVoice(*this);
}

void AudioSource::StartFade(float from, float to, float seconds, bool stopAtEnd) {
    m_Fade = seconds > 0.0f ? from : to;
    m_FadeTarget = to;
    // The rate spreads the actual distance over the time: from 0.5 to 0 in 2 seconds is 0.25 per
    // second.
    m_FadeRate = seconds > 0.0f ? std::abs(to - from) / seconds : 0.0f;
    m_StopWhenFaded = stopAtEnd;
}

void AudioSource::Advance(double deltaSeconds) {
    if (m_Fade != m_FadeTarget) {
        const auto step = static_cast<float>(m_FadeRate * deltaSeconds);
        // min and max land exactly on the target, which the equality tests here rely on to see
        // that the fade is over.
        m_Fade = m_Fade < m_FadeTarget ? std::min(m_Fade + step, m_FadeTarget) : std::max(m_Fade - step, m_FadeTarget);
        if (m_Fade == m_FadeTarget && m_StopWhenFaded) {
            Stop();
            return;
        }
    }
    // The clock counts clip seconds: half a second at pitch 2 moves it by 1.
    m_Time += deltaSeconds * m_Pitch;
    const double length = m_Clip->LengthSeconds();
    if (m_Time < length) return;
    // The overshoot is kept, so a 2 second loop that reaches 2.3 goes on at 0.3. An empty clip
    // stops even when looping, as fmod by 0 gives no number.
    if (m_Loop && length > 0.0)
        m_Time = std::fmod(m_Time, length);
    else
        Stop();
}

}  // namespace engine
