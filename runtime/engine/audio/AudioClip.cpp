// A sound asset: its name, format and length, and the PCM the playing backend decoded (if any).
// The length comes from the file's header so that every backend agrees on it.
#include "runtime/engine/audio/AudioClip.h"

#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, AudioClipFormat format, AudioPcm pcm)
    : m_Name(std::move(name)),
      m_Format(format),
      m_LengthSeconds(format.frequency > 0
                          ? static_cast<double>(format.frameCount) / format.frequency
                          : 0.0),
      m_Pcm(std::move(pcm)) {}

}  // namespace engine
