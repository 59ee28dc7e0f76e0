// PNG writing for RGBA images through SDL2_image: the pixels are wrapped in a borrowed SDL surface,
// not copied.
#include "runtime/engine/render/RgbaImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include "runtime/engine/core/Log.h"
#include "runtime/engine/platform/SdlPointers.h"

namespace engine {

bool SavePng(const RgbaImage& image, const std::string& path) {
    if (image.size.IsEmpty() || image.pixels.size() != RgbaImage::BytesFor(image.size)) {
        Log::Error("SavePng: no image to write to '" + path + "'");
        return false;
    }
    // The surface only borrows the pixels; IMG_SavePNG does not write to them.
    SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.pixels.data()), image.size.width, image.size.height, 32,
        image.size.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        Log::Error(std::string("SavePng: cannot wrap the pixels for '") + path + "': " + SDL_GetError());
        return false;
    }
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        Log::Error(std::string("SavePng: cannot write '") + path + "': " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
