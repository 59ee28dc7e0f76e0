// An image in memory as RGBA8 bytes, rows top to bottom: what textures are made from, what a backend
// reads back, and what screenshots save.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/engine/math/Color.h"
#include "runtime/engine/render/RenderTypes.h"

namespace engine {

struct RgbaImage {
    PixelSize size;
    std::vector<std::uint8_t> pixels;  // size.width * size.height * 4 bytes

    static constexpr std::size_t BytesFor(PixelSize s) {
        return static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 4;
    }
    // Reuses the buffer's capacity; the contents are unspecified afterwards.
    void Resize(PixelSize s) {
        size = s;
        pixels.resize(BytesFor(s));
    }
    Color32 PixelAt(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width) + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
};

// Writes the image as a PNG file (SDL2_image). Logs and returns false when it fails.
bool SavePng(const RgbaImage& image, const std::string& path);

}  // namespace engine
