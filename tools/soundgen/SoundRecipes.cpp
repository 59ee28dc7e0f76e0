// The placeholder sounds: blips for buttons, chimes for rewards and pickups, sweeps for kills and
// death, a rolling tick loop for the lucky wheel, and two short music loops (home and event).
#include "tools/soundgen/SoundRecipes.h"

#include <cmath>

namespace soundgen {
namespace {

// Equal temperament from a MIDI note number (69 = A4 = 440 Hz).
float Note(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

Tone Blip(float start, float seconds, int midi, float gain, Wave wave) {
    return {start, seconds, Note(midi), Note(midi), gain, wave};
}

Tone Sweep(float start, float seconds, float fromHz, float toHz, float gain, Wave wave) {
    return {start, seconds, fromHz, toHz, gain, wave};
}

// Notes of `midi` one after another, each `step` seconds apart and ringing for `ring` seconds.
void Arpeggio(std::vector<Tone>& tones, float start, float step, float ring, std::vector<int> midi, float gain,
              Wave wave) {
    for (std::size_t i = 0; i < midi.size(); ++i)
        if (midi[i] > 0) tones.push_back(Blip(start + step * static_cast<float>(i), ring, midi[i], gain, wave));
}

// A two-bar loop at 120 beats per minute (4 s): a melody in eighths over a bass in quarters. Every
// note ends inside the loop, so it repeats without a click. 0 in a line is a rest.
SoundRecipe MusicLoop(const char* name, std::vector<int> melody, std::vector<int> bass) {
    SoundRecipe recipe{name, 4.0f, {}};
    Arpeggio(recipe.tones, 0.0f, 0.25f, 0.24f, std::move(melody), 0.22f, Wave::Triangle);
    Arpeggio(recipe.tones, 0.0f, 0.5f, 0.45f, std::move(bass), 0.30f, Wave::Sine);
    return recipe;
}

}  // namespace

std::vector<SoundRecipe> GameSoundRecipes() {
    std::vector<SoundRecipe> recipes;
    recipes.push_back({"ButtonClick", 0.06f, {Blip(0.0f, 0.06f, 84, 0.5f, Wave::Square)}});
    recipes.push_back({"CloseClick", 0.08f, {Sweep(0.0f, 0.08f, 900.0f, 600.0f, 0.5f, Wave::Square)}});
    recipes.push_back({"WheelTick", 0.03f, {Blip(0.0f, 0.03f, 96, 0.5f, Wave::Triangle)}});
    recipes.push_back({"PropPickup", 0.15f, {Sweep(0.0f, 0.15f, 600.0f, 1400.0f, 0.5f, Wave::Triangle)}});

    SoundRecipe coin{"CoinPickup", 0.25f, {}};
    Arpeggio(coin.tones, 0.0f, 0.07f, 0.18f, {83, 88}, 0.45f, Wave::Sine);
    recipes.push_back(coin);

    SoundRecipe reward{"Reward", 0.6f, {}};
    Arpeggio(reward.tones, 0.0f, 0.08f, 0.44f, {84, 88, 91, 96}, 0.35f, Wave::Sine);
    recipes.push_back(reward);

    SoundRecipe spree{"KillingSpree", 0.6f, {}};
    Arpeggio(spree.tones, 0.0f, 0.1f, 0.28f, {72, 76, 79, 84}, 0.3f, Wave::Square);
    recipes.push_back(spree);

    recipes.push_back({"Kill", 0.3f,
                       {Sweep(0.0f, 0.3f, 180.0f, 60.0f, 0.6f, Wave::Sine),
                        Sweep(0.0f, 0.12f, 0.0f, 0.0f, 0.35f, Wave::Noise)}});
    recipes.push_back({"Dead", 0.7f,
                       {Sweep(0.0f, 0.7f, 400.0f, 80.0f, 0.4f, Wave::Square),
                        Sweep(0.0f, 0.4f, 0.0f, 0.0f, 0.2f, Wave::Noise)}});

    // Four ticks in 0.4 s, a seamless loop while the wheel spins.
    SoundRecipe roll{"WheelRoll", 0.4f, {}};
    Arpeggio(roll.tones, 0.0f, 0.1f, 0.03f, {96, 94, 96, 94}, 0.4f, Wave::Triangle);
    recipes.push_back(roll);

    recipes.push_back(MusicLoop("HomeMusic", {72, 76, 79, 76, 72, 76, 79, 84, 81, 77, 72, 77, 79, 74, 71, 74},
                                {48, 48, 43, 43, 45, 41, 43, 43}));
    recipes.push_back(MusicLoop("EventMusic", {79, 0, 79, 81, 83, 0, 81, 79, 76, 0, 76, 79, 81, 79, 76, 74},
                                {43, 50, 43, 50, 40, 47, 45, 50}));
    return recipes;
}

}  // namespace soundgen
