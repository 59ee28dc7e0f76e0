// Image: sprite and fill settings, density, native and preferred sizes, the mesh dispatch by type and
// the alpha hit test through the sprite's readable pixels.
#include "runtime/engine/ui/Image.h"

#include <cmath>

#include "runtime/engine/core/Log.h"
#include "runtime/engine/math/Mathf.h"
#include "runtime/engine/ui/Canvas.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/RectTransformUtility.h"
#include "runtime/engine/ui/internal/ImageGeometry.h"

namespace engine {
namespace {

constexpr float kDefaultPixelsPerUnit = 100.0f;

// The most quads a shape draws (ImageMesh.cpp): nine for a sliced sprite, one per quarter or half a
// radial fill wipes; a tiled image's count follows its size and is left to grow.
int MostQuads(Image::Type type, Image::FillMethod method) {
    if (type == Image::Type::Sliced) return 9;
    if (type != Image::Type::Filled) return 1;
    if (method == Image::FillMethod::Radial360) return 4;
    return method == Image::FillMethod::Radial180 ? 2 : 1;
}

bool SameSprite(const Sprite& a, const Sprite& b) {
    return a.name == b.name && a.texture == b.texture && a.rect == b.rect && a.textureSize == b.textureSize &&
           a.border == b.border && a.pixelsPerUnit == b.pixelsPerUnit && a.pivot == b.pivot;
}

// One axis of a point in the rectangle (from its start) as sprite pixels: the borders map onto the
// sprite's borders, the middle stretches (sliced) or repeats (tiled) at the image's density.
float MapAxis(float local, float size, float borderStart, float borderEnd, float fittedStart, float fittedEnd,
              float spriteSize, float ppu, bool tiled) {
    if (local <= fittedStart) return fittedStart > 0.0f ? local / fittedStart * borderStart : 0.0f;
    if (size - local <= fittedEnd) return spriteSize - (fittedEnd > 0.0f ? (size - local) / fittedEnd * borderEnd : 0.0f);
    const float middle = spriteSize - borderStart - borderEnd;
    if (tiled && middle > 0.0f) return borderStart + Mathf::Repeat((local - fittedStart) * ppu, middle);
    const float t = Mathf::InverseLerp(fittedStart, size - fittedEnd, local);
    return Mathf::Lerp(borderStart, spriteSize - borderEnd, t);
}

}  // namespace

void Image::RemapReferences(const ReferenceRemap& remap) {
    Behaviour::RemapReferences(remap);
    if (m_PendingSpriteRequest && !HasSprite()) m_PendingSpriteRequest(*this);
}

void Image::SetSprite(const Sprite& sprite) {
    if (SameSprite(sprite, m_Sprite)) return;
    m_Sprite = sprite;
    SetAllDirty();
}

void Image::SetFillMethod(FillMethod method) {
    if (method == m_FillMethod) return;
    m_FillMethod = method;
    m_FillOrigin = 0;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) { SetMeshField(m_FillAmount, Mathf::Clamp01(amount)); }

void Image::SetPixelsPerUnitMultiplier(float value) {
    if (!(value > 0.0f)) {
        Log::Error("Image.SetPixelsPerUnitMultiplier: " + std::to_string(value) + " on '" + gameObject().Name() +
                   "' is not positive; kept " + std::to_string(m_PixelsPerUnitMultiplier));
        return;
    }
    SetMeshField(m_PixelsPerUnitMultiplier, value);
}

float Image::PixelsPerUnit() const {
    const float spritePixelsPerUnit = HasSprite() && m_Sprite.pixelsPerUnit > 0.0f ? m_Sprite.pixelsPerUnit
                                                                                    : kDefaultPixelsPerUnit;
    const Canvas* canvas = GetCanvas();
    const float reference = canvas ? canvas->ReferencePixelsPerUnit() : kDefaultPixelsPerUnit;
    return reference > 0.0f ? spritePixelsPerUnit / reference : 1.0f;
}

void Image::SetNativeSize() {
    if (!HasSprite()) return;
    const float ppu = PixelsPerUnit();
    RectTransform& rect = rectTransform();
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta({static_cast<float>(m_Sprite.rect.width) / ppu, static_cast<float>(m_Sprite.rect.height) / ppu});
    SetAllDirty();
}

float Image::PreferredWidth() const {
    if (!HasSprite()) return 0.0f;
    if (m_Type == Type::Sliced || m_Type == Type::Tiled) return (m_Sprite.border.left + m_Sprite.border.right) / PixelsPerUnit();
    return static_cast<float>(m_Sprite.rect.width) / PixelsPerUnit();
}

float Image::PreferredHeight() const {
    if (!HasSprite()) return 0.0f;
    if (m_Type == Type::Sliced || m_Type == Type::Tiled) return (m_Sprite.border.bottom + m_Sprite.border.top) / PixelsPerUnit();
    return static_cast<float>(m_Sprite.rect.height) / PixelsPerUnit();
}

void Image::OnPopulateMesh(VertexHelper& mesh) {
    // Room for the most quads this shape draws at once (kept by the mesh from then on), so that a
    // sliced border or a radial fill reaching further round does not grow the mesh again.
    const int quads = MostQuads(m_Type, m_FillMethod);
    mesh.Reserve(4 * quads, 6 * quads);
    switch (m_Type) {
        case Type::Simple: GenerateSimple(mesh, m_PreserveAspect); break;
        case Type::Sliced: GenerateSliced(mesh); break;
        case Type::Tiled: GenerateTiled(mesh); break;
        case Type::Filled: GenerateFilled(mesh, m_PreserveAspect); break;
    }
}

Vector2 Image::MapToSpritePixels(Vector2 local, const Rect& rect) const {
    const Vector2 spriteSize{static_cast<float>(m_Sprite.rect.width), static_cast<float>(m_Sprite.rect.height)};
    if (m_Type == Type::Simple || m_Type == Type::Filled || rect.width <= 0.0f || rect.height <= 0.0f)
        return {local.x * spriteSize.x / rect.width, local.y * spriteSize.y / rect.height};
    const float ppu = MultipliedPixelsPerUnit();
    const SpriteBorder& b = m_Sprite.border;
    const SpriteBorder fitted = detail::FitBorders({b.left / ppu, b.bottom / ppu, b.right / ppu, b.top / ppu}, rect.Size());
    const bool tiled = m_Type == Type::Tiled;
    return {MapAxis(local.x, rect.width, b.left, b.right, fitted.left, fitted.right, spriteSize.x, ppu, tiled),
            MapAxis(local.y, rect.height, b.bottom, b.top, fitted.bottom, fitted.top, spriteSize.y, ppu, tiled)};
}

bool Image::IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) const {
    if (m_AlphaHitThreshold <= 0.0f) return true;
    if (m_AlphaHitThreshold > 1.0f) return false;
    if (!HasSprite() || !m_ReadablePixels || m_ReadablePixels->size != m_Sprite.textureSize) return true;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, camera, local))
        return false;
    const Rect rect = DrawingRect(m_PreserveAspect && (m_Type == Type::Simple || m_Type == Type::Filled));
    const Vector2 pixel = MapToSpritePixels(local - rect.Min(), rect);
    // Sprite pixels count from the sprite rectangle's bottom; texture rows from the top.
    const int x = m_Sprite.rect.x + Mathf::Clamp(static_cast<int>(std::floor(pixel.x)), 0, m_Sprite.rect.width - 1);
    const int y = m_Sprite.rect.y + m_Sprite.rect.height - 1 -
                  Mathf::Clamp(static_cast<int>(std::floor(pixel.y)), 0, m_Sprite.rect.height - 1);
    if (x < 0 || y < 0 || x >= m_ReadablePixels->size.width || y >= m_ReadablePixels->size.height) return true;
    return m_ReadablePixels->PixelAt(x, y).a / 255.0f >= m_AlphaHitThreshold;
}

}  // namespace engine
