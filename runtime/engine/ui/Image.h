// Image: a Graphic that shows a sprite simple, nine-sliced, tiled or filled (horizontal, vertical,
// radial 90/180/360), with aspect keeping, native size and its preferred size for layouts.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/engine/render/RgbaImage.h"
#include "runtime/engine/render/Sprite.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/ui/Graphic.h"
#include "runtime/engine/ui/LayoutElementInterface.h"

namespace engine {

// Sizes: a sprite of P pixels per unit on a canvas whose reference is R pixels per unit shows
// R / P canvas units per texture pixel, divided again by the pixels-per-unit multiplier (nine-slice
// borders and tiles scale with it). Without a sprite the image fills its rectangle in its colour.
// Subclasses (Behaviour<Sub, Image>) may replace the mesh (OnPopulateMesh) and the hit test.
class Image : public Behaviour<Image, Graphic>, public ILayoutElement {
public:
    enum class Type : std::uint8_t { Simple, Sliced, Tiled, Filled };
    enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins by method (FillOrigin holds the value as an int, as templates store it).
    enum class OriginHorizontal : int { Left, Right };
    enum class OriginVertical : int { Bottom, Top };
    enum class Origin90 : int { BottomLeft, TopLeft, TopRight, BottomRight };
    enum class Origin180 : int { Bottom, Left, Top, Right };
    enum class Origin360 : int { Bottom, Right, Top, Left };

    // The sprite shown; an empty sprite (no texture) shows none.
    const Sprite& GetSprite() const { return m_Sprite; }
    // The request for a sprite a template names by atlas and sprite name while its atlas has not
    // arrived; cleared once it is answered. A copy made meanwhile (Instantiate) asks again for itself,
    // so list cells copied from a template show its sprites too.
    void SetPendingSpriteRequest(std::function<void(Image&)> request) { m_PendingSpriteRequest = std::move(request); }
    void SetSprite(const Sprite& sprite);
    bool HasSprite() const { return !m_Sprite.IsEmpty(); }
    Type GetType() const { return m_Type; }
    void SetType(Type type) { SetMeshField(m_Type, type); }
    // Simple and filled images keep the sprite's aspect inside the rectangle, placed by the pivot.
    bool PreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool value) { SetMeshField(m_PreserveAspect, value); }
    // Sliced and tiled images draw their centre part.
    bool FillCenter() const { return m_FillCenter; }
    void SetFillCenter(bool value) { SetMeshField(m_FillCenter, value); }
    FillMethod GetFillMethod() const { return m_FillMethod; }  // default Radial360
    void SetFillMethod(FillMethod method);
    // [0, 1]; below 0.001 nothing is drawn.
    float FillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount);
    bool FillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool value) { SetMeshField(m_FillClockwise, value); }
    // The value of the fill method's origin enumeration (wrapped into its range).
    int FillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int origin) { SetMeshField(m_FillOrigin, origin); }
    float PixelsPerUnitMultiplier() const { return m_PixelsPerUnitMultiplier; }  // default 1, > 0
    void SetPixelsPerUnitMultiplier(float value);
    // Sprite pixels per canvas unit: the sprite's density over the canvas's reference density. Native
    // and preferred sizes use it; borders and tiles use it times the multiplier.
    float PixelsPerUnit() const;

    // Hits on texels whose alpha is below the threshold pass through (0 = every hit counts). Needs the
    // sprite's pixels on the CPU (SetReadablePixels); without them every hit inside counts.
    float AlphaHitTestMinimumThreshold() const { return m_AlphaHitThreshold; }
    void SetAlphaHitTestMinimumThreshold(float threshold) { m_AlphaHitThreshold = threshold; }
    // The pixels of the sprite's whole texture (rows top to bottom), shared with whoever made them.
    void SetReadablePixels(std::shared_ptr<const RgbaImage> pixels) { m_ReadablePixels = std::move(pixels); }
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) const override;

    // Sizes the rectangle to the sprite's pixels in canvas units, anchors meeting at the min anchor.
    void SetNativeSize();
    TextureId MainTexture() const override { return m_Sprite.texture; }

    // ILayoutElement: the sprite's size (sliced and tiled: its borders); no minimum, no flexibility.
    float PreferredWidth() const override;
    float PreferredHeight() const override;

protected:
    void OnPopulateMesh(VertexHelper& mesh) override;
    // A copy made before its sprite arrived carries the pending request over; subclasses chain it.
    void RemapReferences(const ReferenceRemap& remap) override;

private:
    // Mesh builders (ImageMesh.cpp); `rect` is the rectangle to fill.
    void GenerateSimple(VertexHelper& mesh, bool preserveAspect) const;
    void GenerateSliced(VertexHelper& mesh) const;
    void GenerateTiled(VertexHelper& mesh) const;
    void GenerateFilled(VertexHelper& mesh, bool preserveAspect) const;
    // The drawn part of the rectangle: (xMin, yMin, xMax, yMax).
    Rect DrawingRect(bool preserveAspect) const;
    float MultipliedPixelsPerUnit() const { return PixelsPerUnit() * m_PixelsPerUnitMultiplier; }
    // A point of the rectangle (from its lower-left corner) as texture pixels of the sprite (from the
    // sprite rectangle's lower-left corner), following the image type's mapping.
    Vector2 MapToSpritePixels(Vector2 local, const Rect& rect) const;
    template <class T> void SetMeshField(T& field, T value) {
        if (field == value) return;
        field = value;
        SetVerticesDirty();
    }

    Sprite m_Sprite;
    std::function<void(Image&)> m_PendingSpriteRequest;
    Type m_Type = Type::Simple;
    bool m_PreserveAspect = false;
    bool m_FillCenter = true;
    FillMethod m_FillMethod = FillMethod::Radial360;
    float m_FillAmount = 1.0f;
    bool m_FillClockwise = true;
    int m_FillOrigin = 0;
    float m_PixelsPerUnitMultiplier = 1.0f;
    float m_AlphaHitThreshold = 0.0f;
    std::shared_ptr<const RgbaImage> m_ReadablePixels;
};

}  // namespace engine
