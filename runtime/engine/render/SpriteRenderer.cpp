// Sprite renderer geometry per shader kind: the ring instead of the sprite for circle materials,
// otherwise the sprite, then the brightness pass and the scrolling detail layer where they apply.
#include "runtime/engine/render/SpriteRenderer.h"

namespace engine {

bool SpriteRenderer::CullBounds(Rect& bounds) const {
    const Material* material = SharedMaterial().get();
    if (material && material->Kind() == ShaderKind::CircleRing) return false;  // the ring has its own extent
    const Rect local = SpriteLocalRect(m_Sprite, m_Shape);
    const float x0 = m_Shape.flipX ? -local.XMax() : local.XMin();
    const float x1 = m_Shape.flipX ? -local.XMin() : local.XMax();
    const float y0 = m_Shape.flipY ? -local.YMax() : local.YMin();
    const float y1 = m_Shape.flipY ? -local.YMin() : local.YMax();
    const Affine2D toWorld = WorldPlacement();
    const Vector2 corners[4] = {toWorld.Apply({x0, y0}), toWorld.Apply({x1, y0}), toWorld.Apply({x1, y1}),
                                toWorld.Apply({x0, y1})};
    Vector2 min = corners[0];
    Vector2 max = corners[0];
    for (const Vector2& corner : corners) {
        min = Vector2::Min(min, corner);
        max = Vector2::Max(max, corner);
    }
    bounds = Rect::MinMaxRect(min.x, min.y, max.x, max.y);
    return true;
}

void SpriteRenderer::BuildGeometry(MeshBuffer& out, const RenderBackend& backend) {
    const SurfaceLook look = Look(m_Sprite.texture, m_Color);
    if (!look.IsVisible()) return;
    const Affine2D toWorld = WorldPlacement();
    const Material* material = SharedMaterial().get();
    if (look.kind == ShaderKind::CircleRing) {
        AppendCircleRing(out, look, material, Block(), toWorld.origin);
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
