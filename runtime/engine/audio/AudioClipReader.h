// Reads the format and length of a WAV (PCM or float) or Ogg Vorbis file from its header bytes,
// without decoding audio: how clips get their length on every backend, the null one included.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "runtime/engine/audio/AudioClip.h"

namespace engine {

// Nothing on a file that is neither, or whose header is damaged; `error` then says why.
// A WAV whose data chunk is cut short counts the frames that are there. The Vorbis length is the
// end position of the stream's last complete page.
std::optional<AudioClipFormat> ReadAudioClipFormat(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace engine
