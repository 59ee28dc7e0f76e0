// RawImage: a Graphic that shows a whole texture or a render target (a camera's picture, a downloaded
// photo) through a UV rectangle, without sprite borders.
#pragma once

#include "runtime/engine/math/Rect.h"
#include "runtime/engine/render/RenderTypes.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/ui/Graphic.h"

namespace engine {

class RawImage final : public Behaviour<RawImage, Graphic> {
public:
    TextureId Texture() const { return m_Texture; }
    // The texture (or render target) and its size in pixels, which SetNativeSize uses.
    void SetTexture(TextureId texture, PixelSize size);
    // The part of the texture shown, in UV units with the origin at the texture's bottom-left;
    // default (0, 0, 1, 1).
    Rect UvRect() const { return m_UvRect; }
    void SetUvRect(Rect uvRect);
    // Sizes the rectangle to the shown part of the texture, one canvas unit per pixel.
    void SetNativeSize();
    TextureId MainTexture() const override { return m_Texture; }

protected:
    void OnPopulateMesh(VertexHelper& mesh) override;

private:
    TextureId m_Texture;
    PixelSize m_TextureSize;
    Rect m_UvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
