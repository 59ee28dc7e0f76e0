// What every backend shares on top of the interface: pixel-buffer checks and saving the current
// target as a PNG.
#include "runtime/engine/render/RenderBackend.h"

#include <cassert>

#include "runtime/engine/core/Log.h"

namespace engine {

bool RenderBackend::SavePng(const std::string& path) {
    RgbaImage image;
    if (!ReadPixels(image)) {
        Log::Error("SavePng: cannot read back the pixels for '" + path + "'");
        return false;
    }
    return engine::SavePng(image, path);
}

bool RenderBackend::CheckPixels(const char* operation, PixelSize size, std::span<const std::uint8_t> rgba) {
    const bool ok = !size.IsEmpty() && rgba.size() == RgbaImage::BytesFor(size);
    assert(ok && "texture pixels must hold width * height * 4 bytes");
    if (!ok) {
        Log::Error(std::string(operation) + ": " + std::to_string(rgba.size()) + " bytes do not fit a " +
                   std::to_string(size.width) + "x" + std::to_string(size.height) + " RGBA texture");
    }
    return ok;
}

}  // namespace engine
