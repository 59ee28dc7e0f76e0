// Rich-text markup: tags become styles and no characters, source indices count the tags, and
// anything malformed is kept as visible text.
#include <gtest/gtest.h>

#include <string>

#include "runtime/engine/text/internal/RichText.h"
#include "runtime/engine/text/internal/Utf8.h"

namespace engine {
namespace {

// The three colour channels differ from each other and from the tag colours below, so a swapped
// channel or a lost base colour shows up.
constexpr Color32 Base{10, 20, 30, 255};

struct Parsed {
    std::u32string text;
    RichText rich;
};

// Decodes the source, parses it with a font size of 20, and rebuilds the visible text from the
// parsed characters. The style's own size is left unset, so a test can tell a size given by a tag
// from the font size.
Parsed Parse(std::string_view source, bool markup = true, Color32 base = Base) {
    std::vector<char32_t> codepoints;
    DecodeUtf8(source, codepoints);
    Parsed parsed;
    TextStyle style;
    style.color = base;
    ParseRichText(codepoints, markup, style, 20.0f, parsed.rich);
    for (const StyledChar& c : parsed.rich.chars) parsed.text.push_back(c.codepoint);
    return parsed;
}

// A character holds an index into the shared style list. The call to at() throws when the parse
// gave fewer characters than the test expects.
const TextStyle& StyleAt(const Parsed& p, std::size_t i) { return p.rich.styles[p.rich.chars.at(i).style]; }

TEST(RichText, TagsLeaveOnlyTheirTextWithNestedStyles) {
    const Parsed p = Parse("a<color=#FF000080>b<b>c<i>d</i></b><size=30>e</size></color>f");
    EXPECT_EQ(p.text, U"abcdef");
    // Indices count code points of the source, tags included. The first tag is 17 long and fills 1
    // to 17, so "b" is at 18; "<b>" fills 19 to 21, so "c" is at 22.
    const std::vector<int> sourceIndices = {0, 18, 22, 26, 44, 60};
    for (std::size_t i = 0; i < sourceIndices.size(); ++i) EXPECT_EQ(p.rich.chars[i].sourceIndex, sourceIndices[i]) << i;

    EXPECT_EQ(StyleAt(p, 0).color, Base);
    EXPECT_EQ(StyleAt(p, 1).color, (Color32{255, 0, 0, 128}));
    EXPECT_TRUE(StyleAt(p, 2).bold);
    EXPECT_FALSE(StyleAt(p, 2).italic);
    EXPECT_TRUE(StyleAt(p, 3).bold && StyleAt(p, 3).italic);
    EXPECT_EQ(StyleAt(p, 3).color, (Color32{255, 0, 0, 128}));
    EXPECT_FLOAT_EQ(StyleAt(p, 4).size, 30.0f);
    EXPECT_FALSE(StyleAt(p, 4).bold);
    EXPECT_EQ(StyleAt(p, 5).color, Base);
    // Size 0 means that no size tag applies; after "</size>" the style returns to it rather than
    // to 20.
    EXPECT_FLOAT_EQ(StyleAt(p, 5).size, 0.0f);
}

TEST(RichText, ColourForms) {
    struct Case {
        const char* tag;
        Color32 expected;
    };
    const Case cases[] = {
        {"<color=#00FF7F>", {0, 255, 127, 255}},
        {"<color=#00ff7f40>", {0, 255, 127, 64}},
        {"<color=red>", {255, 0, 0, 255}},
        {"<color=\"Orange\">", {255, 165, 0, 255}},
        {"<COLOR=lightblue>", {173, 216, 230, 255}},
    };
    for (const Case& c : cases) {
        const Parsed p = Parse(std::string(c.tag) + "x</color>");
        ASSERT_EQ(p.text, U"x") << c.tag;
        EXPECT_EQ(StyleAt(p, 0).color, c.expected) << c.tag;
    }
    // The base alpha scales a tag's alpha, so a fading text fades its coloured words too.
    const Parsed faded = Parse("<color=#FFFFFF80>x</color>", true, {0, 0, 0, 128});
    // Both alphas are 128 (hex 80), and 128 * 128 / 255 is about 64.
    EXPECT_EQ(StyleAt(faded, 0).color.a, 64);
}

TEST(RichText, MalformedTagsStayVisible) {
    const char* cases[] = {
        "a<color=#12345>b",    // five hex digits
        "a<color=nope>b",      // unknown name
        "a<size=-3>b",         // not positive
        "a<size=>b",
        "a<u>b",               // unknown tag
        "a</b>b",              // closes nothing
        "a<b>b</i>",           // closes the wrong tag: the </i> stays
        "a<b",                 // never closed bracket
        "a<color=red\n>b",     // a line feed inside
        "1 < 2 > 0",
        "<quad size=x/>",
    };
    for (const char* source : cases) {
        const Parsed p = Parse(source);
        std::vector<char32_t> raw;
        DecodeUtf8(source, raw);
        std::u32string shown = p.text;
        // "<b>" in "a<b>b</i>" is a good tag; everything else stays as written.
        if (std::string_view(source) == "a<b>b</i>") {
            EXPECT_EQ(shown, U"ab</i>");
            continue;
        }
        // No tag in these sources may be consumed, so the visible text must equal the decoded
        // source, character for character.
        EXPECT_EQ(shown, std::u32string(raw.begin(), raw.end())) << source;
    }
}

TEST(RichText, MarkupOffShowsTagsAsText) {
    const Parsed p = Parse("<b>x</b>", false);
    EXPECT_EQ(p.text, U"<b>x</b>");
    // With markup off no tag can add a style, so just the base style remains.
    EXPECT_EQ(p.rich.styles.size(), 1u);
}

TEST(RichText, QuadTagIsOneImagePlace) {
    const Parsed p = Parse("ab<quad name=coin size=30 width=1.5 />c<quad name=x size=50% />");
    // Each quad tag becomes one U+FFFC, the object replacement character, whose source index is
    // that of the tag's "<".
    ASSERT_EQ(p.text, U"ab\uFFFCc\uFFFC");
    EXPECT_EQ(p.rich.chars[2].sourceIndex, 2);
    EXPECT_FLOAT_EQ(p.rich.chars[2].imageSize, 30.0f);
    EXPECT_FLOAT_EQ(p.rich.chars[2].imageWidth, 1.5f);
    EXPECT_FLOAT_EQ(p.rich.chars[4].imageSize, 10.0f);  // half the font size
    EXPECT_FLOAT_EQ(p.rich.chars[4].imageWidth, 1.0f);
    // An image size of 0 marks an ordinary character.
    EXPECT_FLOAT_EQ(p.rich.chars[0].imageSize, 0.0f);
}

TEST(Utf8, DecodesAndReplacesBadBytes) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    // Each byte that cannot be part of a valid sequence gives its own U+FFFD, so the three-byte
    // surrogate gives three, and decoding resumes at the next good byte.
    const Case cases[] = {
        {"A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x90\x8D", U"A\u00E9\u4E2D\U0001F40D"},
        {"\xC3", U"\uFFFD"},                    // truncated
        {"\xC0\xAF", U"\uFFFD\uFFFD"},          // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
        {"a\xFFz", U"a\uFFFDz"},
    };
    for (const Case& c : cases) {
        std::vector<char32_t> out;
        DecodeUtf8(c.bytes, out);
        EXPECT_EQ(std::u32string(out.begin(), out.end()), c.expected);
    }
}

}  // namespace
}  // namespace engine
