// How each shader kind is drawn without shaders: the vertex colour, texture and blend a renderer's
// material and property block give, and the extra geometry of the effects.
//
// Approximations (what a pixel shader did that vertex colours cannot):
// - Brightness "_FloatA" = b multiplies RGB by (1 + b). Vertex colours cannot exceed 1, so the part
//   above 1 is drawn as a second, additive pass of the same geometry (texture x excess); the sum is
//   exact for opaque pixels and slightly too bright where the texture is half transparent.
// - Visibility "_FloatC" = v multiplies alpha by v (clamped to [0, 1]); at 0 nothing is drawn.
// - Circle ring: the object's own rectangle is replaced by an untextured ring (a closed triangle
//   strip of kRingSegments quads) of radius "_Radius" around the object's position + "_Center".xy,
//   "_Thickness" wide (default 2 % of the radius), centred on the radius. Not scaled by the object.
// - Scrolling detail: the "_DetailTex" texture is drawn over the surface as a second, alpha-blended
//   layer; wrapping is done by cutting the layer at the texture's repeat lines, since backends clamp
//   UVs to [0, 1]. The detail scale is the surface's size in detail-texture pixels (so the pattern
//   keeps its pixel size whatever the surface's size); the offset, in repeats, scrolls it.
// - Additive: the blend mode only.
#pragma once

#include "runtime/engine/math/Color.h"
#include "runtime/engine/math/Rect.h"
#include "runtime/engine/render/Affine2D.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/MeshBuffer.h"
#include "runtime/engine/render/RenderTypes.h"

namespace engine {

struct SurfaceLook {
    ShaderKind kind = ShaderKind::SpriteDefault;
    TextureId texture;            // the overrides' "_MainTex", else the renderer's own, else the material's
    Color32 color;                // vertex colour of the base pass
    Color32 overlay{0, 0, 0, 0};  // vertex colour of the additive brightness pass; none when black
    BlendMode blend = BlendMode::Alpha;

    bool IsVisible() const { return color.a > 0; }
    bool HasOverlay() const { return overlay.a > 0 && (overlay.r > 0 || overlay.g > 0 || overlay.b > 0); }
};

// Where a renderer's values come from before its material: its own block, then the block it shares
// with other renderers. Either may be null; a plain block pointer stands for the own block alone.
class PropertyOverrides {
public:
    PropertyOverrides(const MaterialPropertyBlock* own = nullptr, const MaterialPropertyBlock* shared = nullptr)
        : m_Own(own), m_Shared(shared) {}

    const float* FindFloat(int id) const { return First(&ShaderValues::FindFloat, id); }
    const Color* FindColor(int id) const { return First(&ShaderValues::FindColor, id); }
    const Vector4* FindVector(int id) const { return First(&ShaderValues::FindVector, id); }
    const TextureId* FindTexture(int id) const { return First(&ShaderValues::FindTexture, id); }

private:
    template <class T>
    const T* First(const T* (ShaderValues::*find)(int) const, int id) const {
        if (m_Own)
            if (const T* value = (m_Own->*find)(id)) return value;
        return m_Shared ? (m_Shared->*find)(id) : nullptr;
    }

    const MaterialPropertyBlock* m_Own;
    const MaterialPropertyBlock* m_Shared;
};

// A null material draws like SpriteDefault; no overrides add nothing. `ownTexture`: the sprite's
// texture (none for renderers without one).
SurfaceLook ResolveSurface(const Material* material, const PropertyOverrides& overrides, TextureId ownTexture,
                           Color rendererColor);

// A float of the overrides, else of the material, else `fallback`.
float ResolveFloat(const Material* material, const PropertyOverrides& overrides, int id, float fallback);

// The brightness pass: a repeat of the last part, additive, in the overlay colour (when there is one).
void AppendOverlayPass(MeshBuffer& out, const SurfaceLook& look);

inline constexpr int kRingSegments = 96;
// The circle ring of a CircleRing material, as a part of its own (untextured).
void AppendCircleRing(MeshBuffer& out, const SurfaceLook& look, const Material* material,
                      const PropertyOverrides& overrides, Vector2 objectPosition);

// Detail repeats across a surface for a "_DetailTex" scale (see the approximations above); (0, 0)
// for an empty texture size.
Vector2 DetailRepeats(Vector2 detailScale, PixelSize detailTextureSize);
// The scrolling detail layer over `localRect` (object space) as a part of its own: `repeats` across
// the rectangle, shifted by `offset` repeats, in the vertex colour of the base pass.
void AppendDetailLayer(MeshBuffer& out, TextureId detailTexture, Vector2 repeats, Vector2 offset, const Rect& localRect,
                       Color32 color, const Affine2D& toWorld);

}  // namespace engine
