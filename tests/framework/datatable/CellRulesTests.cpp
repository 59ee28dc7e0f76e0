// Text cell rules: integers, culture-independent floats (digit-group commas ignored, either sign
// place), booleans by word only, both array kinds, and the trimming of double quotes.
#include <gtest/gtest.h>

#include <locale>
#include <optional>

#include "framework/datatable/CellRules.h"

namespace qk {
namespace {

// Feeds tables of cell texts to the cell readers and checks two things per case: whether the
// reader accepts the text, and which value it then stores. An empty optional marks a text that has
// to be refused; what the output variable holds after a refusal is left unchecked. The
// string-array reader and the quote trimmer have no failing cases, so only their results are
// compared.
TEST(CellRules, Integers) {
    const struct {
        const char* cell;
        std::optional<int> value;  // none: the cell fails
    } cases[] = {
        {"5", 5}, {" -12 ", -12}, {"+7", 7}, {"-0", 0}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"2147483648", {}}, {"1.0", {}}, {"1,000", {}}, {"", {}}, {" ", {}}, {"-", {}}, {"+-5", {}}, {"5-", {}},
        {"- 5", {}}, {"0x10", {}}, {"5a", {}},
    };
    for (const auto& c : cases) {
        // 99 is no case's value, so a reader that reports success without storing anything is
        // caught, even for "-0".
        int value = 99;
        EXPECT_EQ(ReadIntegerCell(c.cell, value), c.value.has_value()) << "'" << c.cell << "'";
        if (c.value) {
            EXPECT_EQ(value, *c.value) << "'" << c.cell << "'";
        }
    }
}

TEST(CellRules, Floats) {
    // Commas are dropped before the number is read, so "1,5" gives 15, but one may not lead (",5")
    // or follow the decimal point ("1.5,0"). One sign is allowed, in front or behind: "2.25-" is
    // -2.25 while "-1-" fails. The long digit string exceeds the largest float, about 3.4e38, and
    // is refused instead of becoming infinity.
    const struct {
        const char* cell;
        std::optional<float> value;
    } cases[] = {
        {"0.5", 0.5f}, {"1,5", 15.0f}, {"1,000.25", 1000.25f}, {"-2.25", -2.25f}, {"2.25-", -2.25f}, {" +3 ", 3.0f},
        {".5", 0.5f}, {"5.", 5.0f}, {"0.1", 0.1f}, {"1e5", {}}, {"1.2.3", {}}, {"", {}}, {",", {}}, {",5", {}},
        {"1.5,0", {}}, {"-1-", {}}, {"- 1", {}}, {"nan", {}}, {"inf", {}}, {".", {}},
        {"1000000000000000000000000000000000000000", {}},
    };
    for (const auto& c : cases) {
        float value = 99;
        EXPECT_EQ(ReadFloatCell(c.cell, value), c.value.has_value()) << "'" << c.cell << "'";
        if (c.value) {
            EXPECT_EQ(value, *c.value) << "'" << c.cell << "'";
        }
    }
}

// A process whose language writes one half as "0,5" still reads the table's "0.5" as one half.
TEST(CellRules, FloatsIgnoreTheLocale) {
    struct CommaDecimal : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
    };
    // The new locale owns the facet and deletes it, so no delete is needed here.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    float value = 0;
    const bool read = ReadFloatCell("0.5", value);
    // Restored before the checks, so their messages and later tests run under the usual locale.
    std::locale::global(previous);
    EXPECT_TRUE(read);
    EXPECT_EQ(value, 0.5f);
}

TEST(CellRules, Booleans) {
    const struct {
        const char* cell;
        std::optional<bool> value;
    } cases[] = {
        {"true", true}, {"TRUE", true}, {" False ", false}, {"fAlSe", false},
        {"1", {}}, {"0", {}}, {"yes", {}}, {"", {}}, {"truee", {}},
    };
    for (const auto& c : cases) {
        bool value = false;
        EXPECT_EQ(ReadBooleanCell(c.cell, value), c.value.has_value()) << "'" << c.cell << "'";
        if (c.value) {
            EXPECT_EQ(value, *c.value) << "'" << c.cell << "'";
        }
    }
}

TEST(CellRules, StringArraysKeepEmptyPieces) {
    const struct {
        const char* cell;
        std::vector<std::string> values;
    } cases[] = {
        {"a||b", {"a", "", "b"}}, {"", {""}}, {"a,b|c", {"a", "b", "c"}}, {"|", {"", ""}}, {" x ", {" x "}},
    };
    for (const auto& c : cases) {
        // The old element shows that the reader replaces the vector's content instead of appending
        // to it.
        std::vector<std::string> values{"stale"};
        ReadStringArrayCell(c.cell, values);
        EXPECT_EQ(values, c.values) << "'" << c.cell << "'";
    }
}

TEST(CellRules, IntegerArraysTakeWholeFloats) {
    // Both ',' and '|' separate pieces here, so a comma cannot group digits. Unlike in string
    // arrays an empty piece is an error, which makes the empty cell fail too.
    const struct {
        const char* cell;
        std::optional<std::vector<int>> values;
    } cases[] = {
        {"1,2|3", std::vector<int>{1, 2, 3}}, {"3.0", std::vector<int>{3}}, {"-4| 5 ", std::vector<int>{-4, 5}},
        {"3.5", {}}, {"", {}}, {"1,,2", {}}, {"1|", {}}, {"a", {}}, {"2147483648", {}},
    };
    for (const auto& c : cases) {
        std::vector<int> values;
        EXPECT_EQ(ReadIntegerArrayCell(c.cell, values), c.values.has_value()) << "'" << c.cell << "'";
        if (c.values) {
            EXPECT_EQ(values, *c.values) << "'" << c.cell << "'";
        }
    }
}

TEST(CellRules, QuotesTrimmedFromBothEndsOnly) {
    // The whole run of quotes goes at each end, paired or not: three in front and two behind leave
    // a"b. Quotes inside stay as they are, so the doubled ones in the JSON cell are not merged.
    const struct {
        const char* cell;
        const char* trimmed;
    } cases[] = {
        {"\"Snake_01\"", "Snake_01"}, {"\"\"", ""}, {"\"\"\"a\"b\"\"", "a\"b"}, {"a\"", "a"}, {"plain", "plain"},
        {"\"[{\"\"gid\"\":1}]\"", "[{\"\"gid\"\":1}]"},
    };
    for (const auto& c : cases) EXPECT_EQ(TrimCellQuotes(c.cell), c.trimmed) << c.cell;
}

}  // namespace
}  // namespace qk
