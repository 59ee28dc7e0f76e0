// A texture that cameras render into and that sprites or UI raw images then show: a named render
// target of the backend. A plain value like Sprite: copies share the one texture by checked handle.
#pragma once

#include <string>

#include "runtime/engine/render/RenderBackend.h"

namespace engine {

struct RenderTexture {
    std::string name;
    TextureId texture;  // none: no texture (creation failed or released)
    PixelSize size;

    bool IsCreated() const { return !texture.IsNone(); }

    // A new render target of the backend; a value without a texture (logged, naming it) on failure.
    static RenderTexture Create(RenderBackend& backend, PixelSize size, std::string name);
    // Frees the texture; every copy of this value (a camera's target, an image's texture) then draws
    // nothing, as the handle is checked.
    void Release(RenderBackend& backend);
};

}  // namespace engine
