// The sound component: group checks, clips read once (or ahead) and cached, stops while loading, agents taken
// by priority, group mute and volume, and positional sounds following a transform.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/sound/SoundComponent.h"
#include "runtime/engine/audio/AudioSystem.h"
#include "runtime/engine/audio/NullAudioBackend.h"
#include "runtime/engine/scene/Scene.h"
#include "tests/runtime/appfw/LogCapture.h"
#include "tests/runtime/engine/audio/AudioTestSupport.h"

namespace appfw {
namespace {

// Drives the sound component with a reader that only stores each request and its callback, so a
// test decides when a load ends and how. Results come back as events, which two subscribers turn
// into "ok <serial>" or "fail <serial> <code>" lines in m_Results. Events are queued, so a line
// appears only after m_Events.Update, which DeliverReads also calls. Volumes are read from the
// audio source after m_Audio.Update.
class SoundComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Sound.SetAssetReader([this](const std::string& asset, AssetReadCallback done) {
            // The path is kept apart from the callback, so reads can still be counted after they
            // have been answered.
            m_Reads.push_back(asset);
            m_PendingReads.push_back(std::move(done));
        });
        m_Events.Subscribe(PlaySoundSuccessEventArgs::EventId, [this](EventSender, const GameEventArgs& e) {
            m_Results.push_back("ok " + std::to_string(static_cast<const PlaySoundSuccessEventArgs&>(e).SerialId));
        });
        m_Events.Subscribe(PlaySoundFailureEventArgs::EventId, [this](EventSender, const GameEventArgs& e) {
            const auto& f = static_cast<const PlaySoundFailureEventArgs&>(e);
            m_Results.push_back("fail " + std::to_string(f.SerialId) + " " + std::to_string(static_cast<int>(f.ErrorCode)));
        });
    }
    // Hands every waiting read a one-second WAV.
    void DeliverReads() {
        const auto wav = engine::testing::MakeWav(1, 1, 22050, 16, 44100, 44100);
        // The list is moved out first, so a callback that starts another read adds to the empty
        // member and not to the vector being walked. The clear is there because a moved-from
        // vector has no guaranteed contents.
        auto reads = std::move(m_PendingReads);
        m_PendingReads.clear();
        for (auto& done : reads) done({true, std::string(wav.begin(), wav.end()), {}});
        m_Events.Update();
    }
    // Answers the serial id of the play, which the result lines and the stop, pause and loading
    // calls use.
    int Play(const std::string& group, int priority, bool loop = false) {
        PlaySoundParams params;
        params.Priority = priority;
        params.Loop = loop;
        return m_Sound.PlaySound("Assets/Sounds/a.wav", group, 30, params);
    }

    testing::LogCapture m_Log;  // a refused play is logged as a warning
    engine::AudioSystem m_Audio{std::make_unique<engine::NullAudioBackend>()};
    EventComponent m_Events;
    // Works on m_Audio and m_Events, so it must be declared after both and is destroyed before
    // them.
    SoundComponent m_Sound{m_Audio, m_Events};
    std::vector<std::string> m_Reads;
    std::vector<AssetReadCallback> m_PendingReads;
    std::vector<std::string> m_Results;
};

TEST_F(SoundComponentTest, ClipIsReadOnceAndStopWhileLoadingDropsThePlay) {
    ASSERT_TRUE(m_Sound.AddSoundGroup("Sound", false, false, 1.0f, 4));
    const int first = Play("Sound", 0);
    const int dropped = Play("Sound", 0);
    EXPECT_TRUE(m_Sound.IsLoadingSound(first));
    // The play is dropped but its read stays pending. DeliverReads still answers that read, and it
    // yields neither an "ok" nor a "fail" line.
    EXPECT_TRUE(m_Sound.StopSound(dropped));
    DeliverReads();
    // The clip is cached by now, so updating the events is enough to get the result and no read
    // has to be delivered.
    const int cached = Play("Sound", 0);
    m_Events.Update();
    EXPECT_EQ(m_Reads.size(), 2u);  // one read per play while loading, none once cached
    EXPECT_EQ(m_Results, (std::vector<std::string>{"ok " + std::to_string(first), "ok " + std::to_string(cached)}));
    EXPECT_FALSE(m_Sound.StopSound(dropped));
}

TEST_F(SoundComponentTest, ClipReadAheadPlaysAtOnceAndIsReadOnce) {
    ASSERT_TRUE(m_Sound.AddSoundGroup("Sound", false, false, 1.0f, 4));
    m_Sound.ReadClipAhead("Assets/Sounds/a.wav");
    DeliverReads();
    // Reading ahead a clip that is already cached asks the reader for nothing, so m_Reads keeps a
    // single entry.
    m_Sound.ReadClipAhead("Assets/Sounds/a.wav");
    const int first = Play("Sound", 0);
    EXPECT_FALSE(m_Sound.IsLoadingSound(first));
    m_Events.Update();
    EXPECT_EQ(m_Reads, (std::vector<std::string>{"Assets/Sounds/a.wav"}));
    EXPECT_EQ(m_Results, (std::vector<std::string>{"ok " + std::to_string(first)}));

    // A read ahead that fails or does not decode caches nothing: the play reads again and reports it.
    for (const bool success : {false, true}) {
        SCOPED_TRACE(success);
        m_Reads.clear();
        m_Results.clear();
        m_Sound.ReadClipAhead("Assets/Sounds/bad.wav");
        // The exchange empties the member before the callbacks run, as in DeliverReads. With
        // success false the read itself fails; with true it delivers text that is no WAV.
        for (auto& done : std::exchange(m_PendingReads, {})) done({success, "not a clip", "missing"});
        PlaySoundParams params;
        const int bad = m_Sound.PlaySound("Assets/Sounds/bad.wav", "Sound", 30, params);
        EXPECT_TRUE(m_Sound.IsLoadingSound(bad));
        for (auto& done : std::exchange(m_PendingReads, {})) done({success, "not a clip", "missing"});
        m_Events.Update();
        // One read came from the read ahead and one from the play, so the failure was not
        // remembered.
        EXPECT_EQ(m_Reads.size(), 2u);
        // Data that does not decode is reported with the same code as a read that failed.
        EXPECT_EQ(m_Results, (std::vector<std::string>{"fail " + std::to_string(bad) + " " +
                                                       std::to_string(static_cast<int>(PlaySoundErrorCode::LoadAssetFailure))}));
    }
}

TEST_F(SoundComponentTest, AgentsGoToTheHigherPriority) {
    struct Case {
        bool avoidSamePriority;
        int playing;
        int incoming;
        bool replaced;
    };
    // Every group has one agent, so the incoming sound either takes it or is refused. A higher
    // priority takes it (0 -> 1) and a lower one does not (1 -> 0). Equal priorities (2 -> 2)
    // replace the old sound unless avoidSamePriority is set.
    const Case cases[] = {{false, 0, 1, true}, {false, 1, 0, false}, {false, 2, 2, true}, {true, 2, 2, false}};
    int group = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.avoidSamePriority << " " << c.playing << " -> " << c.incoming);
        // Each row gets its own group, because the looping sounds of earlier rows still hold their
        // agents.
        const std::string name = "G" + std::to_string(group++);
        ASSERT_TRUE(m_Sound.AddSoundGroup(name, c.avoidSamePriority, false, 1.0f, 1));
        const int old = Play(name, c.playing, true);
        // Only the first row has a read waiting; later rows find the clip cached, and this call
        // just dispatches the result of the old sound.
        DeliverReads();
        m_Results.clear();
        const int incoming = Play(name, c.incoming, true);
        m_Events.Update();
        EXPECT_EQ(m_Results.size(), 1u);
        // rfind from position 0 matches only at the start, so this is true for an "ok" line and
        // false for a "fail" line.
        EXPECT_EQ(m_Results[0].rfind("ok", 0) == 0, c.replaced);
        // Pausing works only on a sound that still holds an agent, so exactly one of the two calls
        // may answer true.
        EXPECT_EQ(m_Sound.PauseSound(old), !c.replaced);
        EXPECT_EQ(m_Sound.PauseSound(incoming), c.replaced);
    }
}

TEST_F(SoundComponentTest, UnknownGroupFailsAndMuteSilencesTheGroup) {
    Play("Nope", 0);
    m_Events.Update();
    // A refused play uses up a serial id as well, here the first one, 1.
    EXPECT_EQ(m_Results, (std::vector<std::string>{"fail 1 " + std::to_string(static_cast<int>(PlaySoundErrorCode::SoundGroupNotExist))}));

    ASSERT_TRUE(m_Sound.AddSoundGroup("Music", false, false, 0.5f, 1));
    Play("Music", 0, true);
    DeliverReads();
    m_Audio.Update(0.1f);
    // The group was made with one agent, so index 0 is the agent that plays the sound.
    const engine::AudioSource* source = m_Audio.Source(m_Sound.GetSoundGroup("Music")->Agents()[0].Source);
    EXPECT_NEAR(source->EffectiveVolume(), 0.5f, 1e-4f);
    m_Sound.GetSoundGroup("Music")->SetMute(true);
    m_Audio.Update(0.1f);
    EXPECT_EQ(source->EffectiveVolume(), 0.0f);
}

TEST_F(SoundComponentTest, PositionalSoundFollowsItsTransformAndKeepsTheLastPlace) {
    engine::Scene scene;
    engine::GameObject& emitter = scene.CreateGameObject("Emitter");
    ASSERT_TRUE(m_Sound.AddSoundGroup("Sound", false, false, 1.0f, 1));
    PlaySoundParams params;
    params.Loop = true;
    params.SpatialBlend = 1.0f;
    params.MaxDistance = 10.0f;
    SoundPlacement placement;
    placement.Follow = engine::Ref<engine::Transform>(&emitter.transform());
    m_Sound.PlaySound("Assets/Sounds/a.wav", "Sound", 30, params, placement);
    DeliverReads();
    const engine::AudioSource* source = m_Audio.Source(m_Sound.GetSoundGroup("Sound")->Agents()[0].Source);
    // Moved after the sound has started, so the volume can change only if the source follows the
    // transform. At 5 units, half of MaxDistance, it falls to one half.
    emitter.transform().SetPosition({5.0f, 0.0f, 0.0f});
    m_Audio.Update(0.1f);
    EXPECT_NEAR(source->EffectiveVolume(), 0.5f, 1e-3f);
    engine::Destroy(emitter);
    // The destroyed object goes away at the end of the frame. The volume then stays at 0.5, so the
    // source keeps its last position and does not fall back to another place.
    scene.RunEndOfFrame();
    m_Audio.Update(0.1f);
    EXPECT_NEAR(source->EffectiveVolume(), 0.5f, 1e-3f);
}

}  // namespace
}  // namespace appfw
