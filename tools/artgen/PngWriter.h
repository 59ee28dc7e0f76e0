// PNG files from RGBA8 pixels, written directly with zlib so that the tool needs no SDL and its
// output is byte-for-byte the same on every run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

// False (with `error`) when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace artgen
