// Render texture creation and release through the backend.
#include "runtime/engine/render/RenderTexture.h"

#include "runtime/engine/core/Log.h"

namespace engine {

// Makes and frees a backend render target for a value that holds only its handle; an empty size is
// refused before the backend is asked, and the none handle marks both a failed creation and a
// finished release.
RenderTexture RenderTexture::Create(RenderBackend& backend, PixelSize size, std::string name) {
    RenderTexture result{std::move(name), {}, size};
    if (size.IsEmpty()) {
        Log::Error("RenderTexture '" + result.name + "': empty size " + std::to_string(size.width) + "x" +
                   std::to_string(size.height));
        return result;
    }
    result.texture = backend.CreateRenderTarget(size);
    if (result.texture.IsNone()) Log::Error("RenderTexture '" + result.name + "': the backend made no render target");
    return result;
}

void RenderTexture::Release(RenderBackend& backend) {
    if (!texture.IsNone()) backend.DestroyTexture(texture);
    // Only this value forgets the handle, so releasing it again does nothing.
    texture = {};
}

}  // namespace engine
