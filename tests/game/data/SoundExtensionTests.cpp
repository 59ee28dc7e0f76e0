// Music and sounds by table id: one music track at a time, missing rows play nothing, positional sounds
// only with a place, and mute and volume choices kept in the settings and restored at the next launch.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/core/Entity.h"
#include "framework/core/GameEntryBase.h"
#include "game/data/DataTableExtension.h"
#include "game/data/SoundExtension.h"
#include "game/data/tables/QKMusicInfo.h"
#include "game/data/tables/QKSoundInfo.h"
#include "runtime/appfw/datatable/DataTableComponent.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/setting/MemorySettingHelper.h"
#include "runtime/appfw/setting/SettingComponent.h"
#include "runtime/appfw/sound/SoundComponent.h"
#include "runtime/engine/audio/AudioSystem.h"
#include "runtime/engine/audio/NullAudioBackend.h"
#include "runtime/engine/scene/Scene.h"
#include "tests/framework/core/CoreTestSupport.h"
#include "tests/game/data/TableRows.h"
#include "tests/runtime/engine/audio/AudioTestSupport.h"

namespace qk::main {
namespace {

using engine::LogType;
using testing::AddRows;

// An entity with no behaviour of its own. It exists so that a test can hand PlaySoundById an
// Entity to follow.
class FollowedEntity : public engine::Behaviour<FollowedEntity, Entity> {};

// A sound component with the game's two groups whose reads answer at once with a one-second clip.
struct SoundStage {
    // Sound is built on Audio, and the reader set below captures this, so a stage has to stay
    // where it was made: a copied or moved stage would still add to the Reads of the first one.
    explicit SoundStage(appfw::EventComponent& events) : Sound(Audio, events) {
        // The reader calls done before it returns, so a play call already has its source when it
        // hands back the serial id, and the tests can look at that source without running an
        // update first.
        Sound.SetAssetReader([this](const std::string& asset, appfw::AssetReadCallback done) {
            Reads.push_back(asset);
            // At 22050 samples a second and 2 bytes a sample, 44100 bytes of one channel last
            // exactly one second.
            const auto wav = engine::testing::MakeWav(1, 1, 22050, 16, 44100, 44100);
            done({true, std::string(wav.begin(), wav.end()), {}});
        });
        Sound.AddSoundGroup("Music", false, false, 1.0f, 1);
        // The positional test keeps three sounds of this group playing at the same time, so the
        // group needs room for at least three. With less, an earlier sound could be replaced
        // before it is checked.
        Sound.AddSoundGroup("Sound", false, false, 1.0f, 4);
    }
    // The playing source of a serial id, or null.
    const engine::AudioSource* Playing(std::string_view group, std::optional<int> serialId) {
        // Lets a test pass the result of a play call straight in: a call that started nothing
        // gives null here and fails the assertion instead of being dereferenced.
        if (!serialId) return nullptr;
        // The group is dereferenced without a check, so the name has to be one of the two the
        // constructor added.
        for (const appfw::SoundGroup::Agent& agent : Sound.GetSoundGroup(std::string(group))->Agents()) {
            const engine::AudioSource* source = Audio.Source(agent.Source);
            // The serial id alone is not enough, because an agent could still carry the id of a
            // sound that has stopped. Asking the source as well makes a stopped or replaced sound
            // give null.
            if (agent.SerialId == *serialId && source && source->IsPlaying()) return source;
        }
        return nullptr;
    }

    // Declared before Sound because Sound's constructor takes it. Members are destroyed in
    // reverse, so the audio system also outlives the component that uses it.
    engine::AudioSystem Audio{std::make_unique<engine::NullAudioBackend>()};
    appfw::SoundComponent Sound;
    std::vector<std::string> Reads;
};

class SoundExtensionTest : public ::testing::Test {
protected:
    // The extension's calls are given only the sound component, so the tables and settings are put
    // in the process-wide entry pointers before a test body runs.
    void SetUp() override {
        GameEntryBase::DataTable = &m_Tables;
        GameEntryBase::Setting = &m_Settings;
        // Each line starts with a tab, so the first column is empty and the id stands in the
        // second. A music row ends with its volume, 0.6 for track 1000.
        AddRows<QKMusicInfo>(m_Tables, "QK.Main.QKMusicInfo",
                             {"\t1000\thome music\tHomeMusic\t64\t0.6", "\t1001\tevent music\tEventMusic\t64\t0.8"});
        // Here the volume comes before the last column, the other way round from the music rows:
        // sound 102 has volume 0.5.
        AddRows<QKSoundInfo>(m_Tables, "QK.Main.QKSoundInfo",
                             {"\t102\teat food\tPropPickup\t0.5\t100", "\t201\tclick\tClick\t1.0\t64"});
    }
    // Runs while the members still exist, so the process-wide pointers are dropped before the
    // tables and settings they point to are destroyed.
    void TearDown() override { GameEntryBase::ResetProcessState(); }
    // The cast holds because m_Settings is built with a MemorySettingHelper below. The tests need
    // that type for its save counter.
    appfw::MemorySettingHelper& Saved() { return static_cast<appfw::MemorySettingHelper&>(m_Settings.Helper()); }

    // Must stay the first member: the tables and the stage are both constructed from it.
    appfw::EventComponent m_Events;
    appfw::DataTableComponent m_Tables{m_Events};
    appfw::SettingComponent m_Settings{std::make_unique<appfw::MemorySettingHelper>()};
    SoundStage m_Stage{m_Events};
    test::LogRecorder m_Log;
};

TEST_F(SoundExtensionTest, MusicLoopsFadesInAndReplacesTheTrackBefore) {
    const std::optional<int> home = SoundExtension::PlayMusic(m_Stage.Sound, 1000);
    const engine::AudioSource* playing = m_Stage.Playing("Music", home);
    ASSERT_TRUE(playing);
    EXPECT_EQ(m_Stage.Reads.back(), "Assets/GameMain/QKResources/Sounds/HomeMusic.ogg");
    EXPECT_TRUE(playing->Loop());
    EXPECT_FLOAT_EQ(playing->Volume(), 0.6f);
    EXPECT_EQ(playing->SpatialBlend(), 0.0f);
    // No update has run since the call, so the fade cannot have finished yet.
    EXPECT_LT(playing->Fade(), 1.0f);  // fading in

    // Asking for the track that is already playing starts it again under a new serial id; the call
    // does not hand back the old one.
    const std::optional<int> again = SoundExtension::PlayMusic(m_Stage.Sound, 1000);
    EXPECT_NE(again, home);
    EXPECT_TRUE(m_Stage.Playing("Music", again));
    EXPECT_EQ(SoundExtension::LastMusicID, 1000);

    EXPECT_EQ(SoundExtension::PlayMusic(m_Stage.Sound, 4242), std::nullopt);
    // The running track is stopped even though the missing row gives nothing to replace it, while
    // LastMusicID keeps the last track that did start.
    EXPECT_FALSE(m_Stage.Playing("Music", again));
    EXPECT_TRUE(m_Log.Has(LogType::Warning, "Can not load music '4242' from data table."));
    EXPECT_EQ(SoundExtension::LastMusicID, 1000);
}

TEST_F(SoundExtensionTest, SoundsArePositionalOnlyWithAnEntityOrAPlace) {
    engine::Scene scene;
    FollowedEntity& entity = scene.CreateGameObject("Snake").AddComponent<FollowedEntity>();
    struct Case {
        const char* Name;
        std::optional<int> SerialId;
        float SpatialBlend;
    };
    // The sounds start while this array is being filled, in the order written, so all three are
    // already playing when the loop checks the first.
    const Case cases[] = {
        {"plain", SoundExtension::PlaySoundById(m_Stage.Sound, 102), 0.0f},
        {"following", SoundExtension::PlaySoundById(m_Stage.Sound, 102, &entity), 1.0f},
        {"at a place", SoundExtension::PlaySoundById(m_Stage.Sound, 201, engine::Vector3(3, 4, 0), false), 1.0f},
    };
    for (const Case& c : cases) {
        const engine::AudioSource* source = m_Stage.Playing("Sound", c.SerialId);
        ASSERT_TRUE(source) << c.Name;
        EXPECT_EQ(source->SpatialBlend(), c.SpatialBlend) << c.Name;
        EXPECT_EQ(source->MaxDistance(), 40.0f) << c.Name;
    }
    EXPECT_FLOAT_EQ(m_Stage.Playing("Sound", cases[0].SerialId)->Volume(), 0.5f);
    EXPECT_EQ(m_Stage.Playing("Sound", cases[2].SerialId)->Position(), engine::Vector3(3, 4, 0));

    EXPECT_EQ(SoundExtension::PlaySoundById(m_Stage.Sound, 999), std::nullopt);
    EXPECT_TRUE(m_Log.Has(LogType::Warning, "Can not load UI sound '999' from data table."));

    // StopSound empties the id it is given, so it needs a variable of its own; the table entry is
    // const. The emptied id makes the second call return false.
    std::optional<int> stopped = cases[0].SerialId;
    EXPECT_TRUE(SoundExtension::StopSound(m_Stage.Sound, stopped));
    EXPECT_EQ(stopped, std::nullopt);
    EXPECT_FALSE(SoundExtension::StopSound(m_Stage.Sound, stopped));
}

TEST_F(SoundExtensionTest, MuteAndVolumeAreKeptAndTheNextLaunchRestoresThem) {
    SoundExtension::Mute(m_Stage.Sound, "Music", true);
    EXPECT_TRUE(m_Settings.GetBool("Setting.MusicMuted"));
    // Each change is saved at once, so the counter goes to 1 here and to 2 after the volume
    // change.
    EXPECT_EQ(Saved().SaveCount(), 1);
    SoundExtension::SetVolume(m_Stage.Sound, "Sound", 0.25f);
    EXPECT_EQ(m_Settings.GetFloat("Setting.SoundVolume"), 0.25f);
    EXPECT_EQ(Saved().SaveCount(), 2);
    EXPECT_TRUE(SoundExtension::IsMuted(m_Stage.Sound, "Music"));
    EXPECT_EQ(SoundExtension::GetVolume(m_Stage.Sound, "Sound"), 0.25f);

    // A muted group still plays its music, silently.
    const engine::AudioSource* music = m_Stage.Playing("Music", SoundExtension::PlayMusic(m_Stage.Sound, 1001));
    ASSERT_TRUE(music);
    m_Stage.Audio.Update(0.1f);
    EXPECT_EQ(music->EffectiveVolume(), 0.0f);

    // A second stage with fresh groups, unmuted and at volume 1.0. It shares only the events and
    // the settings with the first, so any difference from those starting values comes from the
    // restore.
    SoundStage nextLaunch(m_Events);
    SoundExtension::RestoreSavedGroupSettings(nextLaunch.Sound, m_Settings);
    EXPECT_TRUE(SoundExtension::IsMuted(nextLaunch.Sound, "Music"));
    EXPECT_FALSE(SoundExtension::IsMuted(nextLaunch.Sound, "Sound"));
    EXPECT_EQ(SoundExtension::GetVolume(nextLaunch.Sound, "Sound"), 0.25f);
    // The test never sets a music volume and the stage adds the group at 1.0, so 0.7 is what the
    // restore gives a group without a chosen volume.
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(nextLaunch.Sound, "Music"), 0.7f);
    // Still the two saves from above: neither playing music nor restoring writes the settings
    // again.
    EXPECT_EQ(Saved().SaveCount(), 2);
}

TEST_F(SoundExtensionTest, BadGroupNamesAreWarnedAndChangeNothing) {
    struct Case {
        const char* Group;
        const char* Warning;
    };
    const Case cases[] = {{"", "Sound group is invalid."}, {"Voice", "Sound group 'Voice' is invalid."}};
    for (const Case& c : cases) {
        m_Log.Clear();
        SoundExtension::Mute(m_Stage.Sound, c.Group, true);
        SoundExtension::SetVolume(m_Stage.Sound, c.Group, 0.1f);
        // A group that does not exist reads as silent: muted, and with volume 0.
        EXPECT_TRUE(SoundExtension::IsMuted(m_Stage.Sound, c.Group));
        EXPECT_EQ(SoundExtension::GetVolume(m_Stage.Sound, c.Group), 0.0f);
        // One warning for each of the four calls above, which is why the log is cleared at the
        // start of every case.
        EXPECT_EQ(m_Log.Count(LogType::Warning), 4) << c.Group;
        EXPECT_TRUE(m_Log.Has(LogType::Warning, c.Warning)) << c.Group;
    }
    EXPECT_EQ(m_Settings.Count(), 0);
    EXPECT_EQ(Saved().SaveCount(), 0);
}

}  // namespace
}  // namespace qk::main
