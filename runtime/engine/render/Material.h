// Materials: which of the engine's shader kinds draws a renderer and the values it reads; and the
// per-renderer property block that overrides them (a snake's brightness and visibility).
#pragma once

#include <cstdint>
#include <string>

#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/render/ShaderValues.h"

namespace engine {

// What the game's shaders did, each made of vertex colours, UV offsets and extra geometry (see
// SurfaceLook.h for the mapping and its approximations).
enum class ShaderKind : std::uint8_t {
    SpriteDefault,     // texture x vertex colour x "_Color", alpha blended
    SpriteBrightness,  // as SpriteDefault, plus "_FloatA" brightness and "_FloatC" visibility
    CircleRing,        // a ring of radius "_Radius" about the object (offset "_Center"), width "_Thickness"
    ScrollingDetail,   // the sprite, with "_DetailTex" tiled over it by its scale and offset
    Additive,          // as SpriteDefault, added onto what is below (glows)
    TextOutline,       // UI text: "_OutlineColor" outline "_OutlineWidth" wide around each glyph's uv1..uv2 box
    FlowLight,         // UI image: a slanted shine band sweeping across it ("_FlowlightColor", "_MoveTime", ...)
};

// A value type: copying gives an independent material (what the game does before animating one).
// Renderers share one material through std::shared_ptr, so a change shows on all of them.
class Material : public ShaderValues {
public:
    explicit Material(std::string name = "Material", ShaderKind kind = ShaderKind::SpriteDefault);

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    ShaderKind Kind() const { return m_Kind; }
    void SetKind(ShaderKind kind) { m_Kind = kind; }

    // "_MainTex" and "_Color" (white unless set).
    TextureId MainTexture() const { return GetTexture(ShaderProperty::kMainTex); }
    void SetMainTexture(TextureId texture) { SetTexture(ShaderProperty::kMainTex, texture); }
    using ShaderValues::GetColor;
    using ShaderValues::SetColor;
    Color GetColor() const { return GetColor(ShaderProperty::kColor, Color::White()); }
    void SetColor(Color color) { SetColor(ShaderProperty::kColor, color); }

    // Tiling and offset of a texture property, in repeats across the surface: (1, 1) and (0, 0)
    // unless set. The detail texture's offset scrolls it; the texture wraps.
    void SetTextureScale(int id, Vector2 scale);
    void SetTextureScale(std::string_view name, Vector2 scale) { SetTextureScale(Shader::PropertyToID(name), scale); }
    Vector2 GetTextureScale(int id) const;
    Vector2 GetTextureScale(std::string_view name) const { return GetTextureScale(Shader::PropertyToID(name)); }
    void SetTextureOffset(int id, Vector2 offset);
    void SetTextureOffset(std::string_view name, Vector2 offset) { SetTextureOffset(Shader::PropertyToID(name), offset); }
    Vector2 GetTextureOffset(int id) const;
    Vector2 GetTextureOffset(std::string_view name) const { return GetTextureOffset(Shader::PropertyToID(name)); }

private:
    static constexpr Vector4 kIdentityTransform{1.0f, 1.0f, 0.0f, 0.0f};  // scale x, y; offset x, y

    std::string m_Name;
    ShaderKind m_Kind;
    ShaderPropertyList<Vector4> m_TextureTransforms;
};

// Values set on one renderer on top of its material, without touching the shared material: "_FloatA",
// "_FloatC", "_MainTex" for snake bodies. Renderers copy a block in and out (Set/GetPropertyBlock), or
// read one that many of them share (SharedPropertyBlock).
class MaterialPropertyBlock : public ShaderValues {};

}  // namespace engine
