// Loading clips: formats and lengths read from WAV and Ogg headers, damaged files refused with a
// logged error, the generated game sounds loaded from the build's asset folder, and the device
// backend's decoding and its fallback to silence, with ALSA's own lines kept off stderr.
#include <alsa/asoundlib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "runtime/engine/audio/AudioBackendFactory.h"
#include "runtime/engine/audio/AudioClipReader.h"
#include "runtime/engine/audio/AudioSystem.h"
#include "runtime/engine/audio/NullAudioBackend.h"
#include "runtime/engine/audio/SdlMixerAudioBackend.h"
#include "tests/runtime/engine/audio/AudioTestSupport.h"

namespace engine {
namespace {

using testing::LogCapture;
using testing::MakeWav;
using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string SoundPath(const char* name) {
    const char* assets = std::getenv("SNAKE_ASSETS");
    return std::string(assets ? assets : "") + "/GameMain/QKResources/Sounds/" + name + ".ogg";
}

TEST(AudioClipReader, WavFormatAndLength) {
    struct Case {
        const char* what;
        Bytes bytes;
        int channels, frequency;
        std::uint64_t frames;
    };
    const Case cases[] = {
        {"mono 16-bit", MakeWav(1, 1, 22050, 16, 44100, 44100), 1, 22050, 22050},
        {"stereo 16-bit", MakeWav(1, 2, 44100, 16, 4000, 4000), 2, 44100, 1000},
        {"stereo float", MakeWav(3, 2, 48000, 32, 8000, 8000), 2, 48000, 1000},
        {"data cut short counts what is there", MakeWav(1, 1, 8000, 16, 200, 100000), 1, 8000, 100},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto format = ReadAudioClipFormat(c.bytes, error);
        ASSERT_TRUE(format) << c.what << ": " << error;
        EXPECT_EQ(format->channels, c.channels) << c.what;
        EXPECT_EQ(format->frequency, c.frequency) << c.what;
        EXPECT_EQ(format->frameCount, c.frames) << c.what;
    }
}

TEST(AudioClipLoading, DamagedFilesFailWithAnErrorNamingTheClip) {
    const Bytes ogg = ReadFile(SoundPath("ButtonClick"));
    ASSERT_GT(ogg.size(), 200u);
    Bytes notVorbis = ogg;
    notVorbis[28] = 0x4F;  // the first packet is no longer a Vorbis identification header
    const Bytes firstPageOnly(ogg.begin(), ogg.begin() + 58);  // every audio page missing
    Bytes riffWithoutFormat = MakeWav(1, 1, 8000, 16, 100, 100);
    riffWithoutFormat[24] = 'x';  // "fmt " becomes "xmt "
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"riff without format chunk", riffWithoutFormat},
        {"compressed wav", MakeWav(2, 1, 8000, 4, 100, 100)},
        {"zero channels", MakeWav(1, 0, 8000, 16, 100, 100)},
        {"ogg of another codec", notVorbis},
        {"ogg cut after its first page", firstPageOnly},
    };
    AudioSystem system(std::make_unique<NullAudioBackend>());
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(system.LoadClip("Broken", c.bytes), nullptr) << c.what;
        ASSERT_EQ(log.Errors().size(), 1u) << c.what;
        EXPECT_NE(log.Errors()[0].find("'Broken'"), std::string::npos) << log.Errors()[0];
    }
    LogCapture log;
    EXPECT_EQ(system.LoadClipFile("/nonexistent/Missing.ogg"), nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
}

// The placeholder sounds the build writes, with the lengths their recipes give.
struct GeneratedSound {
    const char* name;
    double seconds;
};
constexpr GeneratedSound kGeneratedSounds[] = {
    {"ButtonClick", 0.06}, {"CloseClick", 0.08}, {"WheelTick", 0.03}, {"PropPickup", 0.15},
    {"CoinPickup", 0.25},  {"Reward", 0.6},      {"KillingSpree", 0.6}, {"Kill", 0.3},
    {"Dead", 0.7},         {"WheelRoll", 0.4},   {"HomeMusic", 4.0},  {"EventMusic", 4.0},
};

TEST(AudioClipLoading, GeneratedSoundsLoadWithTheirLengths) {
    AudioSystem system(std::make_unique<NullAudioBackend>());
    for (const GeneratedSound& sound : kGeneratedSounds) {
        const auto clip = system.LoadClipFile(SoundPath(sound.name));
        ASSERT_NE(clip, nullptr) << sound.name;
        EXPECT_EQ(clip->Name(), sound.name);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_EQ(clip->Frequency(), 22050);
        EXPECT_NEAR(clip->LengthSeconds(), sound.seconds, 1e-4) << sound.name;
    }
}

// A scoped environment variable, so that tests choose the audio driver and device and leave the
// process as they found it.
class EnvironmentOverride {
public:
    EnvironmentOverride(const char* name, const char* value) : m_Name(name) {
        if (const char* old = std::getenv(name)) m_Old = old;
        setenv(name, value, 1);
    }
    ~EnvironmentOverride() {
        if (m_Old)
            setenv(m_Name, m_Old->c_str(), 1);
        else
            unsetenv(m_Name);
    }

private:
    const char* m_Name;
    std::optional<std::string> m_Old;
};

class AudioDriverOverride : public EnvironmentOverride {
public:
    explicit AudioDriverOverride(const char* driver) : EnvironmentOverride("SDL_AUDIODRIVER", driver) {}
};

// What the process writes to stderr while one lives (the descriptor itself: libraries write there).
class StderrCapture {
public:
    StderrCapture() : m_File(std::tmpfile()), m_Saved(dup(STDERR_FILENO)) {
        std::fflush(stderr);
        dup2(fileno(m_File), STDERR_FILENO);
    }
    ~StderrCapture() {
        Finish();
        std::fclose(m_File);
    }
    // Restores stderr and answers what was written.
    std::string Finish() {
        if (m_Saved >= 0) {
            std::fflush(stderr);
            dup2(m_Saved, STDERR_FILENO);
            close(m_Saved);
            m_Saved = -1;
        }
        std::string text;
        std::rewind(m_File);
        for (int c = std::fgetc(m_File); c != EOF; c = std::fgetc(m_File)) text += static_cast<char>(c);
        return text;
    }

private:
    std::FILE* m_File;
    int m_Saved;
};

TEST(AudioBackend, MissingDeviceFallsBackToSilenceWithOneWarning) {
    AudioDriverOverride driver("no-such-driver");
    LogCapture log;
    const auto backend = CreateAudioBackend(AudioOutput::Device, 4);
    EXPECT_EQ(backend->Name(), "null");
    EXPECT_EQ(backend->MaxVoices(), 4);
    EXPECT_EQ(log.Warnings().size(), 1u);
}

// ALSA prints its own lines about a device that does not open; they become part of the one warning,
// and a report of ALSA's at another time is one warning of the log.
TEST(AudioBackend, AlsaAddsNoLinesOfItsOwnToStderr) {
    AudioDriverOverride driver("alsa");
    const EnvironmentOverride device("AUDIODEV", "snake-no-such-device");
    LogCapture log;
    StderrCapture printed;
    const auto backend = CreateAudioBackend(AudioOutput::Device, 4);
    snd_pcm_t* pcm = nullptr;
    EXPECT_NE(snd_pcm_open(&pcm, "snake-no-such-device", SND_PCM_STREAM_PLAYBACK, 0), 0);
    const std::string text = printed.Finish();
    EXPECT_EQ(backend->Name(), "null");
    EXPECT_EQ(text.find("ALSA lib"), std::string::npos) << text;
    const std::vector<std::string> warnings = log.Warnings();
    ASSERT_EQ(warnings.size(), 2u) << text;
    EXPECT_NE(warnings[0].find("without sound"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("ALSA: Unknown PCM snake-no-such-device"), std::string::npos) << warnings[1];
}

// SDL's "dummy" driver mixes into nothing: the real mixer path without a sound card.
TEST(AudioBackend, DeviceDecodesGeneratedSoundsAndPlaysPitchedVoices) {
    AudioDriverOverride driver("dummy");
    std::string error;
    auto device = SdlMixerAudioBackend::Open(4, error);
    if (!device) GTEST_SKIP() << "no dummy audio driver: " << error;
    SdlMixerAudioBackend* backend = device.get();
    AudioSystem system(std::move(device));
    for (const GeneratedSound& sound : kGeneratedSounds) {
        const auto clip = system.LoadClipFile(SoundPath(sound.name));
        ASSERT_NE(clip, nullptr) << sound.name;
        const AudioPcm& pcm = clip->Pcm();
        EXPECT_GT(pcm.frequency, 0);
        EXPECT_NEAR(static_cast<double>(pcm.FrameCount()) / pcm.frequency, sound.seconds, 0.01) << sound.name;
    }
    LogCapture log;
    AudioSource& source = *system.Source(system.CreateSource());
    source.SetClip(system.LoadClipFile(SoundPath("HomeMusic")));
    source.SetLoop(true);
    source.SetPitch(1.5f);
    source.Play();
    source.SetTime(3.0f);
    system.Update(1.0f / 60.0f);
    EXPECT_TRUE(source.HasVoice());
    source.Stop();
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_EQ(backend->Name(), "sdl_mixer");
}

}  // namespace
}  // namespace engine
