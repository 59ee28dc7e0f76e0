// Colours: HTML colour text both ways (valid and invalid texts) and the byte conversion, which must
// round-trip every byte.
#include <gtest/gtest.h>

#include "runtime/engine/math/ColorUtility.h"

namespace engine {
namespace {

TEST(ColorUtility, ParsesHtmlColourText) {
    struct Case {
        const char* text;
        Color32 expected;
    };
    // Short forms double each digit: #F0A becomes FF 00 AA, and the fourth digit of #F0A8 gives
    // alpha 88. Without alpha digits the alpha is 255. Names match in any letter case. Here
    // darkblue is 0000A0, which differs from the CSS colour of that name.
    const Case cases[] = {
        {"#68C746", {0x68, 0xC7, 0x46, 255}}, {"#c0b19a", {0xC0, 0xB1, 0x9A, 255}},
        {"#FB7A2380", {0xFB, 0x7A, 0x23, 0x80}}, {"#F0A", {0xFF, 0x00, 0xAA, 255}},
        {"#F0A8", {0xFF, 0x00, 0xAA, 0x88}},   {"red", {255, 0, 0, 255}},
        {"Lightblue", {0xAD, 0xD8, 0xE6, 255}}, {"darkblue", {0, 0, 0xA0, 255}},
        {"grey", {0x80, 0x80, 0x80, 255}},     {"orange", {0xFF, 0xA5, 0, 255}},
        {"AQUA", {0, 255, 255, 255}},          {"fuchsia", {255, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Color color;
        ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.text, color));
        EXPECT_EQ(Color32(color), c.expected);
    }
}

TEST(ColorUtility, RejectsOtherText) {
    // The digit counts 5, 7 and 9 fall between or beyond the accepted 3, 4, 6 and 8. Blanks are
    // not trimmed, and of the two spellings only grey is a known name.
    const char* cases[] = {"", "#", "68C746", "#68C74", "#68C7461", "#68C746FF0", "#GG0000", "# 68C746",
                           "#68C746 ", "gray", "reds", "light blue"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // Starting from white shows that a failed parse overwrites the output with black and does
        // not leave it as it was.
        Color color = Color::White();
        EXPECT_FALSE(ColorUtility::TryParseHtmlString(text, color));
        EXPECT_EQ(color, Color::Black());
    }
}

TEST(ColorUtility, WritesUpperCaseHex) {
    // 0.5 * 255 = 127.5 is written as 80 (128), and 0.25 * 255 = 63.75 as 40 (64): channels are
    // rounded, not cut off.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(1.0f, 0.5f, 0.0f, 0.25f)), "FF8000");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(1.0f, 0.5f, 0.0f, 0.25f)), "FF800040");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(2.0f, -1.0f, 0.0f, 1.0f)), "FF0000FF") << "channels are clamped";
    Color parsed;
    ASSERT_TRUE(ColorUtility::TryParseHtmlString("#" + ColorUtility::ToHtmlStringRGBA(Color::Yellow()), parsed));
    EXPECT_EQ(Color32(parsed), Color32(Color::Yellow()));
}

TEST(Color, ArithmeticAndBytes) {
    const Color half = Color::Lerp(Color::Black(), Color::White(), 0.5f);
    EXPECT_EQ(half, Color(0.5f, 0.5f, 0.5f, 1.0f));
    // The factor 3 is clamped to 1; otherwise the result would be far brighter than white.
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 3.0f), Color::White());
    EXPECT_EQ(Color(1, 0.5f, 0.2f, 1) * Color(0.5f, 0.5f, 1, 0), Color(0.5f, 0.25f, 0.2f, 0));
    // 0.999 * 255 = 254.7 rounds up to 255, where cutting off the fraction would give 254.
    EXPECT_EQ(Color32(Color(0.5f, 0.0f, 1.0f, 0.999f)), Color32(128, 0, 255, 255));
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
    // end.
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<std::uint8_t>(byte);
        ASSERT_EQ(Color32(Color(Color32(b, b, b, b))), Color32(b, b, b, b)) << byte;
    }
}

}  // namespace
}  // namespace engine
