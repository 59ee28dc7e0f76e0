// The named values a shader reads (floats, colours, vectors, textures by property id), shared by
// materials and material property blocks; a block's values override its renderer's material's.
#pragma once

#include <string_view>

#include "runtime/engine/math/Color.h"
#include "runtime/engine/math/Vector4.h"
#include "runtime/engine/render/ShaderProperty.h"
#include "runtime/engine/render/TextureId.h"

namespace engine {

// A value type: copies are independent. The by-name calls look the id up each time; keep the id
// (Shader::PropertyToID) where a value is set every frame.
class ShaderValues {
public:
    void SetFloat(int id, float value) { m_Floats.Set(id, value); }
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    // `fallback` when the value was never set.
    float GetFloat(int id, float fallback = 0.0f) const { return ValueOr(m_Floats.Find(id), fallback); }
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    bool HasFloat(int id) const { return m_Floats.Find(id) != nullptr; }
    const float* FindFloat(int id) const { return m_Floats.Find(id); }

    void SetColor(int id, Color value) { m_Colors.Set(id, value); }
    void SetColor(std::string_view name, Color value) { SetColor(Shader::PropertyToID(name), value); }
    Color GetColor(int id, Color fallback = Color::Clear()) const { return ValueOr(m_Colors.Find(id), fallback); }
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    const Color* FindColor(int id) const { return m_Colors.Find(id); }

    void SetVector(int id, Vector4 value) { m_Vectors.Set(id, value); }
    void SetVector(std::string_view name, Vector4 value) { SetVector(Shader::PropertyToID(name), value); }
    Vector4 GetVector(int id, Vector4 fallback = {}) const { return ValueOr(m_Vectors.Find(id), fallback); }
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    const Vector4* FindVector(int id) const { return m_Vectors.Find(id); }

    void SetTexture(int id, TextureId value) {
        if (id != ShaderProperty::kMainTex) {
            m_Textures.Set(id, value);
            return;
        }
        m_MainTexture = value;
        m_HasMainTexture = true;
    }
    void SetTexture(std::string_view name, TextureId value) { SetTexture(Shader::PropertyToID(name), value); }
    TextureId GetTexture(int id) const { return ValueOr(FindTexture(id), TextureId{}); }
    TextureId GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
    bool HasTexture(int id) const { return FindTexture(id) != nullptr; }
    const TextureId* FindTexture(int id) const {
        if (id != ShaderProperty::kMainTex) return m_Textures.Find(id);
        return m_HasMainTexture ? &m_MainTexture : nullptr;
    }

    // Forgets every value (capacity is kept, so a block refilled each frame does not allocate).
    void Clear() {
        m_Floats.Clear();
        m_Colors.Clear();
        m_Vectors.Clear();
        m_Textures.Clear();
        m_HasMainTexture = false;
    }
    // Room for `entries` values of each kind: copying such a block in later does not allocate.
    void Reserve(int entries) {
        m_Floats.Reserve(entries);
        m_Colors.Reserve(entries);
        m_Vectors.Reserve(entries);
        m_Textures.Reserve(entries);
    }
    bool IsEmpty() const {
        return m_Floats.Empty() && m_Colors.Empty() && m_Vectors.Empty() && m_Textures.Empty() && !m_HasMainTexture;
    }

private:
    template <class T>
    static T ValueOr(const T* value, const T& fallback) {
        return value ? *value : fallback;
    }

    ShaderPropertyList<float> m_Floats;
    ShaderPropertyList<Color> m_Colors;
    ShaderPropertyList<Vector4> m_Vectors;
    ShaderPropertyList<TextureId> m_Textures;  // every texture but "_MainTex"
    // "_MainTex" is read for every renderer built each frame, most of them with a block that holds it
    // alone: kept here it is read with the block instead of from a list's storage (a cache miss each).
    TextureId m_MainTexture;
    bool m_HasMainTexture = false;
};

}  // namespace engine
