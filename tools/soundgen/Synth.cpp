// Renders tones into mono samples. The phase is integrated sample by sample so that a pitch sweep
// stays continuous; the decay falls to about -60 dB at the tone's end and is cut to zero there.
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

// xorshift32: the same noise on every run and machine.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : m_State(seed ? seed : 1u) {}
    float Next() {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        return static_cast<float>(m_State) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t m_State;
};

float Shape(Wave wave, double phase, Noise& noise) {
    const double cycle = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return static_cast<float>(std::sin(2.0 * std::numbers::pi * cycle));
        case Wave::Square: return cycle < 0.5 ? 1.0f : -1.0f;
        case Wave::Triangle: return static_cast<float>(cycle < 0.5 ? 4.0 * cycle - 1.0 : 3.0 - 4.0 * cycle);
        case Wave::Noise: return noise.Next();
    }
    return 0.0f;
}

float Envelope(const Tone& tone, float t) {
    if (t < tone.attack) return t / tone.attack;
    const float decaySeconds = std::max(tone.seconds - tone.attack, 1e-4f);
    return std::exp(-6.9f * (t - tone.attack) / decaySeconds);
}

}  // namespace

std::vector<float> Render(const SoundRecipe& recipe, int frequency) {
    const auto frames = static_cast<std::size_t>(std::lround(recipe.seconds * frequency));
    std::vector<float> out(frames, 0.0f);
    std::uint32_t seed = 0x9E3779B9u;
    for (const Tone& tone : recipe.tones) {
        Noise noise(seed += 0x6D2B79F5u);
        const auto first = static_cast<std::size_t>(std::lround(tone.start * frequency));
        const auto count = static_cast<std::size_t>(std::lround(tone.seconds * frequency));
        double phase = 0.0;
        for (std::size_t i = 0; i < count && first + i < frames; ++i) {
            const float t = static_cast<float>(i) / frequency;
            const float hz = tone.fromHz + (tone.toHz - tone.fromHz) * (t / tone.seconds);
            out[first + i] += tone.gain * Envelope(tone, t) * Shape(tone.wave, phase, noise);
            phase += static_cast<double>(hz) / frequency;
        }
    }
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
    return out;
}

}  // namespace soundgen
