// A tiny synthesiser for the placeholder sounds: tones with a pitch sweep, a wave shape and an
// attack/decay envelope, summed into mono float samples. Deterministic: noise has a fixed seed.
#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

enum class Wave { Sine, Square, Triangle, Noise };

struct Tone {
    float start = 0.0f;       // seconds from the clip's start
    float seconds = 0.1f;     // duration; the envelope reaches silence at the end
    float fromHz = 440.0f;    // pitch at the start, sliding linearly to toHz
    float toHz = 440.0f;
    float gain = 0.5f;        // peak amplitude, -1..1 full scale
    Wave wave = Wave::Sine;
    float attack = 0.005f;    // seconds to rise to the peak; then an exponential decay
};

struct SoundRecipe {
    const char* name;         // asset name: the file is <name>.ogg
    float seconds;            // clip length; loops are exactly one cycle long
    std::vector<Tone> tones;
};

// Mono samples at `frequency` frames per second, clipped to -1..1.
std::vector<float> Render(const SoundRecipe& recipe, int frequency);

}  // namespace soundgen
