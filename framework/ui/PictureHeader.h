// The size a PNG or JPEG file declares, read from its header before anything is decoded: a remote
// reply of a few kilobytes can declare a picture that decodes into gigabytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "runtime/engine/render/RenderTypes.h"

namespace qk {

// Nothing when the bytes are neither a PNG nor a baseline or progressive JPEG with a readable frame
// header. Any thread.
std::optional<engine::PixelSize> PictureHeaderSize(std::span<const std::uint8_t> bytes);

}  // namespace qk
