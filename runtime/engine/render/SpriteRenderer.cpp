// Sprite renderer geometry per shader kind: the ring instead of the sprite for circle materials,
// otherwise the sprite, then the brightness pass and the scrolling detail layer where they apply.
#include "runtime/engine/render/SpriteRenderer.h"

namespace engine {

bool SpriteRenderer::LocalCullRect(Box2D& local) const {
    const Rect drawn = SpriteLocalRect(m_Sprite, m_Shape);
    local.min = {m_Shape.flipX ? -drawn.XMax() : drawn.XMin(), m_Shape.flipY ? -drawn.YMax() : drawn.YMin()};
    local.max = {m_Shape.flipX ? -drawn.XMin() : drawn.XMax(), m_Shape.flipY ? -drawn.YMin() : drawn.YMax()};
    return true;
}

void SpriteRenderer::BuildGeometry(MeshBuffer& out, const RenderBackend& backend) {
    const SurfaceLook look = Look(m_Sprite.texture, m_Color);
    if (!look.IsVisible()) return;
    const Affine2D toWorld = WorldPlacement();
    const Material* material = SharedMaterial().get();
    if (look.kind == ShaderKind::CircleRing) {
        AppendCircleRing(out, look, material, Overrides(), toWorld.origin);
        return;
    }
    if (m_Sprite.IsEmpty()) return;
    out.BeginPart(look.texture, look.blend);
    AppendSpriteGeometry(out, m_Sprite, m_Shape, look.color, toWorld);
    AppendOverlayPass(out, look);
    if (look.kind == ShaderKind::ScrollingDetail && material) {
        const TextureId detail = material->GetTexture(ShaderProperty::kDetailTex);
        const Vector2 repeats = DetailRepeats(material->GetTextureScale(ShaderProperty::kDetailTex), backend.TextureSize(detail));
        AppendDetailLayer(out, detail, repeats, material->GetTextureOffset(ShaderProperty::kDetailTex),
                          SpriteLocalRect(m_Sprite, m_Shape), look.color, toWorld);
    }
}

}  // namespace engine
