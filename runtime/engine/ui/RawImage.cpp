// RawImage: its one quad and native size.
#include "runtime/engine/ui/RawImage.h"

#include "runtime/engine/ui/RectTransform.h"

namespace engine {

// Draws a texture as one quad, with setters that ask for new vertices only when a value really
// changes.
void RawImage::SetTexture(TextureId texture, PixelSize size) {
    if (texture == m_Texture && size == m_TextureSize) return;
    m_Texture = texture;
    m_TextureSize = size;
    SetVerticesDirty();
}

void RawImage::SetUvRect(Rect uvRect) {
    if (uvRect == m_UvRect) return;
    m_UvRect = uvRect;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    if (m_Texture.IsNone() || m_TextureSize.IsEmpty()) return;
    RectTransform& rect = rectTransform();
    // Joined anchors make the size delta the whole size, whatever the parent's size. A 200 x 100
    // texture with a UV rectangle 0.5 wide and 1 high gives 100 x 100.
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta({static_cast<float>(m_TextureSize.width) * m_UvRect.width,
                       static_cast<float>(m_TextureSize.height) * m_UvRect.height});
    SetAllDirty();
}

void RawImage::OnPopulateMesh(VertexHelper& mesh) {
    const Rect r = GetPixelAdjustedRect();
    AddQuad(mesh, r.Min(), r.Max(), Color32(GetColor()), m_UvRect.Min(), m_UvRect.Max());
}

}  // namespace engine
