// Picture decoding for textures: PNG (or any format SDL2_image reads) bytes to RGBA8 pixels.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/engine/render/RgbaImage.h"

namespace engine {

// Any thread (the asset worker decodes off the main thread). Nullopt with `error` set when the bytes
// are not a picture. Straight alpha, rows top to bottom, as textures take them.
std::optional<RgbaImage> DecodeImage(std::string_view bytes, std::string& error);

// Call once on the main thread before decoding on other threads: SDL2_image sets up its PNG reader on
// first use, which is not safe to race.
void PrepareImageDecoding();

}  // namespace engine
