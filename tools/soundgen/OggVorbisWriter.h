// Encodes mono float samples as an Ogg Vorbis file with libvorbisenc. The stream serial number is
// fixed, so the same samples give the same bytes on every build.
#pragma once

#include <string>
#include <vector>

namespace soundgen {

// False (with `error`) when the encoder rejects the settings or the file cannot be written.
bool WriteOggVorbis(const std::string& path, const std::vector<float>& samples, int frequency, float quality,
                    std::string& error);

}  // namespace soundgen
