// Line breaking with unit advances (every character one pixel wide), so widths are character counts:
// word breaks, CJK and Thai breaks, punctuation that may not start a line, and split words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/engine/text/internal/LineBreaker.h"
#include "runtime/engine/text/internal/Utf8.h"

namespace engine {
namespace {

struct Broken {
    std::vector<std::u32string> lines;
    bool split = false;
};

Broken Break(std::string_view text, float width) {
    std::vector<char32_t> cps;
    DecodeUtf8(text, cps);
    const std::vector<float> advance(cps.size(), 1.0f);
    const std::vector<std::uint8_t> clusterStart(cps.size(), 1);
    std::vector<LineSpan> spans;
    Broken broken;
    broken.split = BreakLines(cps, advance, clusterStart, 0, static_cast<int>(cps.size()), width, spans);
    for (const LineSpan& span : spans) {
        broken.lines.emplace_back(cps.begin() + span.begin, cps.begin() + span.end);
        EXPECT_FLOAT_EQ(span.width, static_cast<float>(span.end - span.begin));
    }
    return broken;
}

TEST(LineBreaker, BreaksWhereTheScriptAllows) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::u32string> lines;
        bool split;
    };
    const Case cases[] = {
        {"the quick brown fox", 10, {U"the quick", U"brown fox"}, false},
        {"the quick brown fox", NoWrap, {U"the quick brown fox"}, false},
        {"one   two", 4, {U"one", U"two"}, false},                  // spaces hang at the line end
        {"well-known fact", 6, {U"well-", U"known", U"fact"}, false},
        {"a\u00A0b c", 3, {U"a\u00A0b", U"c"}, false},                  // no-break space glues
        {"abcdefghij", 4, {U"abcd", U"efgh", U"ij"}, true},         // a word wider than the line
        {"你好世界贪吃蛇", 3, {U"你好世", U"界贪吃", U"蛇"}, false},  // CJK breaks anywhere
        {"你好。世界", 2, {U"你", U"好。", U"世界"}, false},           // "。" never starts a line
        {"「你好」", 3, {U"「你", U"好」"}, false},                     // "「" never ends one
        {"Hi 世界", 4, {U"Hi 世", U"界"}, false},
        {"สวัสดีครับ", 4, {U"สวัส", U"ดีค", U"รับ"}, false},        // Thai: no line starts with a mark
        {"", 5, {U""}, false},
    };
    for (const Case& c : cases) {
        const Broken broken = Break(c.text, c.width);
        EXPECT_EQ(broken.lines, c.lines) << c.text;
        EXPECT_EQ(broken.split, c.split) << c.text;
    }
}

TEST(LineBreaker, NeverStartsALineInsideACluster) {
    // Characters 1 and 2 are drawn as part of character 0 (one shaped cluster).
    const std::vector<char32_t> cps = {U'a', U'b', U'c', U'd'};
    const std::vector<float> advance = {3, 0, 0, 1};
    const std::vector<std::uint8_t> clusterStart = {1, 0, 0, 1};
    std::vector<LineSpan> spans;
    EXPECT_TRUE(BreakLines(cps, advance, clusterStart, 0, 4, 2, spans));
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].end, 3);
    EXPECT_EQ(spans[1].begin, 3);
}

}  // namespace
}  // namespace engine
