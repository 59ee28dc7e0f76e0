// A sound asset: its name, format and length, and the PCM the playing backend decoded (if any).
// Clips are immutable once loaded and shared by the asset cache and the sources playing them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Interleaved signed 16-bit samples in the format of the audio device that decoded them.
// Empty when the backend plays nothing (the null backend decodes no audio).
struct AudioPcm {
    std::vector<std::int16_t> samples;
    int channels = 0;   // interleaved channels per frame
    int frequency = 0;  // frames per second

    std::size_t FrameCount() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};

// What the file's own header says about the sound, whatever the backend.
struct AudioClipFormat {
    int channels = 0;             // 1 mono, 2 stereo, ...
    int frequency = 0;            // sample frames per second of the file
    std::uint64_t frameCount = 0; // sample frames per channel
};

class AudioClip {
public:
    AudioClip(std::string name, AudioClipFormat format, AudioPcm pcm = {});

    const std::string& Name() const { return m_Name; }
    int Channels() const { return m_Format.channels; }
    int Frequency() const { return m_Format.frequency; }
    std::uint64_t Samples() const { return m_Format.frameCount; }
    float Length() const { return static_cast<float>(m_LengthSeconds); }
    double LengthSeconds() const { return m_LengthSeconds; }
    const AudioPcm& Pcm() const { return m_Pcm; }

private:
    std::string m_Name;
    AudioClipFormat m_Format;
    double m_LengthSeconds = 0.0;
    AudioPcm m_Pcm;
};

}  // namespace engine
