// The mesh effects on a graphic's vertex stream: Flip's mirroring and TextOutline's enlarged glyph
// quads with their texture boxes (degenerate triangles included), the shared outline materials, and
// what the canvas draws for an outlined text.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "framework/ui/Flip.h"
#include "framework/ui/TextOutline.h"
#include "runtime/engine/ui/Text.h"
#include "tests/runtime/engine/ui/UITestSupport.h"

namespace qk::test {
namespace {

using engine::UIVertex;
using engine::Vector2;

// A graphic whose mesh is the quads a test gives, as the text builds its glyphs: corners bottom-left,
// bottom-right, top-right, top-left; triangles (0, 1, 2) and (2, 3, 0).
class QuadGraphic : public engine::Behaviour<QuadGraphic, engine::Graphic> {
public:
    std::vector<std::array<UIVertex, 4>> quads;

protected:
    void OnPopulateMesh(engine::VertexHelper& mesh) override {
        mesh.Clear();
        for (const auto& quad : quads) mesh.AddUIVertexQuad(quad);
    }
};

UIVertex At(float x, float y, float u = 0.0f, float v = 0.0f) {
    UIVertex vertex;
    vertex.position = {x, y, 0.0f};
    vertex.uv0 = {u, v};
    return vertex;
}

// An axis-aligned glyph from (x0, y0) to (x1, y1) showing the texture box (u0, v0) to (u1, v1).
std::array<UIVertex, 4> Glyph(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    return {At(x0, y0, u0, v0), At(x1, y0, u1, v0), At(x1, y1, u1, v1), At(x0, y1, u0, v1)};
}

class MeshEffectTest : public engine::test::UITest {
protected:
    // A graphic of 100 x 50 whose rectangle starts at its pivot (0, 0): the centre is (50, 25).
    QuadGraphic& MakeGraphic() {
        engine::RectTransform& rect = CreateUI("Graphic", canvas.transform(), {100, 50});
        rect.SetPivot({0, 0});
        return rect.gameObject().AddComponent<QuadGraphic>();
    }
    static std::vector<Vector2> Positions(const engine::VertexHelper& mesh) {
        std::vector<Vector2> out;
        std::vector<UIVertex> stream;
        mesh.GetUIVertexStream(stream);
        for (const UIVertex& v : stream) out.push_back({v.position.x, v.position.y});
        return out;
    }

    engine::Canvas& canvas = CreateCanvas();
};

TEST_F(MeshEffectTest, FlipMirrorsTheTriangleListAboutTheRectangleCentre) {
    struct Case {
        EFlipType type;
        Vector2 firstCorner;  // where (10, 5) goes
    };
    const Case cases[] = {
        {EFlipType::Horizontal, {90, 5}},
        {EFlipType::Vertical, {10, 45}},
        {EFlipType::HorizontalAndVertical, {90, 45}},  // a half turn about (50, 25)
    };
    for (const Case& c : cases) {
        QuadGraphic& graphic = MakeGraphic();
        graphic.quads = {Glyph(10, 5, 30, 20, 0, 0, 1, 1)};
        Flip& flip = graphic.gameObject().AddComponent<Flip>();
        flip.SetFlipType(c.type);
        const std::vector<Vector2> flipped = Positions(graphic.Mesh());
        ASSERT_EQ(flipped.size(), 6u) << "a triangle list, three vertices per triangle";
        EXPECT_EQ(flipped[0], c.firstCorner) << static_cast<int>(c.type);
        for (const Vector2& p : flipped) {
            // Every corner lands on a mirrored corner of the original quad.
            const bool x = p.x == 10 || p.x == 30 || p.x == 90 || p.x == 70;
            const bool y = p.y == 5 || p.y == 20 || p.y == 45 || p.y == 30;
            EXPECT_TRUE(x && y) << p.x << ", " << p.y;
        }
        flip.SetEnabled(false);
        EXPECT_EQ(Positions(graphic.Mesh())[0], Vector2(10, 5)) << "disabled: the mesh as built";
    }
}

TEST_F(MeshEffectTest, OutlineGrowsEachGlyphByItsWidthAndKeepsItsTextureBox) {
    QuadGraphic& graphic = MakeGraphic();
    // 20 x 30 units over 0.2 x 0.3 of the texture: 0.01 per unit both ways. The second glyph's
    // texture runs right to left (a mirrored glyph).
    graphic.quads = {Glyph(10, 10, 30, 40, 0.1f, 0.2f, 0.3f, 0.5f), Glyph(50, 10, 70, 40, 0.9f, 0.2f, 0.7f, 0.5f)};
    TextOutline& outline = graphic.gameObject().AddComponent<TextOutline>();
    outline.OutlineWidth = 2;
    outline._Refresh();
    std::vector<UIVertex> stream;
    graphic.Mesh().GetUIVertexStream(stream);
    ASSERT_EQ(stream.size(), 12u);
    for (std::size_t i = 0; i < stream.size(); ++i) {
        const UIVertex& v = stream[i];
        const bool first = i < 6;
        // Every corner moved outward by 2 on both axes.
        const float x = v.position.x;
        EXPECT_TRUE(first ? (x == 8 || x == 32) : (x == 48 || x == 72)) << i << ": x " << x;
        EXPECT_TRUE(v.position.y == 8 || v.position.y == 42) << i << ": y " << v.position.y;
        // The texture moved with it at 0.01 per unit, so the glyph's pixels keep their size.
        const bool left = first ? x == 8 : x == 48;
        const float expectedU = first ? (left ? 0.08f : 0.32f) : (left ? 0.92f : 0.68f);
        EXPECT_NEAR(v.uv0.x, expectedU, 1e-5f) << i;
        EXPECT_NEAR(v.uv0.y, v.position.y == 8 ? 0.18f : 0.52f, 1e-5f) << i;
        // The box before enlarging, for the shader to keep its samples inside.
        EXPECT_EQ(v.uv1, first ? Vector2(0.1f, 0.2f) : Vector2(0.7f, 0.2f)) << i;
        EXPECT_EQ(v.uv2, first ? Vector2(0.3f, 0.5f) : Vector2(0.9f, 0.5f)) << i;
    }
}

TEST_F(MeshEffectTest, OutlineLeavesADegenerateTriangleInPlace) {
    QuadGraphic& graphic = MakeGraphic();
    // First two corners coincide: the other edge is taken as horizontal, and the triangle has no
    // vertical extent to scale the texture by.
    graphic.quads = {{At(10, 10, 0.1f, 0.1f), At(10, 10, 0.1f, 0.1f), At(30, 10, 0.3f, 0.1f), At(30, 10, 0.3f, 0.1f)}};
    TextOutline& outline = graphic.gameObject().AddComponent<TextOutline>();
    outline.OutlineWidth = 3;
    outline._Refresh();
    std::vector<UIVertex> stream;
    graphic.Mesh().GetUIVertexStream(stream);
    ASSERT_EQ(stream.size(), 6u);
    for (const UIVertex& v : stream) {
        EXPECT_TRUE(std::isfinite(v.uv0.x) && std::isfinite(v.uv0.y)) << "no division by a zero edge";
        EXPECT_EQ(v.position.y, 10.0f) << "not moved";
        EXPECT_TRUE(v.position.x == 10.0f || v.position.x == 30.0f);
        EXPECT_EQ(v.uv1, Vector2(0.1f, 0.1f));
        EXPECT_EQ(v.uv2, Vector2(0.3f, 0.1f));
    }
}

TEST_F(MeshEffectTest, OutlineMaterialsAreSharedByColourAndWidth) {
    const auto outlined = [this](int width, engine::Color color) -> engine::Graphic& {
        QuadGraphic& graphic = MakeGraphic();
        graphic.gameObject().SetActive(false);
        TextOutline& outline = graphic.gameObject().AddComponent<TextOutline>();
        outline.OutlineMat = std::make_shared<engine::Material>("Outline", engine::ShaderKind::TextOutline);
        outline.OutlineWidth = width;
        outline.OutlineColor = color;
        graphic.gameObject().SetActive(true);
        return graphic;
    };
    const engine::Color red{1, 0, 0, 1};
    engine::Graphic& a = outlined(2, red);
    engine::Graphic& b = outlined(2, red);
    engine::Graphic& other = outlined(3, red);
    engine::Graphic& plain = outlined(0, red);
    ASSERT_NE(a.GetMaterial(), nullptr);
    EXPECT_EQ(a.GetMaterial(), b.GetMaterial()) << "one material per colour and width";
    EXPECT_NE(a.GetMaterial(), other.GetMaterial());
    EXPECT_EQ(a.GetMaterial()->Kind(), engine::ShaderKind::TextOutline);
    EXPECT_EQ(a.GetMaterial()->GetFloat("_OutlineWidth"), 2.0f);
    EXPECT_EQ(a.GetMaterial()->GetColor("_OutlineColor"), red);
    EXPECT_EQ(plain.GetMaterial(), nullptr) << "width 0: the default material";
    a.GetComponent<TextOutline>()->SetEnabled(false);
    EXPECT_EQ(a.GetMaterial(), nullptr) << "disabled: the default material again";
    EXPECT_NE(canvas.AdditionalShaderChannels() & engine::kShaderChannelTexCoord1, 0u);
    EXPECT_NE(canvas.AdditionalShaderChannels() & engine::kShaderChannelTexCoord2, 0u);
}

TEST_F(MeshEffectTest, AnOutlinedTextDrawsEightOutlineCopiesUnderItsGlyphs) {
    engine::RectTransform& rect = CreateUI("Text", canvas.transform(), {300, 60});
    engine::Text& text = rect.gameObject().AddComponent<engine::Text>();
    text.SetFontSize(24);
    text.SetText("Hi");
    Frame();
    ASSERT_EQ(backend.draws.size(), 1u);
    // The plain text as a triangle list, as the effect leaves it.
    std::vector<engine::Vertex> plain;
    for (const engine::RenderIndex index : backend.draws[0].indices)
        plain.push_back(backend.draws[0].vertices[static_cast<std::size_t>(index)]);
    ASSERT_EQ(plain.size(), 12u) << "two glyphs";

    TextOutline& outline = rect.gameObject().AddComponent<TextOutline>();
    outline.OutlineMat = std::make_shared<engine::Material>("Outline", engine::ShaderKind::TextOutline);
    outline.OutlineColor = {0, 0, 1, 1};
    outline.OutlineWidth = 2;
    outline.SetEnabled(false);
    outline.SetEnabled(true);
    Frame();
    ASSERT_EQ(backend.draws.size(), 1u);
    const std::vector<engine::Vertex>& drawn = backend.draws[0].vertices;
    ASSERT_EQ(drawn.size(), 9 * plain.size()) << "eight copies, then the glyphs";
    for (std::size_t i = 0; i < 8 * plain.size(); ++i) EXPECT_EQ(drawn[i].color, (engine::Color32{0, 0, 255, 255})) << i;
    // The glyphs themselves come last, at their own size and place (the enlarging undone).
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const engine::Vertex& glyph = drawn[8 * plain.size() + i];
        EXPECT_NEAR(glyph.position.x, plain[i].position.x, 1e-3f) << i;
        EXPECT_NEAR(glyph.position.y, plain[i].position.y, 1e-3f) << i;
        EXPECT_NEAR(glyph.uv.x, plain[i].uv.x, 1e-5f) << i;
        EXPECT_NEAR(glyph.uv.y, plain[i].uv.y, 1e-5f) << i;
        EXPECT_EQ(glyph.color, plain[i].color) << i;
    }
    // The first copy is the glyph shifted by the width to the right (2 canvas units = 2 pixels here).
    EXPECT_NEAR(drawn[0].position.x, plain[0].position.x + 2.0f, 1e-3f);
}

}  // namespace
}  // namespace qk::test
