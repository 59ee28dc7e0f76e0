// UIMaterial: the named-parameter lookups.
#include "runtime/engine/ui/UIMaterial.h"

namespace engine {

// Keeps the named parameters in one flat list, searched from the front by exact name. The getters
// go through Find, so reading an unknown name adds nothing, while the setters go through
// FindOrAdd, which appends a default entry first.
const UIMaterial::Property* UIMaterial::Find(std::string_view name) const {
    for (const Property& property : m_Properties)
        if (property.name == name) return &property;
    return nullptr;
}

UIMaterial::Property& UIMaterial::FindOrAdd(std::string_view name) {
    for (Property& property : m_Properties)
        if (property.name == name) return property;
    Property added;
    added.name = std::string(name);
    // The returned reference holds only until the next add, which may move the entries.
    m_Properties.push_back(std::move(added));
    return m_Properties.back();
}

float UIMaterial::GetFloat(std::string_view name, float fallback) const {
    const Property* property = Find(name);
    // The fallback covers a missing name only: after SetColor("x", c), GetFloat("x", 5) gives the
    // entry's 0, not 5.
    return property ? property->floatValue : fallback;
}

Color UIMaterial::GetColor(std::string_view name, Color fallback) const {
    const Property* property = Find(name);
    return property ? property->colorValue : fallback;
}

TextureId UIMaterial::GetTexture(std::string_view name) const {
    const Property* property = Find(name);
    return property ? property->texture : TextureId{};
}

Vector2 UIMaterial::GetTextureOffset(std::string_view name) const {
    const Property* property = Find(name);
    return property ? property->textureOffset : Vector2{};
}

Vector2 UIMaterial::GetTextureScale(std::string_view name) const {
    const Property* property = Find(name);
    return property ? property->textureScale : Vector2::One();
}

}  // namespace engine
