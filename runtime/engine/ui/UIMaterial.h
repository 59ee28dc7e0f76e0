// UIMaterial: how a UI graphic is drawn beyond its mesh: blend mode, a tint, the main texture's offset
// and scale, and named parameters that effects read and write (shared by the graphics that use it).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/engine/math/Color.h"
#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/render/RenderTypes.h"
#include "runtime/engine/render/TextureId.h"

namespace engine {

// The canvas applies the blend mode, the tint (multiplies vertex colours) and the main texture's
// offset and scale (uv * scale + offset; the backend clamps, it does not wrap). Named parameters are
// data for effects ("_OutlineColor", "_DetailTex" offset): the canvas itself does not read them.
// Shared between graphics through std::shared_ptr: one scrolling background material serves many screens.
class UIMaterial {
public:
    explicit UIMaterial(std::string name = "Default UI Material") : m_Name(std::move(name)) {}

    const std::string& Name() const { return m_Name; }
    BlendMode Blend() const { return m_Blend; }
    void SetBlend(BlendMode blend) { m_Blend = blend; }
    Color Tint() const { return m_Tint; }
    void SetTint(Color tint) { m_Tint = tint; }
    Vector2 MainTextureOffset() const { return m_MainTextureOffset; }
    void SetMainTextureOffset(Vector2 offset) { m_MainTextureOffset = offset; }
    Vector2 MainTextureScale() const { return m_MainTextureScale; }
    void SetMainTextureScale(Vector2 scale) { m_MainTextureScale = scale; }

    // Named parameters; a missing name reads the fallback (or the neutral value).
    bool HasProperty(std::string_view name) const { return Find(name) != nullptr; }
    void SetFloat(std::string_view name, float value) { FindOrAdd(name).floatValue = value; }
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    void SetColor(std::string_view name, Color value) { FindOrAdd(name).colorValue = value; }
    Color GetColor(std::string_view name, Color fallback = Color::White()) const;
    void SetTexture(std::string_view name, TextureId texture) { FindOrAdd(name).texture = texture; }
    TextureId GetTexture(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 offset) { FindOrAdd(name).textureOffset = offset; }
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vector2 scale) { FindOrAdd(name).textureScale = scale; }
    Vector2 GetTextureScale(std::string_view name) const;

private:
    struct Property {
        std::string name;
        float floatValue = 0.0f;
        Color colorValue = Color::White();
        TextureId texture;
        Vector2 textureOffset;
        Vector2 textureScale{1.0f, 1.0f};
    };
    const Property* Find(std::string_view name) const;
    Property& FindOrAdd(std::string_view name);

    std::string m_Name;
    BlendMode m_Blend = BlendMode::Alpha;
    Color m_Tint = Color::White();
    Vector2 m_MainTextureOffset;
    Vector2 m_MainTextureScale{1.0f, 1.0f};
    std::vector<Property> m_Properties;  // in the order they were first set
};

}  // namespace engine
