// Text layout with the real default fonts (headless): wrapping, alignment, best fit, rich-text
// colours, font fallback, preferred sizes, placeholders, bidirectional order and determinism.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "runtime/engine/core/Log.h"
#include "runtime/engine/text/FontLibrary.h"
#include "runtime/engine/text/GlyphAtlas.h"
#include "runtime/engine/text/TextGenerator.h"
#include "runtime/engine/text/internal/Font.h"
#include "runtime/engine/text/internal/Utf8.h"
#include "tests/support/LogRecorder.h"

namespace engine {
namespace {

// One font library for the suite: loading the default chain reads several megabytes of fonts.
class TextLayout : public testing::Test {
protected:
    // The atlas rasterises through the library and the generator uses both, so they are created in
    // this order.
    static void SetUpTestSuite() {
        s_Fonts = std::make_unique<FontLibrary>();
        s_Atlas = std::make_unique<GlyphAtlas>(*s_Fonts);
        s_Generator = std::make_unique<TextGenerator>(*s_Fonts, *s_Atlas);
    }
    // The reverse of the creation order, so nothing outlives an object it was built on.
    static void TearDownTestSuite() {
        s_Generator.reset();
        s_Atlas.reset();
        s_Fonts.reset();
    }
    // A fatal failure in SetUp makes GoogleTest skip the test body, so a machine without the fonts
    // gives this message instead of a failure in each check.
    void SetUp() override { ASSERT_FALSE(s_Fonts->DefaultChain().IsEmpty()) << "the default fonts are installed"; }

    static TextGenerationSettings Settings(Vector2 extents, int fontSize = 20) {
        TextGenerationSettings settings;
        settings.font = s_Fonts->DefaultChain();
        settings.fontSize = fontSize;
        settings.generationExtents = extents;
        return settings;
    }
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns one. The output is returned even when Populate fails.
    static TextGeneration Generate(std::string_view text, const TextGenerationSettings& settings) {
        TextGeneration out;
        EXPECT_TRUE(s_Generator->Populate(text, settings, out));
        return out;
    }
    // The preferred width is that of the text before wrapping, so the empty rectangle does not
    // affect it. Tests build their rectangles from this instead of fixed pixel numbers.
    static float Width(std::string_view text, int fontSize = 20) {
        TextGeneration out;
        s_Generator->Measure(text, Settings({0, 0}, fontSize), out);
        return out.preferredWidth;
    }
    static std::vector<int> LineStarts(const TextGeneration& out) {
        std::vector<int> starts;
        for (const TextLineInfo& line : out.lines) starts.push_back(line.startCharacterIndex);
        return starts;
    }
    // Searches by source index, because the position of a quad in the list need not match its
    // character: spaces and tags have no quad. Such an index gives null, so callers should ask for
    // drawn characters.
    static const GlyphQuad* QuadOf(const TextGeneration& out, int characterIndex) {
        for (const GlyphQuad& quad : out.quads) {
            if (quad.characterIndex == characterIndex) return &quad;
        }
        return nullptr;
    }

    // Shared by the whole suite, so the atlas still holds glyphs of earlier tests. Tests that
    // depend on a fresh log or atlas create their own objects.
    static inline std::unique_ptr<FontLibrary> s_Fonts;
    static inline std::unique_ptr<GlyphAtlas> s_Atlas;
    static inline std::unique_ptr<TextGenerator> s_Generator;
};

TEST_F(TextLayout, WrapsAtWordsAndAnywhereInCjk) {
    const float twoWords = Width("alpha beta");
    const float cjk = Width("你");
    struct Case {
        const char* text;
        float width;
        std::vector<int> starts;
    };
    // One pixel more than "alpha beta" lets two words share a line, so the second line starts at
    // 11; one pixel less puts each word on its own line. A width of 3.5 CJK characters holds
    // three, with slack for rounding.
    const Case cases[] = {
        {"alpha beta alpha beta", twoWords + 1, {0, 11}},
        {"alpha beta gamma delta", twoWords - 1, {0, 6, 11, 17}},
        {"alpha\nbeta gamma", 1000, {0, 6}},
        {"你好世界贪吃蛇", cjk * 3.5f, {0, 3, 6}},
        {"贪吃蛇。大作战", cjk * 3.5f, {0, 2, 5}},  // "。" never starts a line: "蛇" goes with it
    };
    for (const Case& c : cases) {
        const TextGeneration out = Generate(c.text, Settings({c.width, 1000}));
        EXPECT_EQ(LineStarts(out), c.starts) << c.text;
        for (const TextLineInfo& line : out.lines) EXPECT_LE(line.width, c.width) << c.text;
    }
    // The same narrow rectangle as in the second case, but with overflow the width no longer
    // breaks lines, so a single line starts at 0.
    TextGenerationSettings overflow = Settings({twoWords - 1, 1000});
    overflow.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(LineStarts(Generate("alpha beta gamma delta", overflow)), (std::vector<int>{0}));
}

TEST_F(TextLayout, AlignsTheBlockInTheRectangle) {
    const Vector2 rect{200, 100};
    TextGeneration upperLeft = Generate("Hi", Settings(rect));
    ASSERT_EQ(upperLeft.lines.size(), 1u);
    const TextLineInfo line = upperLeft.lines[0];
    const float freeX = rect.x - line.width;
    const float freeY = rect.y - line.height;
    // The nine anchors run row by row from the upper left: anchor % 3 is the column and anchor / 3
    // the row. Anchor 5, for example, is column 2 of row 1, the right end of the middle row.
    for (int anchor = 0; anchor < 9; ++anchor) {
        TextGenerationSettings settings = Settings(rect);
        settings.textAnchor = static_cast<TextAnchor>(anchor);
        const TextGeneration out = Generate("Hi", settings);
        // The column takes none, half or all of the free width, rounded to a whole pixel. A free
        // width of 181 gives shifts of 0, 91 and 181.
        const float expectedShiftX = std::floor(freeX * 0.5f * static_cast<float>(anchor % 3) + 0.5f);
        // Y grows upwards and the default pivot is the middle of the rectangle, so its top edge is
        // at rect.y / 2, here 50, and lower rows subtract from that.
        const float expectedTop = rect.y / 2 - std::floor(freeY * 0.5f * static_cast<float>(anchor / 3) + 0.5f);
        ASSERT_EQ(out.quads.size(), 2u);
        EXPECT_FLOAT_EQ(out.quads[0].position[0].x - upperLeft.quads[0].position[0].x, expectedShiftX) << anchor;
        EXPECT_FLOAT_EQ(out.lines[0].topY, expectedTop) << anchor;
    }
    // Positions are relative to the pivot: a bottom-left pivot puts the upper-left text at y = height.
    TextGenerationSettings cornerPivot = Settings(rect);
    cornerPivot.pivot = {0, 0};
    const TextGeneration fromCorner = Generate("Hi", cornerPivot);
    EXPECT_FLOAT_EQ(fromCorner.lines[0].topY, rect.y);
    // Moving the pivot from the centre to the left edge adds half the width, 100, to each x, while
    // the text keeps its place in the rectangle.
    EXPECT_FLOAT_EQ(fromCorner.quads[0].position[0].x - upperLeft.quads[0].position[0].x, rect.x / 2);
}

TEST_F(TextLayout, BestFitPicksTheLargestSizeThatFits) {
    struct Case {
        const char* text;
        Vector2 rect;
    };
    const Case cases[] = {
        {"The quick brown fox jumps over the lazy dog", {300, 60}},
        {"The quick brown fox jumps over the lazy dog", {120, 200}},
        {"贪吃蛇大作战 Snake", {90, 90}},
        {"Hi", {100, 40}},
    };
    // Checks a size independently of the best-fit search: it lays the text out at exactly that
    // size and tests the width of the lines, unbroken words and the total height.
    const auto fits = [&](const char* text, Vector2 rect, int size) {
        TextGeneration out;
        s_Generator->Measure(text, Settings(rect, size), out);
        std::vector<char32_t> chars;
        DecodeUtf8(text, chars);
        const auto latin = [](char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); };
        for (const TextLineInfo& line : out.lines) {
            const auto start = static_cast<std::size_t>(line.startCharacterIndex);
            if (line.width > rect.x) return false;
            // A normal wrap has a space or a CJK character on one side of the break. Latin letters
            // on both sides mean that a word was cut, which counts as not fitting even if the
            // lines are narrow enough.
            if (start > 0 && latin(chars[start - 1]) && latin(chars[start])) return false;  // a split word
        }
        return out.preferredHeight <= rect.y;
    };
    for (const Case& c : cases) {
        TextGenerationSettings settings = Settings(c.rect);
        settings.resizeTextForBestFit = true;
        settings.resizeTextMinSize = 6;
        settings.resizeTextMaxSize = 80;
        const TextGeneration out = Generate(c.text, settings);
        // The result must lie strictly between the limits; otherwise a limit, not the rectangle,
        // could have decided it. It also keeps the next size up within the allowed range.
        EXPECT_GT(out.fontSizeUsed, 6) << c.text;
        EXPECT_LT(out.fontSizeUsed, 80) << c.text;
        EXPECT_TRUE(fits(c.text, c.rect, out.fontSizeUsed)) << c.text << " at " << out.fontSizeUsed;
        // The chosen size fits and the next one does not, which together show that the search did
        // not stop too early.
        EXPECT_FALSE(fits(c.text, c.rect, out.fontSizeUsed + 1)) << c.text << " at " << out.fontSizeUsed;
        EXPECT_FALSE(out.quads.empty());
    }
    // "Hi" would fit this rectangle at far more than 50, so here the upper limit decides.
    TextGenerationSettings roomy = Settings({1000, 1000});
    roomy.resizeTextForBestFit = true;
    roomy.resizeTextMaxSize = 50;
    EXPECT_EQ(Generate("Hi", roomy).fontSizeUsed, 50);
    roomy.generationExtents = {1, 1};
    EXPECT_EQ(Generate("Hi", roomy).fontSizeUsed, roomy.resizeTextMinSize) << "nothing fits: the smallest size";
}

TEST_F(TextLayout, RichTextColoursEachGlyphAndTagsDrawNothing) {
    TextGenerationSettings settings = Settings({500, 100});
    settings.color = {1, 1, 1, 1};
    const TextGeneration out = Generate("<color=#FF0000>ab</color> c<color=blue>d<b>e</b></color>", settings);
    struct Expected {
        int characterIndex;
        Color32 color;
    };
    // Indices are positions in the source with its tags. "<color=#FF0000>" is 15 long, so "a" is
    // at 15 and "b" at 16; the closing tag fills 17 to 24, the space is at 25 and "c" at 26.
    const Expected expected[] = {
        {15, {255, 0, 0, 255}}, {16, {255, 0, 0, 255}}, {26, {255, 255, 255, 255}},
        {39, {0, 0, 255, 255}}, {43, {0, 0, 255, 255}},
    };
    ASSERT_EQ(out.quads.size(), std::size(expected)) << "one quad per visible character, none for tags or spaces";
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(out.quads[i].characterIndex, expected[i].characterIndex) << i;
        EXPECT_EQ(out.quads[i].color, expected[i].color) << i;
    }

    // The unknown "<zz>" and the unmatched "</color>" both stay as text: 1 + 4 + 1 + 8 = 14
    // characters, each with a quad.
    const TextGeneration malformed = Generate("a<zz>b</color>", settings);
    EXPECT_EQ(malformed.quads.size(), 14u) << "a malformed tag is shown as text";
    settings.richText = false;
    // With rich text off, all 8 characters of the source are drawn.
    EXPECT_EQ(Generate("<b>x</b>", settings).quads.size(), 8u);
}

TEST_F(TextLayout, StyleTagsShapeTheQuads) {
    const TextGeneration out = Generate("a<i>a</i><size=40>a</size>x<quad size=20 width=2 />", Settings({500, 100}));
    ASSERT_EQ(out.quads.size(), 5u);
    // Corners go round the quad from the bottom left: 0 to 1 is the bottom edge, 1 to 2 goes up
    // the right side, and 3 lies above 0.
    const GlyphQuad& plain = out.quads[0];
    const GlyphQuad& italic = out.quads[1];
    const GlyphQuad& big = out.quads[2];
    const GlyphQuad& image = out.quads[4];
    EXPECT_FLOAT_EQ(plain.position[3].x, plain.position[0].x);
    EXPECT_GT(italic.position[3].x, italic.position[0].x) << "italic leans right";
    // The size tag doubles 20 to 40; the factor 1.8 leaves room for rounding glyph boxes to whole
    // pixels.
    EXPECT_GT(big.position[2].y - big.position[1].y, 1.8f * (plain.position[2].y - plain.position[1].y));
    EXPECT_EQ(image.page, GlyphQuad::NoPage);
    EXPECT_EQ(image.characterIndex, 27);
    // The width attribute is a multiple of the size: 2 * 20 gives 40 wide, while the height stays
    // 20.
    EXPECT_FLOAT_EQ(image.position[1].x - image.position[0].x, 40.0f);
    EXPECT_FLOAT_EQ(image.position[2].y - image.position[1].y, 20.0f);
    EXPECT_FLOAT_EQ(image.position[0].y, out.lines[0].baselineY) << "an image sits on the baseline";
    EXPECT_GT(out.lines[0].height, Generate("a", Settings({500, 100})).lines[0].height) << "the big letter sets the line";
}

TEST_F(TextLayout, FallbackChainFindsEveryScript) {
    struct Case {
        char32_t c;
        const char* fontFile;
    };
    // The file is matched as a part of the path, so folder and extension may differ between
    // systems.
    const Case cases[] = {
        {U'A', "DejaVuSans.ttf"},   {0x0416, "DejaVuSans.ttf"}, {0x0628, "DejaVuSans.ttf"},
        {0x05D0, "DejaVuSans.ttf"}, {0x0E01, "NotoSansThai"},   {0x0915, "NotoSansDevanagari"},
        {0x0995, "NotoSansBengali"}, {0x4E2D, "wqy-microhei"},  {0x3042, "wqy-microhei"},
        {0xAC00, "wqy-microhei"},
    };
    for (const Case& c : cases) {
        const FontChoice choice = s_Fonts->Choose(s_Fonts->DefaultChain(), c.c, false, {});
        ASSERT_TRUE(choice.found) << std::hex << static_cast<unsigned>(c.c);
        EXPECT_NE(s_Fonts->Find(choice.font)->Path().find(c.fontFile), std::string::npos)
            << std::hex << static_cast<unsigned>(c.c) << " from " << s_Fonts->Find(choice.font)->Path();
    }
    // The chain has a real bold face for "A", so nothing has to be thickened. The CJK character
    // below has none and falls back to the regular face with synthetic bold.
    const FontChoice bold = s_Fonts->Choose(s_Fonts->DefaultChain(), U'A', true, {});
    EXPECT_NE(s_Fonts->Find(bold.font)->Path().find("DejaVuSans-Bold.ttf"), std::string::npos);
    EXPECT_FALSE(bold.syntheticBold);
    EXPECT_TRUE(s_Fonts->Choose(s_Fonts->DefaultChain(), 0x4E2D, true, {}).syntheticBold) << "no bold CJK face";

    const TextGeneration out = Generate("A中", Settings({200, 50}));
    ASSERT_EQ(out.quads.size(), 2u);
    EXPECT_GT(out.quads[1].position[1].x - out.quads[1].position[0].x, 14.0f) << "a real CJK glyph, not a box";
}

TEST_F(TextLayout, PreferredWidthOfOneLineIsItsAdvanceSum) {
    const std::u32string text = U"AVAst Tower, fox";
    Font* font = s_Fonts->Find(s_Fonts->DefaultChain().MainFont());
    float expected = 0.0f;
    // Rebuilds the width by hand from whole-pixel metrics at size 24. Kerning belongs to a pair,
    // so it is added from the second character on, with the left character first.
    for (std::size_t i = 0; i < text.size(); ++i) {
        expected += static_cast<float>(font->Advance(24, false, text[i]));
        if (i > 0) expected += static_cast<float>(font->Kerning(24, text[i - 1], text[i]));
    }
    const TextGeneration out = Generate("AVAst Tower, fox", Settings({1000, 100}, 24));
    EXPECT_FLOAT_EQ(out.preferredWidth, expected);
    EXPECT_FLOAT_EQ(out.lines[0].width, expected);
    EXPECT_FLOAT_EQ(out.preferredHeight, out.lines[0].height);
    EXPECT_EQ(out.preferredHeight, static_cast<float>(font->Metrics(24).lineHeight));
    // Guards the sample itself: without a kerned pair, the sums above would also match a layout
    // that ignored kerning.
    EXPECT_LT(font->Kerning(24, U'A', U'V'), 0) << "the sample has kerning pairs";

    // Canvas scale: the same layout in UI units, rasterised at twice the pixels.
    TextGenerationSettings doubled = Settings({1000, 100}, 12);
    doubled.scaleFactor = 2.0f;
    const TextGeneration scaled = Generate("AVAst Tower, fox", doubled);
    EXPECT_FLOAT_EQ(scaled.preferredWidth, expected / 2.0f);
    const GlyphQuad& glyph = scaled.quads[0];
    // UVs are fractions of the atlas page, so multiplying by the page size gives the glyph's width
    // in texture pixels.
    const float pixelsWide = (glyph.uv[1].x - glyph.uv[0].x) * static_cast<float>(s_Atlas->PageSize());
    EXPECT_FLOAT_EQ(pixelsWide, 2.0f * (glyph.position[1].x - glyph.position[0].x));
}

TEST_F(TextLayout, LineSpacingAndVerticalTruncation) {
    const TextGeneration single = Generate("a", Settings({100, 100}));
    const float lineHeight = single.lines[0].height;
    // Room for two and a half lines: the third line would need 3 line heights, so it is dropped
    // whole, together with its quad.
    TextGenerationSettings settings = Settings({100, lineHeight * 2.5f});
    EXPECT_EQ(Generate("a\nb\nc", settings).lines.size(), 2u);
    EXPECT_EQ(Generate("a\nb\nc", settings).quads.size(), 2u);
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    const TextGeneration all = Generate("a\nb\nc", settings);
    EXPECT_EQ(all.lines.size(), 3u);
    EXPECT_EQ(all.preferredHeight, 3 * lineHeight);
    settings.lineSpacing = 1.5f;
    const TextGeneration spaced = Generate("a\n\nc", settings);
    ASSERT_EQ(spaced.lines.size(), 3u);
    // Two steps of 1.5 lines make 3 line heights. With a line height of 23 each step is 34.5 and
    // both make 69; rounding each step first would give 68 or 70.
    EXPECT_FLOAT_EQ(spaced.lines[0].baselineY - spaced.lines[2].baselineY, std::floor(3 * lineHeight));
    EXPECT_EQ(spaced.lines[1].height, lineHeight) << "an empty line keeps the text's line height";
    EXPECT_EQ(spaced.quads.size(), 2u);
}

TEST_F(TextLayout, RightToLeftTextRunsRightToLeftWithNumbersLeftToRight) {
    // "مرحبا 123": Arabic reads from the right; the number keeps its digit order, on the left.
    const TextGeneration out = Generate("\u0645\u0631\u062D\u0628\u0627 123", Settings({500, 100}));
    ASSERT_EQ(out.quads.size(), 8u);
    // Indices are in reading order: 0 to 4 are the Arabic letters, 5 is the space, which has no
    // quad, and 6 to 8 are the digits.
    const auto left = [&](int index) { return QuadOf(out, index)->position[0].x; };
    EXPECT_LT(left(6), left(7));
    EXPECT_LT(left(7), left(8));
    // The last digit lies left of the last Arabic letter, so the whole number stands to the left
    // of the word.
    EXPECT_LT(left(8), left(4));
    for (int i = 0; i < 4; ++i) EXPECT_GT(left(i), left(i + 1)) << i;
}

TEST_F(TextLayout, ShapedScriptsKeepOneQuadPerDrawnGlyph) {
    // Hindi "कि": the vowel sign is drawn before the consonant it follows.
    const TextGeneration hindi = Generate("\u0915\u093F", Settings({200, 60}, 30));
    ASSERT_EQ(hindi.quads.size(), 2u);
    EXPECT_GE(hindi.quads[0].characterIndex, 0);
    // Thai "น้ำ": marks stack on the consonant instead of taking room of their own.
    const float consonant = Width("\u0E19", 30);
    // The tone mark may add at most a pixel of slack to the bare consonant's width; a mark with
    // its own advance would add far more.
    EXPECT_LT(Width("\u0E19\u0E49", 30), consonant + 1.0f);
}

TEST_F(TextLayout, MissingGlyphsShowABoxAndAreLoggedOnce) {
    FontLibrary fonts;  // its own library: the once-per-code-point log is per library
    GlyphAtlas atlas(fonts);
    TextGenerator generator(fonts, atlas);
    support::LogRecorder log;
    // The helper fills in the chain of the suite's library, so the next line replaces it with the
    // chain of the library this generator uses.
    TextGenerationSettings settings = Settings({300, 60});
    settings.font = fonts.DefaultChain();
    TextGeneration out;
    ASSERT_TRUE(generator.Populate("a\U00010900b", settings, out));
    // The same missing character again, in a second call: the warning count below must still be 1.
    // This call also replaces the first output, which is why one quad remains.
    ASSERT_TRUE(generator.Populate("\U00010900", settings, out));
    const std::vector<std::string> warnings = log.Warnings();
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("U+10900") != std::string::npos; }),
              1);
    ASSERT_EQ(out.quads.size(), 1u);
    EXPECT_NE(out.quads[0].page, GlyphQuad::NoPage) << "the box is a visible glyph";
    EXPECT_EQ(out.quads[0].characterIndex, 0);

    TextGenerationSettings noFont = settings;
    // An empty chain makes Populate fail, and the quads left in "out" by the previous call must be
    // cleared, so a caller cannot draw stale text.
    noFont.font = {};
    EXPECT_FALSE(generator.Populate("a", noFont, out));
    EXPECT_TRUE(out.quads.empty());
}

TEST_F(TextLayout, SameInputSameOutput) {
    const char* sample = "Score <color=yellow>1,024</color>\n贪吃蛇 สวัสดี \u0645\u0631\u062D\u0628\u0627 नमस्ते Ça va?";
    TextGenerationSettings settings = Settings({180, 400}, 22);
    settings.textAnchor = TextAnchor::MiddleCenter;
    // Builds a new library, atlas and generator for each run, so no state carries over. The
    // warm-up text goes first and fills the atlas with other glyphs, which changes where the
    // sample's glyphs are packed.
    const auto run = [&](std::string_view warmUp) {
        FontLibrary fonts;
        GlyphAtlas atlas(fonts);
        TextGenerator generator(fonts, atlas);
        // The font chain comes from this run's own library, so it is set on a copy of the shared
        // settings.
        TextGenerationSettings local = settings;
        local.font = fonts.DefaultChain();
        TextGeneration out;
        generator.Populate(warmUp, local, out);
        generator.Populate(sample, local, out);
        return out;
    };
    const TextGeneration a = run("");
    const TextGeneration b = run("");
    const TextGeneration afterOtherText = run("warm-up text in another order: Ça 贪");
    // The loop indexes both lists together, so a difference in length has to end the test here.
    ASSERT_EQ(a.quads.size(), b.quads.size());
    for (std::size_t i = 0; i < a.quads.size(); ++i) {
        EXPECT_EQ(a.quads[i].characterIndex, b.quads[i].characterIndex);
        EXPECT_EQ(a.quads[i].color, b.quads[i].color);
        EXPECT_EQ(a.quads[i].page, b.quads[i].page);
        for (int k = 0; k < 4; ++k) {
            // EXPECT_EQ compares the floats exactly, with no tolerance, because the same input
            // must give identical results and not merely close ones.
            EXPECT_EQ(a.quads[i].position[k].x, b.quads[i].position[k].x);
            EXPECT_EQ(a.quads[i].position[k].y, b.quads[i].position[k].y);
            EXPECT_EQ(a.quads[i].uv[k].x, b.quads[i].uv[k].x);
            EXPECT_EQ(a.quads[i].uv[k].y, b.quads[i].uv[k].y);
            // Atlas history moves UVs, never positions.
            EXPECT_EQ(a.quads[i].position[k].x, afterOtherText.quads[i].position[k].x);
        }
    }
    EXPECT_EQ(a.preferredWidth, b.preferredWidth);
    EXPECT_EQ(a.preferredHeight, b.preferredHeight);
}

}  // namespace
}  // namespace engine
