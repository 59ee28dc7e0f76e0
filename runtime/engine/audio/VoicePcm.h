// Builds the samples a device voice plays for a clip started at an offset with a pitch: SDL_mixer
// has no per-channel playback rate, so a pitched or offset start is resampled here, on play.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/engine/audio/AudioClip.h"

namespace engine {

// Writes into `out` (its capacity is reused) the frames of `pcm` from `startFrame` on, read at
// `pitch` source frames per output frame with linear interpolation. A one-shot stops at the clip's
// end; a loop yields exactly one cycle starting at `startFrame` and wrapping to the clip's start,
// so that repeating `out` continues the loop seamlessly.
void BuildVoicePcm(const AudioPcm& pcm, std::size_t startFrame, double pitch, bool loop,
                   std::vector<std::int16_t>& out);

}  // namespace engine
