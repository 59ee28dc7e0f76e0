// The Text graphic on the shared text layout: one quad per visible character drawn from the glyph
// atlas, alignment and wrapping inside the rectangle, rich-text colours, effects on text, the preferred
// size a layout fits to, and glyphs warmed ahead of the strings that show them.
#include <algorithm>
#include <string>

#include "UITestSupport.h"
#include "runtime/engine/ui/ContentSizeFitter.h"
#include "runtime/engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "runtime/engine/ui/Shadow.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/TextGlyphWarmup.h"
#include "runtime/engine/ui/internal/UIFonts.h"
#include "runtime/engine/ui/internal/UIRegistry.h"

namespace engine::test {
namespace {

// Exercises text from its string to the generated quads, the glyph atlas and the layout that fits
// around it. MakeText puts a 20-unit Text under the shared canvas or a given parent, and the tests
// then read its Mesh() or Generation() directly, which reflects the latest settings without a
// frame. Frame() is run where drawing or layout is under test. MinX and MaxX reduce a mesh to its
// horizontal extent in the text's local space.
class TextTest : public UITest {
protected:
    // The base set-up runs first. A fatal failure here makes the test framework skip the test
    // body, so a missing font is reported once and not as a string of mesh errors.
    void SetUp() override {
        UITest::SetUp();
        ASSERT_FALSE(ui.Fonts().DefaultChain().IsEmpty()) << "the default fonts are installed";
    }
    Text& MakeText(const std::string& content, Vector2 size, Transform* parent = nullptr) {
        RectTransform& rect = CreateUI("Text", parent ? *parent : canvas.transform(), size);
        Text& text = rect.gameObject().AddComponent<Text>();
        text.SetFontSize(20);
        text.SetText(content);
        return text;
    }
    // An empty mesh yields the starting value 1e9, which fails a position check clearly instead of
    // passing as 0.
    static float MinX(const VertexHelper& mesh) {
        float x = 1e9f;
        for (const UIVertex& v : mesh.Vertices()) x = std::min(x, v.position.x);
        return x;
    }
    static float MaxX(const VertexHelper& mesh) {
        float x = -1e9f;
        for (const UIVertex& v : mesh.Vertices()) x = std::max(x, v.position.x);
        return x;
    }

    // Initialised while the fixture is constructed, after the UITest base and before SetUp() runs.
    // Each test gets its own fixture and so its own canvas.
    Canvas& canvas = CreateCanvas();
};

TEST_F(TextTest, OneQuadPerVisibleCharacterDrawnFromTheAtlas) {
    Text& text = MakeText("Hi you", {300, 50});
    text.SetColor({0, 1, 0, 1});
    EXPECT_EQ(text.Mesh().CurrentVertCount(), 5 * 4) << "the space draws nothing";
    EXPECT_EQ(text.Mesh().CurrentIndexCount(), 5 * 6);
    EXPECT_EQ(text.Generation().quads.size(), 5u);

    Frame();
    ASSERT_EQ(backend.draws.size(), 1u);
    EXPECT_FALSE(backend.draws[0].texture.IsNone());
    EXPECT_EQ(backend.draws[0].texture, text.MainTexture()) << "the atlas page";
    EXPECT_EQ(backend.draws[0].vertices[0].color, (Color32{0, 255, 0, 255}));

    text.SetText("<color=#ff0000>R</color>G");
    const auto vertices = text.Mesh().Vertices();
    ASSERT_EQ(vertices.size(), 8u);
    // Each glyph owns four consecutive vertices, so index 0 belongs to R and index 4 to G.
    EXPECT_EQ(vertices[0].color, (Color32{255, 0, 0, 255})) << "the tagged character";
    EXPECT_EQ(vertices[4].color, (Color32{0, 255, 0, 255})) << "the text's own colour";

    text.gameObject().AddComponent<Shadow>();
    // The effect works on separate triangles, so a glyph goes from 4 shared vertices to 6. Two
    // glyphs, drawn once as shadow and once as text, make 24.
    EXPECT_EQ(text.Mesh().CurrentVertCount(), 2 * 2 * 6) << "a shadow copy of every glyph's triangles";
}

TEST_F(TextTest, WarmedGlyphsAreInTheAtlasBeforeTheirStringsShow) {
    Text& shown = MakeText("Score", {30, 20});  // a box far too small for the warm-up's characters
    Text& parked = MakeText("", {30, 20});
    parked.SetFontSize(31);
    parked.gameObject().SetActive(false);
    // Builds the glyphs of "Score" first, so they are already in the count taken below and cannot
    // pass for warmed digits.
    shown.Mesh();
    const GlyphAtlas& atlas = detail::UIRegistry::Get().fonts->Atlas();
    const std::size_t before = atlas.GlyphCount();
    WarmTextGlyphsUnder(canvas.transform(), "0123456789");
    // A lower bound, because the parked text's size 31 needs digits of its own. The small box must
    // not cut any of the ten off.
    EXPECT_GE(atlas.GlyphCount(), before + 10) << "every digit at the shown text's size";
    // Warming must leave the component as it was: its string, both overflow modes and rich-text
    // support are checked.
    EXPECT_EQ(shown.GetText(), "Score");
    EXPECT_EQ(shown.HorizontalOverflow(), HorizontalWrapMode::Wrap);
    EXPECT_EQ(shown.VerticalOverflow(), VerticalWrapMode::Truncate);
    EXPECT_TRUE(shown.SupportRichText());

    const std::size_t warmed = atlas.GlyphCount();
    shown.SetText("9876543210");
    shown.Mesh();
    parked.gameObject().SetActive(true);
    parked.SetText("0123456789");
    parked.Mesh();
    // Covers both texts. The parked one was inactive during warming, so an unchanged count shows
    // that inactive children are warmed too, at their own font size.
    EXPECT_EQ(atlas.GlyphCount(), warmed) << "no glyph made when the strings show";
}

TEST_F(TextTest, AlignsAndWrapsInsideItsRectangle) {
    Text& text = MakeText("alpha beta gamma", {120, 200});  // local x from -60 to 60
    EXPECT_GT(text.Generation().lines.size(), 1u) << "wrapped at the rectangle's width";
    // The tolerance of 3 leaves room for the gap between a glyph's quad and the edge its line is
    // aligned to.
    EXPECT_NEAR(MinX(text.Mesh()), -60, 3.0f) << "upper left starts at the left edge";

    text.SetAlignment(TextAnchor::UpperRight);
    EXPECT_NEAR(MaxX(text.Mesh()), 60, 3.0f) << "upper right ends at the right edge";

    text.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(text.Generation().lines.size(), 1u);
    EXPECT_GT(MaxX(text.Mesh()) - MinX(text.Mesh()), 120.0f) << "one line running past the sides";
}

TEST_F(TextTest, LayoutsFitThePreferredSize) {
    RectTransform& label = CreateUI("Label", canvas.transform(), {10, 10});
    // The group passes the text's preferred size up to the label, where the fitter applies it; the
    // group then sizes the text's rectangle to match.
    label.gameObject().AddComponent<HorizontalLayoutGroup>();
    ContentSizeFitter& fitter = label.gameObject().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Text& text = MakeText("Play", {10, 10}, &label.transform());
    // Keeps the string on one line, so the label can grow from 10 units to the full width.
    text.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    Frame();
    const float shortWidth = label.GetRect().width;
    EXPECT_NEAR(shortWidth, text.PreferredWidth(), 1e-3f);
    EXPECT_GT(shortWidth, 20.0f);
    EXPECT_GT(label.GetRect().height, 15.0f) << "about one line of a 20-unit font";

    text.SetText("Play again");
    Frame();
    // The text change alone must trigger a new layout; nothing here asks for a rebuild.
    EXPECT_GT(label.GetRect().width, shortWidth + 20.0f);
    EXPECT_NEAR(MaxX(text.Mesh()) - MinX(text.Mesh()), text.PreferredWidth(), 3.0f) << "the quads fill the fitted box";
}

}  // namespace
}  // namespace engine::test
