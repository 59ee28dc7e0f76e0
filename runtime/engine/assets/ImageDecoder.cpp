// Decoding through SDL2_image from memory: the surface is converted to RGBA32 and its rows copied out,
// dropping any row padding.
#include "runtime/engine/assets/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "runtime/engine/platform/SdlPointers.h"

namespace engine {

// Decodes a picture held in memory into tightly packed RGBA rows, passing it through a stream, a
// decoded surface and a converted one. The static initialiser makes repeated set-up calls
// harmless.
void PrepareImageDecoding() {
    static const bool once = (IMG_Init(IMG_INIT_PNG), true);
    (void)once;
}

std::optional<RgbaImage> DecodeImage(std::string_view bytes, std::string& error) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) {
        error = std::string("cannot wrap the bytes: ") + SDL_GetError();
        return std::nullopt;
    }
    // The 1 makes SDL close the stream whether or not decoding succeeds, so no path here frees it.
    const SdlSurfacePtr decoded(IMG_Load_RW(stream, 1));
    if (!decoded) {
        error = std::string("not a picture: ") + IMG_GetError();
        return std::nullopt;
    }
    const SdlSurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        error = std::string("cannot convert to RGBA: ") + SDL_GetError();
        return std::nullopt;
    }
    RgbaImage image;
    image.Resize({rgba->w, rgba->h});
    if (image.size.IsEmpty()) {
        error = "the picture is empty";
        return std::nullopt;
    }
    // At width 3 a row is 12 bytes; with a pitch of 16, row 2 is read from offset 32 and written
    // at 24.
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.pixels.data() + y * rowBytes, source + static_cast<std::size_t>(y) * rgba->pitch, rowBytes);
    return image;
}

}  // namespace engine
