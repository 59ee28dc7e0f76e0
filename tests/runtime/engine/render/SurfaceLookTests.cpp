// Shader kinds without shaders: brightness and visibility from materials and property blocks as vertex
// colours (with the additive pass above full brightness), texture choice, independent material
// copies, the circle ring and the wrapped scrolling detail layer.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/engine/render/SurfaceLook.h"

namespace engine {
namespace {

// ResolveSurface is checked here as the single step that turns a material, an optional property
// block, the renderer's texture and the renderer's colour into a SurfaceLook, with no window or
// shader involved. Tests that go on to geometry hand that look to a MeshBuffer, either directly or
// through AppendOverlayPass and AppendCircleRing, and then read back parts, vertices and indices.
// Values are looked up in the block first and then in the material, so several tests change one
// source at a time. Colours are compared as exact bytes, which fixes rounding and clamping as well
// as the arithmetic.
TEST(SurfaceLook, BrightnessScalesRgbAndVisibilityScalesAlpha) {
    struct Case {
        float floatA, floatC;
        Color32 color, overlay;
    };
    // Renderer colour (0.5, 0.8, 1, 1): brightness 1 + _FloatA on RGB, the part above 1 in the overlay.
    const Case cases[] = {
        {0.0f, 1.0f, {128, 204, 255, 255}, {0, 0, 0, 255}},
        {0.2f, 1.0f, {153, 245, 255, 255}, {0, 0, 51, 255}},
        {0.0f, 0.5f, {128, 204, 255, 128}, {0, 0, 0, 128}},
        {0.2f, 0.0f, {153, 245, 255, 0}, {0, 0, 51, 0}},  // hidden: nothing drawn
        {0.0f, 3.0f, {128, 204, 255, 255}, {0, 0, 0, 255}},  // visibility clamps to 1
    };
    // The material sets neither float, so each row's result comes from the block and the renderer
    // colour alone.
    Material material("Snake", ShaderKind::SpriteBrightness);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "_FloatA " << c.floatA << " _FloatC " << c.floatC);
        MaterialPropertyBlock block;
        block.SetFloat("_FloatA", c.floatA);
        block.SetFloat(ShaderProperty::kFloatC, c.floatC);
        // For _FloatA 0.2 the factor is 1.2: red 0.6 gives 153, green 0.96 gives 245, and blue 1.2
        // stops at 255 while its excess of 0.2 becomes 51 in the overlay. _FloatC 0.5 then gives
        // alpha 128 in both colours.
        const SurfaceLook look = ResolveSurface(&material, &block, {}, {0.5f, 0.8f, 1.0f, 1.0f});
        EXPECT_EQ(look.color, c.color);
        EXPECT_EQ(look.overlay, c.overlay);
        EXPECT_EQ(look.IsVisible(), c.color.a > 0);
    }
}

TEST(SurfaceLook, BlockOverridesMaterialAndOtherKindsIgnoreTheSnakeFloats) {
    Material material("Snake", ShaderKind::SpriteBrightness);
    material.SetFloat("_FloatC", 0.0f);
    material.SetColor(Color{1.0f, 0.5f, 1.0f, 1.0f});
    EXPECT_EQ(ResolveSurface(&material, nullptr, {}, Color::White()).color.a, 0) << "the material's own value";
    MaterialPropertyBlock block;
    // The block holds only _FloatC, so the tint must still come from the material: green 0.5
    // becomes 128 while the alpha returns to 255.
    block.SetFloat("_FloatC", 1.0f);
    const SurfaceLook shown = ResolveSurface(&material, &block, {}, Color::White());
    EXPECT_EQ(shown.color, (Color32{255, 128, 255, 255})) << "block visibility, material tint";

    Material plain("Plain");
    // On a SpriteBrightness material these two values would brighten the surface and hide it; the
    // plain kind must leave white at full alpha.
    block.SetFloat("_FloatA", 1.0f);
    block.SetFloat("_FloatC", 0.0f);
    EXPECT_EQ(ResolveSurface(&plain, &block, {}, Color::White()).color, (Color32{255, 255, 255, 255}));
    Material glow("Glow", ShaderKind::Additive);
    EXPECT_EQ(ResolveSurface(&glow, nullptr, {}, Color::White()).blend, BlendMode::Additive);
}

TEST(SurfaceLook, TextureComesFromTheBlockThenTheRendererThenTheMaterial) {
    const TextureId sprite{1, 1};
    const TextureId fromMaterial{2, 1};
    const TextureId fromBlock{3, 1};
    Material material;
    material.SetMainTexture(fromMaterial);
    // The empty renderer id counts as no texture, which lets the material's own one through.
    EXPECT_EQ(ResolveSurface(&material, nullptr, {}, Color::White()).texture, fromMaterial);
    EXPECT_EQ(ResolveSurface(&material, nullptr, sprite, Color::White()).texture, sprite);
    MaterialPropertyBlock block;
    block.SetTexture("_MainTex", fromBlock);
    EXPECT_FALSE(block.IsEmpty());
    EXPECT_EQ(ResolveSurface(&material, &block, sprite, Color::White()).texture, fromBlock);
    // The main texture and the others are held apart: neither hides or replaces the other.
    block.SetTexture(ShaderProperty::kDetailTex, sprite);
    EXPECT_EQ(block.GetTexture(ShaderProperty::kMainTex), fromBlock);
    EXPECT_EQ(block.GetTexture(ShaderProperty::kDetailTex), sprite);
    // The copy is taken before Clear, so it must keep its textures while the source block loses
    // them; the last two checks resolve with each in turn.
    const MaterialPropertyBlock copy = block;
    block.Clear();
    EXPECT_TRUE(block.IsEmpty());
    EXPECT_FALSE(block.HasTexture(ShaderProperty::kMainTex));
    EXPECT_EQ(ResolveSurface(&material, &copy, sprite, Color::White()).texture, fromBlock);
    // A cleared block behaves like no block, and the choice falls back to the renderer's sprite
    // rather than to the material.
    EXPECT_EQ(ResolveSurface(&material, &block, sprite, Color::White()).texture, sprite);
}

TEST(SurfaceLook, BrightnessOverlayRepeatsTheGeometryAdditively) {
    Material material("Snake", ShaderKind::SpriteBrightness);
    MaterialPropertyBlock block;
    // White times 1.5 leaves the base colour at 255 and puts the excess of 0.5 in the overlay,
    // which is the 128 expected below.
    block.SetFloat("_FloatA", 0.5f);
    const SurfaceLook look = ResolveSurface(&material, &block, {1, 1}, Color::White());
    MeshBuffer mesh;
    mesh.BeginPart(look.texture, look.blend);
    const RenderIndex a = mesh.AddVertex({0, 0}, look.color, {});
    const RenderIndex b = mesh.AddVertex({1, 0}, look.color, {});
    const RenderIndex c = mesh.AddVertex({1, 1}, look.color, {});
    mesh.AddTriangle(a, b, c);
    // The pass copies geometry already in the mesh, so it has to follow the last triangle. It
    // opens a second part with the same texture, positions and index count, but with the overlay
    // colour and additive blending.
    AppendOverlayPass(mesh, look);
    ASSERT_EQ(mesh.Parts().size(), 2u);
    const MeshPart& overlay = mesh.Parts()[1];
    EXPECT_EQ(overlay.blend, BlendMode::Additive);
    EXPECT_EQ(overlay.texture, (TextureId{1, 1}));
    EXPECT_EQ(mesh.VerticesOf(overlay)[2].position, (Vector2{1, 1}));
    EXPECT_EQ(mesh.VerticesOf(overlay)[0].color, (Color32{128, 128, 128, 255}));
    EXPECT_EQ(mesh.IndicesOf(overlay).size(), 3u);
}

TEST(SurfaceLook, MaterialCopiesAreIndependent) {
    Material original("Background", ShaderKind::ScrollingDetail);
    original.SetTextureScale("_DetailTex", {3.0f, 2.0f});
    // The scale set before this line travels with the copy. The writes after it must reach the
    // copy only, so the original still reads a zero offset and has no _Radius.
    Material copy = original;
    copy.SetTextureOffset("_DetailTex", {0.25f, 0.5f});
    copy.SetFloat("_Radius", 4.0f);
    EXPECT_EQ(original.GetTextureOffset("_DetailTex"), Vector2::Zero());
    EXPECT_FALSE(original.HasFloat(ShaderProperty::kRadius));
    EXPECT_EQ(copy.GetTextureScale("_DetailTex"), (Vector2{3.0f, 2.0f}));
    // A texture name that was never given a scale reads as one, the neutral value for a
    // multiplier.
    EXPECT_EQ(copy.GetTextureScale("_Other"), Vector2::One());
    EXPECT_EQ(Shader::PropertyToID("_DetailTex"), ShaderProperty::kDetailTex);
    EXPECT_EQ(Shader::PropertyName(Shader::PropertyToID("_Fresh")), "_Fresh");
}

TEST(SurfaceLook, CircleRingSurroundsTheObjectAtTheRadius) {
    Material material("Circle", ShaderKind::CircleRing);
    material.SetFloat("_Radius", 100.0f);
    material.SetFloat("_Thickness", 10.0f);
    // The centre is an offset from the object's position: 1000 + 5 gives the ring's middle at x =
    // 1005.
    material.SetVector("_Center", Vector4{5.0f, 0.0f, 0.0f, 0.0f});
    const SurfaceLook look = ResolveSurface(&material, nullptr, {}, Color::Red());
    MeshBuffer mesh;
    AppendCircleRing(mesh, look, &material, nullptr, {1000.0f, 2000.0f});
    // Each step round the ring has an inner and an outer vertex, with one pair more than there are
    // segments. A segment is two triangles, hence six indices.
    ASSERT_EQ(mesh.Vertices().size(), 2u * (kRingSegments + 1));
    EXPECT_EQ(mesh.IndicesOf(mesh.Parts()[0]).size(), 6u * kRingSegments);
    for (std::size_t i = 0; i < mesh.Vertices().size(); ++i) {
        const float distance = Vector2::Distance(mesh.Vertices()[i].position, {1005.0f, 2000.0f});
        // Even vertices lie on the inner edge and odd ones on the outer: the thickness of 10 is
        // split about the radius, 100 - 5 and 100 + 5.
        EXPECT_NEAR(distance, i % 2 == 0 ? 95.0f : 105.0f, 1e-2f);
    }
    const Rect bounds = mesh.Bounds();
    // The rightmost point is the centre plus the outer radius, 1005 + 105.
    EXPECT_NEAR(bounds.XMax(), 1110.0f, 1e-2f);
}

TEST(SurfaceLook, DetailLayerWrapsAtTheRepeatLines) {
    MeshBuffer mesh;
    // 1.5 repeats across 3 units (2 units each), shifted a quarter: u runs 0.25..1, then 0..0.75.
    AppendDetailLayer(mesh, {4, 1}, {1.5f, 1.0f}, {0.25f, 0.0f}, Rect{0, 0, 3, 1}, Color32(), Affine2D::Identity());
    const auto v = mesh.Vertices();
    // Two cells of four vertices each: one repeat line crosses the width, and none crosses the
    // height, where the scale is 1 and the offset 0.
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(mesh.Parts()[0].texture, (TextureId{4, 1}));
    const float expected[2][2] = {{0.25f, 1.0f}, {0.0f, 0.75f}};
    for (int cell = 0; cell < 2; ++cell) {
        // The first two vertices of a cell are its left and right ends. Without the split, u would
        // run on from 0.25 to 1.75.
        EXPECT_NEAR(v[cell * 4].uv.x, expected[cell][0], 1e-5f) << cell;
        EXPECT_NEAR(v[cell * 4 + 1].uv.x, expected[cell][1], 1e-5f) << cell;
    }
    EXPECT_NEAR(v[4].position.x, 1.5f, 1e-5f) << "the repeat line: 0.75 of a 2-unit repeat in";
    // The repeat count is the area's size over the tile's size, here 810 / 270.
    EXPECT_NEAR(DetailRepeats({810.0f, 1440.0f}, {270, 360}).x, 3.0f, 1e-6f);
}

}  // namespace
}  // namespace engine
