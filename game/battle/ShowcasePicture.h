// The showcase snake's picture on a form (the wardrobe, the questionnaire): the model camera renders into
// a render texture that a raw image of the form shows. The texture is made when the form opens and
// released when it closes, so that openings do not pile up render targets.
#pragma once

#include "runtime/engine/render/RenderTexture.h"

namespace engine {
class RawImage;
}

namespace qk::main {

// Main thread only; a member of the form that shows it. A copy (the form instantiated from its template)
// holds no texture.
class ShowcasePicture {
public:
    static constexpr engine::PixelSize Size{1024, 512};
    static constexpr const char* Name = "Wardrobe";

    ShowcasePicture() = default;
    ShowcasePicture(const ShowcasePicture&) {}
    ShowcasePicture& operator=(const ShowcasePicture&) = delete;
    ~ShowcasePicture();

    // With a model camera: gives it a texture of its own when it has no target yet, shows its target on
    // `image`, puts it over the showcase snake's start and activates it. Without one the picture stays
    // empty.
    void Show(engine::RawImage* image);
    // The camera hidden (PlayerService::HideModelCamera), then the texture made here released.
    void Hide();

    const engine::RenderTexture& Texture() const { return m_Texture; }

private:
    void Release();

    engine::RenderTexture m_Texture;  // made by Show; none when the camera came with its own target
};

}  // namespace qk::main
