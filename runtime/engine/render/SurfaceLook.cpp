// The shader kinds as colours, blends and extra geometry; see the header for the approximations.
#include "runtime/engine/render/SurfaceLook.h"

#include <algorithm>
#include <cmath>

#include "runtime/engine/render/SpriteGeometry.h"

namespace engine {

// A value counts as set when a pointer comes back, so a stored 0 still wins over the material and
// the fallback.
float ResolveFloat(const Material* material, const PropertyOverrides& overrides, int id, float fallback) {
    if (const float* value = overrides.FindFloat(id)) return *value;
    if (material)
        if (const float* value = material->FindFloat(id)) return *value;
    return fallback;
}

namespace {

// An override replaces the material's colour and is not multiplied with it. White, when neither
// exists, leaves the renderer's colour unchanged in the product.
Color ResolveTint(const Material* material, const PropertyOverrides& overrides) {
    if (const Color* value = overrides.FindColor(ShaderProperty::kColor)) return *value;
    return material ? material->GetColor() : Color::White();
}

// An override is taken even if it holds the "none" handle, which makes the surface untextured;
// only an absent override falls through to the renderer's own texture.
TextureId ResolveTexture(const Material* material, const PropertyOverrides& overrides, TextureId ownTexture) {
    if (const TextureId* value = overrides.FindTexture(ShaderProperty::kMainTex)) return *value;
    if (!ownTexture.IsNone()) return ownTexture;
    return material ? material->MainTexture() : TextureId{};
}

}  // namespace

SurfaceLook ResolveSurface(const Material* material, const PropertyOverrides& overrides, TextureId ownTexture,
                           Color rendererColor) {
    SurfaceLook look;
    look.kind = material ? material->Kind() : ShaderKind::SpriteDefault;
    look.texture = ResolveTexture(material, overrides, ownTexture);
    look.blend = look.kind == ShaderKind::Additive ? BlendMode::Additive : BlendMode::Alpha;
    Color color = rendererColor * ResolveTint(material, overrides);
    if (look.kind == ShaderKind::SpriteBrightness) {
        // Splits the brightened colour into a base capped at 1 and the excess. With _FloatA 0.5,
        // red 0.8 becomes 1.2, drawn as 1.0 plus 0.2 in the overlay, while green 0.4 becomes 0.6
        // with no excess. If no channel passes 1 the overlay is black and HasOverlay() skips the
        // second pass.
        const float brightness = 1.0f + ResolveFloat(material, overrides, ShaderProperty::kFloatA, 0.0f);
        const float visibility = Mathf::Clamp01(ResolveFloat(material, overrides, ShaderProperty::kFloatC, 1.0f));
        const Color lit{color.r * brightness, color.g * brightness, color.b * brightness, color.a * visibility};
        color = {std::min(lit.r, 1.0f), std::min(lit.g, 1.0f), std::min(lit.b, 1.0f), lit.a};
        look.overlay = Color{lit.r - color.r, lit.g - color.g, lit.b - color.b, lit.a};
    }
    look.color = color;
    return look;
}

// Call this right after the base geometry and before any other part begins, since it repeats
// whichever part is last. The check for parts covers a base pass that added none.
void AppendOverlayPass(MeshBuffer& out, const SurfaceLook& look) {
    if (look.HasOverlay() && !out.Parts().empty()) out.RepeatLastPart(look.texture, BlendMode::Additive, look.overlay);
}

void AppendCircleRing(MeshBuffer& out, const SurfaceLook& look, const Material* material,
                      const PropertyOverrides& overrides, Vector2 objectPosition) {
    const float radius = ResolveFloat(material, overrides, ShaderProperty::kRadius, 0.0f);
    // Written as a negation so that NaN is rejected along with zero and negative radii. A material
    // without a radius gets 0 and draws no ring.
    if (!(radius > 0.0f)) return;
    const float thickness = ResolveFloat(material, overrides, ShaderProperty::kThickness, radius * 0.02f);
    Vector4 offset;
    if (const Vector4* value = overrides.FindVector(ShaderProperty::kCenter)) {
        offset = *value;
    } else if (material) {
        offset = material->GetVector(ShaderProperty::kCenter);
    }
    const Vector2 center = objectPosition + Vector2{offset.x, offset.y};
    // Radius 5 with the default thickness of 0.1 gives 4.95 and 5.05. A thickness above twice the
    // radius would make the inner radius negative, so it stops at 0 and the ring becomes a disc.
    const float inner = std::max(0.0f, radius - thickness * 0.5f);
    const float outer = radius + thickness * 0.5f;
    out.BeginPart({}, look.blend);
    // Runs one step past the last segment to close the ring. That step uses angle 0 again instead
    // of 2 pi, so the closing pair lies exactly on the first pair with no rounding gap.
    for (int i = 0; i <= kRingSegments; ++i) {
        const float angle = (i == kRingSegments ? 0 : i) * (2.0f * Mathf::PI / kRingSegments);
        const Vector2 direction{std::cos(angle), std::sin(angle)};
        const RenderIndex in = out.AddVertex(center + direction * inner, look.color, {0.0f, 0.0f});
        const RenderIndex outside = out.AddVertex(center + direction * outer, look.color, {1.0f, 0.0f});
        // Every step adds two vertices, so subtracting 2 reaches the matching vertex of the
        // previous step; step 0 has none to join.
        if (i > 0) out.AddQuad(in - 2, outside - 2, outside, in);
    }
}

// A scale of 256 detail pixels over a texture 64 wide gives 4 repeats. The empty check also keeps
// the division away from zero.
Vector2 DetailRepeats(Vector2 detailScale, PixelSize detailTextureSize) {
    if (detailTextureSize.IsEmpty()) return Vector2::Zero();
    return {detailScale.x / static_cast<float>(detailTextureSize.width),
            detailScale.y / static_cast<float>(detailTextureSize.height)};
}

void AppendDetailLayer(MeshBuffer& out, TextureId detailTexture, Vector2 repeats, Vector2 offset, const Rect& localRect,
                       Color32 color, const Affine2D& toWorld) {
    if (detailTexture.IsNone()) return;
    AxisSpans columns;
    AxisSpans rows;
    // Offset 0.25 with 2 repeats covers 0.25 to 2.25, which is cut at 1 and 2 into three columns.
    columns.AddRepeating(localRect.XMin(), localRect.XMax(), offset.x, offset.x + repeats.x, 0.0f, 1.0f);
    // Detail v runs up the surface; texture rows run down.
    rows.AddRepeating(localRect.YMin(), localRect.YMax(), offset.y, offset.y + repeats.y, 1.0f, 0.0f);
    out.BeginPart(detailTexture, BlendMode::Alpha);
    AppendSpanGrid(out, columns, rows, false, false, color, toWorld);
}

}  // namespace engine
