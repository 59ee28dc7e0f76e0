// Large numbers: every worked display row (conversion fields, both display modes, the letter codes),
// the sums that drop a small operand, signed comparisons, texts that stay unnormalised, the limits of
// the conversions back (a negative huge value gives the minimum) and the logged failures.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/ui/BigNum.h"
#include "tests/support/LogRecorder.h"

namespace qk::main {
namespace {

// Checks a decimal number held as a float mantissa (OutKey) and an integer power of ten
// (OutJingDu). Tables of rows feed its constructors and operators, and ExpectFields compares the
// two parts of the result: the mantissa within 1e-5, as float arithmetic rounds, but the power
// exactly, so 15e2 and 1.5e3 do not pass for one another. Display texts, comparisons and
// conversions back are checked on such values, and a recorder local to a test collects the
// messages that bad or oversized input leaves.
void ExpectFields(const BigNum& value, float key, int jingDu, const std::string& what) {
    EXPECT_NEAR(value.OutKey(), key, 1e-5f) << what;
    EXPECT_EQ(value.OutJingDu(), jingDu) << what;
}

// Conversion cuts the number to five significant digits, while Show rounds what is left to two
// decimals. So 999999 is held as 9.9999 with power 5 and shows 999.99K, but 99999 keeps its five
// nines and 99.999K rounds to 100K.
TEST(BigNumTest, WorkedNumbersConvertAndShow) {
    struct Row {
        double number;
        float key;
        int jingDu;
        const char* currency;
        const char* plain;
    };
    // Units start at power 4: 9999 is written out, 10000 becomes 10K. The two modes part on
    // fractions below that, where Show(true) rounds 1.5 to 2 and Show(false) keeps it.
    const Row rows[] = {
        {0, 0.0f, 0, "0", "0"},
        {999, 9.99f, 2, "999", "999"},
        {1000, 1.0f, 3, "1000", "1000"},
        {9999, 9.999f, 3, "9999", "9999"},
        {10000, 1.0f, 4, "10K", "10K"},
        {12345, 1.2345f, 4, "12.35K", "12.35K"},
        {99994, 9.9994f, 4, "99.99K", "99.99K"},
        {99999, 9.9999f, 4, "100K", "100K"},
        {123456, 1.2345f, 5, "123.45K", "123.45K"},
        {999999, 9.9999f, 5, "999.99K", "999.99K"},
        {1000000, 1.0f, 6, "1M", "1M"},
        {9999999, 9.9999f, 6, "10M", "10M"},
        {2147483647, 2.1474f, 9, "2.15B", "2.15B"},
        {1.5, 1.5f, 0, "2", "1.5"},
        {0.05, 5.0f, -2, "0", "0.05"},
    };
    for (const Row& row : rows) {
        const std::string what = std::to_string(row.number);
        const BigNum value = BigNum::ConvertNumToBigNum(row.number);
        ExpectFields(value, row.key, row.jingDu, what);
        EXPECT_EQ(value.Show(true), row.currency) << what;
        EXPECT_EQ(value.Show(false), row.plain) << what;
    }
    EXPECT_EQ(BigNum(2147483647).Show(true), "2.15B") << "an int balance converts the same way";
}

// From power 15 on, the unit is a letter code. In the small two-letter codes three powers move it
// by one letter: 90 is 75 above 15, so 25 steps take the last letter from a to z, and 93 carries
// to ba. Powers between shift the decimal point, as 16 gives 10aa.
TEST(BigNumTest, LetterCodesFollowTheUnits) {
    struct Row {
        int jingDu;
        const char* text;
    };
    const Row rows[] = {
        {14, "100T"},     {15, "1aa"},      {16, "10aa"},     {17, "100aa"},    {18, "1ab"},
        {90, "1az"},      {93, "1ba"},      {2040, "1zz"},    {2043, "1Aa"},    {4068, "1Zz"},
        {4071, "1Zz"},    {4074, "1ZA"},    {4149, "1ZZ"},    {4152, "1aaa"},   {4155, "1aab"},
        {4224, "1aay"},   {4227, "1aba"},   {8283, "1aZZ"},   {8286, "1baa"},   {219117, "1ZZZ"},
        {219120, "1aaaa"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(BigNum(1.0f, row.jingDu).Show(true), row.text) << row.jingDu;
        EXPECT_EQ(BigNum(1.0f, row.jingDu).Show(false), row.text) << row.jingDu;
    }
    EXPECT_EQ(BigNum(1.23e16).Show(true), "12.3aa");
    EXPECT_EQ(BigNum(-9.9999f, 6).Show(true), "-10M") << "a negative value rounds but never carries";
}

// The constructor moves the decimal point and corrects the power by as many places: -2500 with
// power 1 moves three places and becomes -2.5 with power 4. Zero has no digit to move, so its
// power is reset to 0.
TEST(BigNumTest, NormalizeKeepsTheMantissaBetweenOneAndTen) {
    struct Row {
        float key;
        int jingDu;
        float normalKey;
        int normalJingDu;
    };
    const Row rows[] = {
        {15.0f, 2, 1.5f, 3},     {0.05f, 0, 5.0f, -2},       {-2500.0f, 1, -2.5f, 4},
        {1000.0f, 0, 1.0f, 3},   {0.001f, 3, 1.0f, 0},
        {0.0f, 7, 0.0f, 0},      {1e-30f, 0, 1.0f, -30},     {999.99994f, 0, 9.9999994f, 2},
    };
    for (const Row& row : rows) {
        const BigNum value(row.key, row.jingDu);
        // The range is tested on its own because the tolerance of ExpectFields would let a
        // mantissa of 10 pass for 9.9999994.
        const float magnitude = std::fabs(value.OutKey());
        EXPECT_TRUE(magnitude == 0.0f || (magnitude >= 1.0f && magnitude < 10.0f)) << row.key;
        ExpectFields(value, row.normalKey, row.normalJingDu, std::to_string(row.key));
    }
}

// The gap between the powers decides whether the smaller operand counts: five apart it does, so
// 1e4 + 1e9 gives 1.00001 with power 9; six apart it is dropped and 1e3 + 1e9 stays 1e9.
TEST(BigNumTest, ArithmeticDropsOperandsFarBelowTheOther) {
    struct Row {
        const char* what;
        BigNum result;
        float key;
        int jingDu;
    };
    // A dropped left operand still leaves the minus sign, hence -1 with power 9 for 1e3 - 1e9.
    // Products are normalised too: 4 * 5 = 20 with power 5 becomes 2 with power 6.
    const Row rows[] = {
        {"(1,3) + (1,9)", BigNum(1, 3) + BigNum(1, 9), 1.0f, 9},
        {"(1,4) + (1,9)", BigNum(1, 4) + BigNum(1, 9), 1.00001f, 9},
        {"(1,9) - (1,3)", BigNum(1, 9) - BigNum(1, 3), 1.0f, 9},
        {"(1,3) - (1,9)", BigNum(1, 3) - BigNum(1, 9), -1.0f, 9},
        {"500 - 700", BigNum(500) - BigNum(700), -2.0f, 2},
        {"(4,2) * (5,3)", BigNum(4, 2) * BigNum(5, 3), 2.0f, 6},
        {"(4,2) * 0.5", BigNum(4, 2) * 0.5f, 2.0f, 2},
        {"(1,2) / (4,0)", BigNum(1, 2) / BigNum(4, 0), 2.5f, 1},
        {"zero * (3,3)", BigNum::Zero() * BigNum(3, 3), 0.0f, 0},
        {"Pow((2,0), 10)", BigNum::Pow(BigNum(2, 0), 10), 1.024f, 3},
        {"Pow((3,2), 0)", BigNum::Pow(BigNum(3, 2), 0), 1.0f, 0},
        {"Pow((3,2), -1)", BigNum::Pow(BigNum(3, 2), -1), 3.0f, 2},
        {"Pow((1,4), 0.5)", BigNum::Pow(BigNum(1, 4), 0.5f), 1.0f, 2},
    };
    for (const Row& row : rows) ExpectFields(row.result, row.key, row.jingDu, row.what);
    EXPECT_NEAR(BigNum::Log(BigNum(1, 6), 10.0f), 6.0f, 1e-5f);
    EXPECT_NEAR(BigNum::Log(BigNum(1, 6), BigNum(1, 2)), 3.0f, 1e-5f);
}

// Between negatives the order of magnitudes turns round: -2e5 is below -3e4 although both its
// power and its mantissa are greater. Between positives the power decides first, so 1e9 beats 9e8.
TEST(BigNumTest, ComparisonsWeighSignsBeforePowers) {
    EXPECT_FALSE(BigNum(-2, 5) > BigNum(-3, 4));
    EXPECT_TRUE(BigNum(-3, 4) > BigNum(-2, 5));
    EXPECT_TRUE(BigNum(2, 3) > BigNum(-5, 9));
    EXPECT_TRUE(BigNum(1, 9) > BigNum(9, 8));
    EXPECT_TRUE(BigNum(9, 8) < BigNum(1, 9));
    EXPECT_TRUE(BigNum(9, 8) <= BigNum(9, 8));
    EXPECT_TRUE(BigNum(9, 8) >= BigNum(9, 8));
    EXPECT_FALSE(BigNum(9, 8) < BigNum(9, 8));
    EXPECT_EQ(BigNum::Max(BigNum(1, 3), BigNum(2, 2)), BigNum(1, 3));
    // Equal numbers must hash alike however they were built, or a hashed container would miss one
    // when asked for the other.
    EXPECT_EQ(BigNum(1500).GetHashCode(), BigNum(1.5f, 3).GetHashCode());
}

// A text with an exponent keeps its two parts as written, so 15e2 has mantissa 15. One without is
// converted like a plain number, which turns -42 into -4.2 with power 1 and cuts 123456 to 1.2345.
TEST(BigNumTest, TextsReadBackAsWritten) {
    struct Row {
        const char* text;
        float key;
        int jingDu;
    };
    const Row rows[] = {
        {"1.5", 1.5f, 0},   {"1.5e3", 1.5f, 3},   {"1.5E+3", 1.5f, 3},  {"1.5e+3", 1.5f, 3},
        {"1.5e-3", 1.5f, -3}, {"15e2", 15.0f, 2}, {"2e-4", 2.0f, -4},   {"123456", 1.2345f, 5},
        {"-42", -4.2f, 1},
    };
    for (const Row& row : rows) ExpectFields(BigNum(row.text), row.key, row.jingDu, row.text);

    const BigNum unnormalised("15e2");
    EXPECT_NE(unnormalised, BigNum(1500)) << "fields are compared as they are";
    EXPECT_EQ(unnormalised.Clone(), BigNum(1500));
    // A float holds these mantissas exactly, so the round trip does not hang on rounding.
    for (const BigNum& value : {BigNum(1.5f, 3), BigNum(2.0f, -4), BigNum(1.5f, 0), BigNum(-7.25f, 12)}) {
        EXPECT_EQ(BigNum::Parse(value.ToString()), value) << value.ToString();
    }
    EXPECT_EQ(BigNum(1.5f, 3).ToString(), "1.5e3");
    EXPECT_EQ(BigNum(2.0f, -4).SaveString(), "2e-4");
    EXPECT_EQ(BigNum::ConvertDoubleNumToString(12345), "1.23e4");
    EXPECT_EQ(BigNum::ConvertDoubleNumToString(0), "0.00e0");
    BigNum block(1.23456f, 7);
    ExpectFields(block.ConvertBlockValue(), 1.23f, 7, "ConvertBlockValue");
    // ConvertBlockValue shortens the object it is called on as well as its result; a caller that
    // needs the full mantissa must keep a copy.
    EXPECT_FLOAT_EQ(block.OutKey(), 1.23f);
}

TEST(BigNumTest, ConversionsBackStopAtTheTargetRange) {
    support::LogRecorder log;
    EXPECT_EQ(static_cast<int>(BigNum(123456)), 123450) << "five digits are kept";
    EXPECT_EQ(static_cast<int>(BigNum(2.5f, 0)), 2) << "halves go to even";
    EXPECT_EQ(static_cast<int>(BigNum(-3.5f, 0)), -4);
    // Has to stand before the oversized casts, whose errors land in the same recorder.
    EXPECT_TRUE(log.Errors().empty());

    EXPECT_EQ(static_cast<int>(BigNum(3, 9)), std::numeric_limits<int>::max());
    EXPECT_TRUE(log.Has(engine::LogType::Error, "3e9精度超过int上限!"));
    EXPECT_EQ(static_cast<int>(BigNum(-3, 9)), std::numeric_limits<int>::min());
    EXPECT_EQ(static_cast<float>(BigNum(1, 38)), std::numeric_limits<float>::max());
    EXPECT_TRUE(log.Has(engine::LogType::Error, "1e38精度超过float上限!"));
    // The lower limit is lowest(), since min() of a floating type is its smallest positive normal
    // value.
    EXPECT_EQ(static_cast<double>(BigNum(-1, 400)), std::numeric_limits<double>::lowest());
    EXPECT_TRUE(log.Has(engine::LogType::Error, "-1e400精度超过double上限!"));
    EXPECT_DOUBLE_EQ(static_cast<double>(BigNum(1.5f, 3)), 1500.0);
    EXPECT_EQ(BigNum::Parse(BigNum(1, 400)), std::numeric_limits<double>::max());
    EXPECT_EQ(BigNum::Parse(BigNum(1, -400)), 0.0);
}

// Bad input does not throw: the caller gets zero, which looks like a real zero, and the log entry
// alone tells them apart.
TEST(BigNumTest, BadInputIsLoggedAndGivesZero) {
    support::LogRecorder log;
    EXPECT_EQ(BigNum(""), BigNum::Zero());
    EXPECT_TRUE(log.Has(engine::LogType::Warning, "num is null or empty"));
    for (const char* text : {"coins", "1.5e", "x+3", "1.5e+"}) {
        EXPECT_EQ(BigNum(text), BigNum::Zero()) << text;
        EXPECT_TRUE(log.Has(engine::LogType::Warning, std::string("Invalid number:") + text)) << text;
    }
    EXPECT_EQ(BigNum(5, 2) / BigNum::Zero(), BigNum::Zero());
    EXPECT_TRUE(log.Has(engine::LogType::Warning, "5e2 / 0 分母为零"));
    // Counted, because the warning of the division above is still recorded and a search could not
    // show that 0 / 0 adds none.
    const int warnings = log.Count(engine::LogType::Warning);
    EXPECT_EQ(BigNum::Zero() / BigNum::Zero(), BigNum::Zero());
    EXPECT_EQ(log.Count(engine::LogType::Warning), warnings) << "a zero dividend says nothing";

    // A text without an exponent still gives its value; the error is about its form.
    EXPECT_DOUBLE_EQ(BigNum::ToDouble("1500"), 1500.0);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "表中数据必须使用科学记数格式"));
    const int errors = log.Count(engine::LogType::Error);
    EXPECT_DOUBLE_EQ(BigNum::ToDouble("1.5e3"), 1500.0);
    EXPECT_EQ(log.Count(engine::LogType::Error), errors);
}

}  // namespace
}  // namespace qk::main
