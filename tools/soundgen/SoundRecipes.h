// The placeholder sounds of the game: one recipe per sound asset the sound tables name.
// Effects are short one-shots; the music tracks and the wheel roll are exact loops.
#pragma once

#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

std::vector<SoundRecipe> GameSoundRecipes();

}  // namespace soundgen
