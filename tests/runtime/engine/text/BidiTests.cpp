// Bidirectional levels of mixed Arabic, Hebrew, Latin and numbers, and the visual order of a line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/engine/text/internal/Bidi.h"
#include "runtime/engine/text/internal/Utf8.h"

namespace engine {
namespace {

TEST(Bidi, LevelsAndVisualOrder) {
    struct Case {
        const char* text;
        int base;
        const char* levels;  // one digit per character
    };
    const Case cases[] = {
        {"abc def", 0, "0000000"},
        {"ab \u05D0\u05D1 cd", 0, "00011000"},
        {"\u05D0\u05D1 12 \u05D2", 1, "1112211"},
        {"\u0645\u0631 abc", 1, "111222"},
        {"\u0645 \u0661\u0662", 1, "1122"},  // Arabic-Indic digits
        {"x 12 \u05D0", 0, "000001"},        // numbers after Latin stay Latin
    };
    for (const Case& c : cases) {
        std::vector<char32_t> cps;
        DecodeUtf8(c.text, cps);
        std::vector<std::uint8_t> levels(cps.size());
        std::vector<BidiClass> scratch;
        EXPECT_EQ(ResolveBidiLevels(cps, levels, scratch), c.base) << c.text;
        std::string shown;
        for (std::uint8_t level : levels) shown.push_back(static_cast<char>('0' + level));
        EXPECT_EQ(shown, c.levels) << c.text;
    }

    // "AB 12 C" with A, B, C right to left: on screen "C 12 BA".
    std::vector<int> order;
    const std::vector<std::uint8_t> levels = {1, 1, 1, 2, 2, 1, 1};
    ReorderByLevels(levels, order);
    EXPECT_EQ(order, (std::vector<int>{6, 5, 3, 4, 2, 1, 0}));
}

}  // namespace
}  // namespace engine
