// Builds the samples a device voice plays for a clip started at an offset with a pitch.
// Linear interpolation: cheap, and good enough for the short effects a pitch is used on.
#include "runtime/engine/audio/VoicePcm.h"

#include <cassert>
#include <cmath>

namespace engine {

void BuildVoicePcm(const AudioPcm& pcm, std::size_t startFrame, double pitch, bool loop,
                   std::vector<std::int16_t>& out) {
    assert(pitch > 0.0);
    out.clear();
    const std::size_t frames = pcm.FrameCount();
    if (frames == 0 || startFrame >= frames) return;
    const std::size_t channels = static_cast<std::size_t>(pcm.channels);
    const std::size_t sourceFrames = loop ? frames : frames - startFrame;
    const auto outFrames = static_cast<std::size_t>(std::ceil(static_cast<double>(sourceFrames) / pitch));
    out.resize(outFrames * channels);
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double position = static_cast<double>(startFrame) + static_cast<double>(i) * pitch;
        const double whole = std::floor(position);
        const auto fraction = static_cast<float>(position - whole);
        std::size_t a = static_cast<std::size_t>(whole);
        std::size_t b = a + 1;
        if (loop) {
            a %= frames;
            b %= frames;
        } else if (b >= frames) {
            b = frames - 1;
        }
        for (std::size_t c = 0; c < channels; ++c) {
            const float sa = pcm.samples[a * channels + c];
            const float sb = pcm.samples[b * channels + c];
            out[i * channels + c] = static_cast<std::int16_t>(std::lround(sa + (sb - sa) * fraction));
        }
    }
}

}  // namespace engine
