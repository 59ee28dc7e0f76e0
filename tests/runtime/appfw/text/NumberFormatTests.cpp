// Number texts: default texts, standard formats and custom patterns, with their rounding (decimal
// digits first, then half away from zero at the last place shown).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/appfw/text/NumberFormat.h"
#include "tests/runtime/appfw/text/LogCapture.h"

namespace appfw {
namespace {

// Table rows drive AppendFormatted: ExpectFormats formats each row into a new string and checks
// both the return value and the text. The three table tests cover default texts, standard formats
// and custom patterns. Refused specs have their own test on the log-capturing fixture, because
// there the number of logged errors matters as well as the text.
struct NumberCase {
    // The C++ type of the literal matters, not just its value: -1 in hex is FFFFFFFF as an int,
    // while a std::int64_t gives sixteen digits.
    FormatArg value;
    const char* spec;
    const char* expected;
};

// The string is new for each row because AppendFormatted adds to what is there. EXPECT rather than
// ASSERT lets the remaining rows run after a mismatch.
void ExpectFormats(std::initializer_list<NumberCase> cases) {
    for (const NumberCase& c : cases) {
        std::string text;
        EXPECT_TRUE(AppendFormatted(text, c.value, c.spec)) << "spec \"" << c.spec << "\"";
        EXPECT_EQ(text, c.expected) << "spec \"" << c.spec << "\"";
    }
}

// A float shows at most 7 significant digits and a double 15. So 123456789012345.0 stays plain,
// while 1e15, with 16 digits, switches to an exponent; at the small end 0.0001 is plain and
// 0.00001 is not. Non-finite numbers, bools and texts ignore the spec.
TEST(NumberFormat, DefaultTexts) {
    ExpectFormats({
        {1.5f, "", "1.5"},
        {0.1f, "", "0.1"},
        {12.5f, "", "12.5"},
        {15.0f, "", "15"},
        {16777217.0f, "", "1.677722E+07"},
        {0.1, "", "0.1"},
        {1.0 / 3.0, "", "0.333333333333333"},
        {1e15, "", "1E+15"},
        {1234567890123456.0, "", "1.23456789012346E+15"},
        {123456789012345.0, "", "123456789012345"},
        {0.0001, "", "0.0001"},
        {0.00001, "", "1E-05"},
        {-0.0, "", "0"},
        {std::numeric_limits<double>::quiet_NaN(), "", "NaN"},
        {std::numeric_limits<double>::infinity(), "F2", "Infinity"},
        {-std::numeric_limits<float>::infinity(), "0.##", "-Infinity"},
        {-42, "", "-42"},
        {std::numeric_limits<std::int64_t>::min(), "", "-9223372036854775808"},
        {true, "", "True"},
        {false, "D2", "False"},
        {"text", "F2", "text"},
        {'x', "", "x"},
    });
}

// 1.005 is stored slightly below its written value, yet F2 gives 1.01, because it is first turned
// into the decimal digits 1.005 and only then rounded. D counts digits without the sign, so -7
// with D3 is -007. A negative value that rounds to zero loses its sign.
TEST(NumberFormat, StandardFormats) {
    ExpectFormats({
        {7, "D2", "07"},
        {125, "D2", "125"},
        {-7, "D3", "-007"},
        {0, "D2", "00"},
        {1.5f, "F2", "1.50"},
        {1.005, "F2", "1.01"},
        {2.5, "F0", "3"},
        {-2.5, "f0", "-3"},
        {-0.001, "F2", "0.00"},
        {0.125f, "F2", "0.13"},
        {1234.5, "F", "1234.50"},
        {42, "F1", "42.0"},
        {1234567, "N0", "1,234,567"},
        {-1234.567, "N2", "-1,234.57"},
        {999.999, "N2", "1,000.00"},
        {0.256, "P0", "26 %"},
        {0.5, "P", "50.00 %"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {-1, "X", "FFFFFFFF"},
        {std::int64_t{-5000000000}, "X", "FFFFFFFED5FA0E00"},
        {12345.678, "E2", "1.23E+004"},
        {0.00012, "e", "1.200000e-004"},
        {0, "E1", "0.0E+000"},
        {12345, "G3", "1.23E+04"},
        {12355, "G4", "1.236E+04"},
        {987, "G3", "987"},
        {1234.5678, "G6", "1234.57"},
        {0.1 + 0.2, "G17", "0.30000000000000004"},
        {0.1 + 0.2, "R", "0.30000000000000004"},
        {0.5, "R", "0.5"},
        {0.1f, "R", "0.1"},
    });
}

// Each comma just before the decimal point divides by 1000, so 1500000 with "0,,.0" is 1.5; commas
// after the point do not scale. In "0-0" the last placeholder takes the 3 of 123 and the first
// takes the remaining 12. The section is chosen after rounding: -0.001 counts as zero when there
// is a zero section, and uses the first section when there are two.
TEST(NumberFormat, CustomPatterns) {
    ExpectFormats({
        {0.0, "0", "0"},
        {1.5, "0", "2"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {1.5f, "0", "2"},
        {0.05, "0.##", "0.05"},
        {2.345, "0.##", "2.35"},
        {2.3, "0.##", "2.3"},
        {2.0, "0.##", "2"},
        {12.345f, "0.##", "12.35"},
        {99.994f, "0.##", "99.99"},
        {123.45f, "0.##", "123.45"},
        {-0.001, "0.##", "0"},
        {0.5, ".#", ".5"},
        {12.34, ".#", "12.3"},
        {1.0f, ".#", "1"},
        {12.96, ".#", "13"},
        {0.04, ".#", ""},
        {7, "00", "07"},
        {123, "00", "123"},
        {3.0, "0.0", "3.0"},
        {-0.04, "0.0", "0.0"},
        {1234567, "#,##0", "1,234,567"},
        {0, "#,##0", "0"},
        {999.5, "#,##0", "1,000"},
        {std::numeric_limits<std::int64_t>::min(), "#,##0", "-9,223,372,036,854,775,808"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {1234567, "0,,", "1"},
        {1500000, "0,,.0", "1.5"},
        {1500000, "0.0,,", "1500000.0"},
        {1234567, "#,##0,", "1,235"},
        {0.256, "0%", "26%"},
        {0, "#", ""},
        {5, "#", "5"},
        {12345, "#.##", "12345"},
        {123, "0-0", "12-3"},
        {-5, "$0", "-$5"},
        {5, "'#'0", "#5"},
        {5, "\\#0", "#5"},
        {5, "0 \"pts\"", "5 pts"},
        {-5, "0;(0)", "(5)"},
        {5, "0;(0)", "5"},
        {0, "0;(0);zero", "zero"},
        {-0.001, "0.0;(0.0);zero", "zero"},
        {-0.001, "0.0;(0.0)", "0.0"},
        {-5, "0;", "-5"},
        {5, "abc", "abc"},
    });
}

using NumberFormatTest = LogCaptureTest;

// AppendFormatted reports a refused spec only by returning false, while FormatNumber logs an error
// and returns the default text.
TEST_F(NumberFormatTest, BadSpecsFailAndFallBackToTheDefaultText) {
    const NumberCase cases[] = {{1.5, "D2", ""}, {1.5f, "X", ""}, {7, "Z", ""}, {7, "R", ""}, {1.5, "0.0E+0", ""}};
    for (const NumberCase& c : cases) {
        // The text starts non-empty so that both a partial append and a cleared string would show.
        std::string text = "kept";
        EXPECT_FALSE(AppendFormatted(text, c.value, c.spec)) << c.spec;
        EXPECT_EQ(text, "kept") << "nothing is appended for " << c.spec;
    }
    EXPECT_EQ(FormatNumber(2.345, "0.##"), "2.35");
    // Still zero after the loop and a good call, so the one error counted below comes from the D2
    // call.
    EXPECT_EQ(Errors(), 0);
    EXPECT_EQ(FormatNumber(1.5, "D2"), "1.5");
    EXPECT_EQ(Errors(), 1);
}

}  // namespace
}  // namespace appfw
