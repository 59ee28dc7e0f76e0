// Material construction and the texture scale and offset pairs, kept per texture property.
#include "runtime/engine/render/Material.h"

namespace engine {

Material::Material(std::string name, ShaderKind kind) : m_Name(std::move(name)), m_Kind(kind) {}

void Material::SetTextureScale(int id, Vector2 scale) {
    // Scale and offset share one Vector4, and a property without an entry starts from the
    // identity. Setting scale (2, 3) first thus stores (2, 3, 0, 0), leaving the offset at zero.
    Vector4& transform = m_TextureTransforms.Get(id, kIdentityTransform);
    transform.x = scale.x;
    transform.y = scale.y;
}

Vector2 Material::GetTextureScale(int id) const {
    // A lookup that finds nothing answers (1, 1), which must stay equal to the scale half of
    // kIdentityTransform.
    const Vector4* transform = m_TextureTransforms.Find(id);
    return transform ? Vector2{transform->x, transform->y} : Vector2::One();
}

void Material::SetTextureOffset(int id, Vector2 offset) {
    Vector4& transform = m_TextureTransforms.Get(id, kIdentityTransform);
    // Writes z and w only, so a scale set earlier survives.
    transform.z = offset.x;
    transform.w = offset.y;
}

Vector2 Material::GetTextureOffset(int id) const {
    const Vector4* transform = m_TextureTransforms.Find(id);
    return transform ? Vector2{transform->z, transform->w} : Vector2::Zero();
}

}  // namespace engine
