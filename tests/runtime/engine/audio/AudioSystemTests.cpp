// The audio system on the null backend: volumes through the mixer chain, 3D gain, voice stealing
// by priority, fades, clip ends, pauses and stale source ids.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "runtime/engine/audio/AudioAttenuation.h"
#include "runtime/engine/audio/AudioSystem.h"
#include "runtime/engine/audio/NullAudioBackend.h"
#include "tests/runtime/engine/audio/AudioTestSupport.h"

namespace engine {
namespace {

using testing::MakeClip;

// Runs the audio system on a silent backend whose voices can be inspected, with time moved only by
// the steps the tests ask for.
class AudioSystemTest : public ::testing::Test {
protected:
    // Two voices are enough to play sources side by side, and few enough that a third has to
    // compete for one.
    static constexpr int kVoices = 2;
    static constexpr float kStep = 1.0f / 60.0f;

    AudioSystemTest() {
        auto backend = std::make_unique<NullAudioBackend>(kVoices);
        // The pointer is taken before ownership moves to the system; it stays usable as long as
        // m_System lives.
        m_Backend = backend.get();
        m_System = std::make_unique<AudioSystem>(std::move(backend));
    }

    // Creates a source with a clip, ready to play. A lower priority number means more important,
    // and 128 is the middle value. Tests hold several of these references while creating more
    // sources, so the system must keep existing sources at a stable address.
    AudioSource& NewSource(double clipSeconds = 2.0, int priority = 128) {
        AudioSource& source = *m_System->Source(m_System->CreateSource());
        source.SetClip(MakeClip(clipSeconds));
        source.SetPriority(priority);
        return source;
    }

    void Run(float seconds) {
        // Adding a half rounds to the nearest whole step: 0.15 seconds is 9 steps even if the
        // float product falls just below 9, where plain truncation would give 8.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) m_System->Update(kStep);
    }

    // Not owned; the system holds the backend.
    NullAudioBackend* m_Backend = nullptr;
    std::unique_ptr<AudioSystem> m_System;
};

TEST_F(AudioSystemTest, EffectiveVolumeIsSourceTimesGroupChainTimesGlobal) {
    struct Case {
        const char* what;
        float master, music, track, source, global;
        bool muteMusic, muteSource;
        float expected;
    };
    // In the second case 0.5 x 0.8 x 0.5 x 0.5 x 0.5 = 0.05. In the last, master 2 and source 3
    // are each cut to 1 before multiplying, so the result is 1 and not 6.
    const Case cases[] = {
        {"all full", 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, false, false, 1.0f},
        {"every level multiplies", 0.5f, 0.8f, 0.5f, 0.5f, 0.5f, false, false, 0.05f},
        {"muted parent silences the child group", 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, true, false, 0.0f},
        {"muted source", 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, false, true, 0.0f},
        {"volumes above 1 are clamped", 2.0f, 1.0f, 1.0f, 3.0f, 1.0f, false, false, 1.0f},
    };
    AudioMixer& mixer = m_System->Mixer();
    // Added without a parent, Music still hangs below the master group, as the master volume in
    // the cases counts towards the result.
    const AudioMixerGroupId music = mixer.AddGroup("Music");
    const AudioMixerGroupId track = mixer.AddGroup("Track", music);
    AudioSource& source = NewSource();
    source.SetOutputGroup(track);
    source.Play();
    // One playing source goes through all the cases, so every case sets every level and mute again
    // and nothing carries over from the one before.
    for (const Case& c : cases) {
        mixer.Group(mixer.Master()).SetVolume(c.master);
        mixer.Group(music).SetVolume(c.music);
        mixer.Group(music).SetMute(c.muteMusic);
        mixer.Group(track).SetVolume(c.track);
        source.SetVolume(c.source);
        source.SetMute(c.muteSource);
        m_System->SetVolume(c.global);
        // A step of zero passes the new volumes on to the voice without moving the clip towards
        // its end.
        m_System->Update(0.0f);
        EXPECT_FLOAT_EQ(source.EffectiveVolume(), c.expected) << c.what;
        EXPECT_FLOAT_EQ(m_Backend->Voice(0).gain, c.expected) << c.what;
    }
}

TEST(AudioMixer, NamesAreUniqueAndDecibelsMapToAmplitude) {
    testing::LogCapture log;
    AudioMixer mixer;
    const AudioMixerGroupId sound = mixer.AddGroup("Sound");
    EXPECT_EQ(mixer.FindGroup("Sound"), sound);
    // A duplicate name gets an invalid id and one logged error, and the first group remains.
    EXPECT_FALSE(mixer.AddGroup("Sound").IsValid());
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_FALSE(mixer.FindGroup("Voice").IsValid());

    AudioMixerGroup& group = mixer.Group(sound);
    // Amplitude is 10 to the power of dB / 20, so -6.0206 dB gives 0.5.
    group.SetVolumeDecibels(-6.0206f);
    EXPECT_NEAR(group.Volume(), 0.5f, 1e-4f);
    // The floor value means exact silence and reads back unchanged, although the logarithm of zero
    // has no finite value.
    group.SetVolumeDecibels(AudioMixerGroup::kSilentDecibels);
    EXPECT_EQ(group.Volume(), 0.0f);
    EXPECT_EQ(group.VolumeDecibels(), AudioMixerGroup::kSilentDecibels);
}

TEST(AudioAttenuation, LinearRolloffToMaxDistanceBlendedWith2D) {
    struct Case {
        float blend, distance, expected;
    };
    // The 3D part falls in a straight line from 1 at distance 0 to 0 at 40 and stays there. Blend
    // mixes it with the constant 2D gain of 1: at blend 0.5 and distance 20 that is 0.5 x 1 + 0.5
    // x 0.5 = 0.75.
    const Case cases[] = {
        {1.0f, 0.0f, 1.0f}, {1.0f, 20.0f, 0.5f}, {1.0f, 40.0f, 0.0f}, {1.0f, 100.0f, 0.0f},
        {0.0f, 100.0f, 1.0f}, {0.5f, 20.0f, 0.75f}, {0.5f, 100.0f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(SpatialGain(c.blend, c.distance, 40.0f), c.expected) << c.blend << " at " << c.distance;
}

TEST_F(AudioSystemTest, FollowedPositionIsReadEveryUpdate) {
    AudioSource& source = NewSource();
    source.SetSpatialBlend(1.0f);
    source.SetMaxDistance(40.0f);
    Vector3 followed{10.0f, 0.0f, 0.0f};
    // The lambda captures the local by reference, so changing followed below moves the source
    // without another call on it.
    source.SetPositionProvider([&] { return followed; });
    m_System->SetListenerPosition({-10.0f, 0.0f, 0.0f});
    source.Play();
    // From -10 to 10 is 20 of 40 units, which gives half volume. Play has already read the
    // position, as no update has run yet.
    EXPECT_FLOAT_EQ(source.EffectiveVolume(), 0.5f);
    followed = {30.0f, 0.0f, 0.0f};
    m_System->Update(kStep);
    // At x = 30 the distance is 40, exactly the maximum, so the gain reaches zero.
    EXPECT_FLOAT_EQ(source.EffectiveVolume(), 0.0f);
    EXPECT_EQ(source.Position(), followed);
}

TEST_F(AudioSystemTest, FullVoicesAreStolenOnlyFromLowerPriorities) {
    AudioSource& low = NewSource(2.0, 200);
    AudioSource& mid = NewSource(2.0, 128);
    AudioSource& high = NewSource(2.0, 10);
    AudioSource& lowest = NewSource(2.0, 256);
    low.Play();
    mid.Play();
    lowest.Play();  // both voices hold more important sources: plays silently
    EXPECT_TRUE(lowest.IsPlaying());
    EXPECT_FALSE(lowest.HasVoice());
    high.Play();  // takes the voice of the least important one
    EXPECT_TRUE(high.HasVoice());
    EXPECT_TRUE(mid.HasVoice());
    EXPECT_FALSE(low.HasVoice());
    EXPECT_TRUE(low.IsPlaying());

    AudioSource& sameAsMid = NewSource(2.0, 128);
    sameAsMid.Play();  // equal priority: the newer play wins over the older one
    EXPECT_TRUE(sameAsMid.HasVoice());
    EXPECT_FALSE(mid.HasVoice());
    EXPECT_TRUE(high.HasVoice());

    high.Stop();  // the freed voice goes to the most important voiceless source, at its own time
    // Waiting sources get a voice during an update, not inside Stop. Mid (128) goes ahead of low
    // (200) and lowest (256).
    Run(0.5f);
    EXPECT_TRUE(mid.HasVoice());
    EXPECT_FALSE(low.HasVoice());
    EXPECT_FALSE(lowest.HasVoice());
    // Either voice may have been reassigned, so the later start is taken; the other voice began at
    // 0. No update ran before Stop, so mid's own clock stands at one step, 1/60 second, when it
    // gets the voice.
    const double resumedAt = std::max(m_Backend->Voice(0).startSeconds, m_Backend->Voice(1).startSeconds);
    EXPECT_NEAR(resumedAt, kStep, 1e-6);
}

TEST_F(AudioSystemTest, FadesReachTheirTargets) {
    AudioSource& source = NewSource(10.0);
    source.FadeIn(1.0f);
    // Checked before any update: the fade must already apply when Play hands the voice its first
    // gain.
    EXPECT_FLOAT_EQ(source.EffectiveVolume(), 0.0f);
    EXPECT_EQ(m_Backend->Voice(0).gain, 0.0f);  // the voice starts silent, not at full volume
    Run(0.5f);
    EXPECT_NEAR(source.Fade(), 0.5f, 1e-3f);
    // Now 1.1 seconds into a fade of one second, which must stop at 1 and not overshoot.
    Run(0.6f);
    EXPECT_FLOAT_EQ(source.Fade(), 1.0f);
    EXPECT_FLOAT_EQ(m_Backend->Voice(0).gain, 1.0f);

    source.FadeOut(0.5f);
    Run(0.25f);
    EXPECT_NEAR(source.EffectiveVolume(), 0.5f, 1e-3f);
    EXPECT_TRUE(source.IsPlaying());
    // 0.55 seconds exceeds the half-second fade, and a finished fade-out stops the source and
    // releases its voice.
    Run(0.3f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(m_Backend->IsVoicePlaying(0));

    source.FadeIn(2.0f);
    Run(0.5f);
    source.FadeOut(1.0f);  // from a quarter, down to silence in the second given
    // The fade-in reached 0.5 / 2 = 0.25; half of the one-second fade-out then leaves 0.125. The
    // length covers the way from the current level, not from full volume.
    Run(0.5f);
    EXPECT_NEAR(source.Fade(), 0.125f, 1e-3f);
    // A fade of no length stops the source at once, without waiting for an update.
    source.FadeOut(0.0f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSystemTest, OneShotEndsAfterItsLengthAndLoopsWrap) {
    AudioSource& oneShot = NewSource(2.0);
    AudioSource& loop = NewSource(0.5);
    loop.SetLoop(true);
    oneShot.Play();
    loop.Play();
    Run(1.9f);
    EXPECT_TRUE(oneShot.IsPlaying());
    EXPECT_NEAR(oneShot.Time(), 1.9f, 1e-3f);
    // The total is 2.05 seconds: past the end of the 2-second clip, while the half-second loop has
    // wrapped four times and stands at 0.05.
    Run(0.15f);
    EXPECT_FALSE(oneShot.IsPlaying());
    // Ending by itself rewinds the source, so the next Play starts from the beginning.
    EXPECT_EQ(oneShot.Time(), 0.0f);
    EXPECT_FALSE(m_Backend->IsVoicePlaying(0));
    EXPECT_TRUE(loop.IsPlaying());
    EXPECT_NEAR(loop.Time(), 0.05f, 1e-3f);

    oneShot.SetPitch(2.0f);  // twice the rate: half the time
    oneShot.Play();
    // At double pitch 0.95 seconds covers 1.9 seconds of the clip, just short of its end; the next
    // 0.1 takes it past.
    Run(0.95f);
    EXPECT_TRUE(oneShot.IsPlaying());
    Run(0.1f);
    EXPECT_FALSE(oneShot.IsPlaying());
}

TEST_F(AudioSystemTest, GlobalPauseStopsClocksAndFadesAndHoldsVoices) {
    AudioSource& source = NewSource(2.0);
    source.FadeIn(1.0f);
    Run(0.5f);
    m_System->SetPaused(true);
    EXPECT_TRUE(m_Backend->Voice(0).paused);
    // Longer than the whole clip, so a clock that kept running would end the source and not merely
    // shift its time.
    Run(5.0f);
    EXPECT_NEAR(source.Time(), 0.5f, 1e-3f);
    EXPECT_NEAR(source.Fade(), 0.5f, 1e-3f);
    EXPECT_TRUE(source.IsPlaying());

    AudioSource& startedWhilePaused = NewSource(2.0);
    // Play during a global pause still takes a voice, but the voice must start held.
    startedWhilePaused.Play();
    EXPECT_TRUE(m_Backend->Voice(1).paused);

    m_System->SetPaused(false);
    EXPECT_FALSE(m_Backend->Voice(0).paused);
    Run(0.5f);
    // 0.5 seconds before the pause and 0.5 after it; the five paused seconds do not count.
    EXPECT_NEAR(source.Time(), 1.0f, 1e-3f);
}

TEST_F(AudioSystemTest, SourcePauseHoldsItsTimeAndPlayRestarts) {
    AudioSource& source = NewSource(2.0);
    source.Play();
    Run(0.5f);
    source.Pause();
    // A paused source does not count as playing, yet it keeps its voice, which the backend holds.
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(m_Backend->Voice(0).paused);
    Run(1.0f);
    source.UnPause();
    Run(0.5f);
    EXPECT_NEAR(source.Time(), 1.0f, 1e-3f);
    // Unlike UnPause, Play on a source already under way starts again from zero.
    source.Play();
    EXPECT_EQ(source.Time(), 0.0f);

    source.Stop();
    source.SetTime(1.5f);  // a start offset reaches the device
    source.Play();
    EXPECT_DOUBLE_EQ(m_Backend->Voice(0).startSeconds, 1.5);
}

TEST_F(AudioSystemTest, DestroyedSourceIdGoesStaleAndFreesItsVoice) {
    const AudioSourceId id = m_System->CreateSource();
    m_System->Source(id)->SetClip(MakeClip(2.0));
    m_System->Source(id)->Play();
    m_System->DestroySource(id);
    EXPECT_EQ(m_System->Source(id), nullptr);
    EXPECT_FALSE(m_Backend->IsVoicePlaying(0));
    const AudioSourceId reused = m_System->CreateSource();
    // The slot is used again, but the id as a whole differs, so an old id kept by a caller cannot
    // reach the new source.
    EXPECT_EQ(reused.index, id.index);
    EXPECT_NE(reused, id);
    // A default id refers to no source and yields null.
    EXPECT_EQ(m_System->Source(AudioSourceId{}), nullptr);
}

TEST_F(AudioSystemTest, PlayWithoutClipWarnsAndStaysStopped) {
    testing::LogCapture log;
    // Created directly because NewSource would give it a clip.
    AudioSource& source = *m_System->Source(m_System->CreateSource());
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(log.Warnings().size(), 1u);
}

}  // namespace
}  // namespace engine
