// The large numbers' conversions, arithmetic and comparisons, and the display text with its unit
// letters and letter codes.
#include "game/ui/BigNum.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "framework/core/ProcessStateResets.h"
#include "framework/core/QKString.h"
#include "runtime/appfw/text/NumberFormat.h"
#include "runtime/engine/core/Log.h"

namespace qk::main {
namespace {

// Past this many powers of ten the smaller operand of a sum is dropped.
constexpr int kSumReach = 5;
// The letter codes count groups of three powers: 52 x 26 two-letter codes end at group 1378, and each
// letter in front multiplies the range by 53 (a letter or none).
constexpr int kTwoLetterGroups = 1378;
constexpr int kPrefixBase = 53;

constexpr std::array<char, 52> MakeLetters() {
    std::array<char, 52> letters{};
    for (int i = 0; i < 26; ++i) {
        letters[static_cast<std::size_t>(i)] = static_cast<char>('a' + i);
        letters[static_cast<std::size_t>(26 + i)] = static_cast<char>('A' + i);
    }
    return letters;
}

char Letter(int index) { return BigNum::mLetterArr[static_cast<std::size_t>(index)]; }

double PowerOfTen(int exponent) { return std::pow(10.0, exponent); }

// Whole text as a number of that type; false when anything is left over.
template <class T>
bool ReadNumber(std::string_view text, T& value) {
    // std::from_chars accepts a minus but no leading plus, so "+3" would fail without this.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // After trailing characters, as in "12x", value already holds 12 although the answer is false;
    // after a parse error it is untouched.
    return error == std::errc() && stop == end && !text.empty();
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Rounds half to even, as the display's carry test and the int conversion do.
double RoundHalfEven(double value) { return value - std::remainder(value, 1.0); }

}  // namespace

// The constexpr builder makes this constant initialisation, so the letters are there before any
// dynamic initialiser runs.
const std::array<char, 52> BigNum::mLetterArr = MakeLetters();

BigNum::BigNum(float key, int jingDu) : Key(key), JingDu(jingDu) { Normalize(); }

BigNum::BigNum(int value) : BigNum(ConvertNumToBigNum(value)) {}
BigNum::BigNum(float value) : BigNum(ConvertNumToBigNum(value)) {}
BigNum::BigNum(double value) : BigNum(ConvertNumToBigNum(value)) {}

// The last plus is tried first, then the last "e". In "1.5E+3" the plus is at index 4, so the key
// ends before index 3, the "E", and the exponent starts at 5. A text with neither mark, such as
// "2E-4", is read whole as a double.
BigNum::BigNum(std::string_view num) {
    if (num.empty()) {
        engine::Log::Warning("num is null or empty");
        return;
    }
    bool read = false;
    if (const std::size_t plus = num.rfind('+'); plus != std::string_view::npos) {
        read = plus > 0 && ReadExponentForm(num, plus - 1, plus + 1, *this);
    } else if (const std::size_t e = num.rfind('e'); e != std::string_view::npos) {
        read = ReadExponentForm(num, e, e + 1, *this);
    } else {
        double value = 0.0;
        if (ReadNumber(Trimmed(num), value)) {
            *this = ConvertNumToBigNum(Parse(ConvertNumToBigNum(value)));
            read = true;
        }
    }
    if (!read) {
        *this = zero;
        engine::Log::Warning("Invalid number:" + std::string(num));
    }
}

bool BigNum::ReadExponentForm(std::string_view num, std::size_t keyEnd, std::size_t exponentStart, BigNum& out) {
    float key = 0.0f;
    int jingDu = 0;
    if (!ReadNumber(Trimmed(num.substr(0, keyEnd)), key) || !ReadNumber(Trimmed(num.substr(exponentStart)), jingDu))
        return false;
    // Assigned only once both parts have parsed, so a failure leaves out unchanged. Raw skips
    // Normalize and keeps the two fields as written.
    out = BigNum(Raw{}, key, jingDu);
    return true;
}

BigNum BigNum::Clone() const {
    BigNum copy = *this;
    copy.Normalize();
    return copy;
}

void BigNum::Normalize() {
    float a = std::fabs(Key);
    // The logarithm of an infinity or NaN has no int value, so the cast below must not be reached
    // with one.
    if (!std::isfinite(a)) return;
    if (a > 0.0f && (a >= 10.0f || a < 1.0f)) {
        // Rounding down works in both directions: 12345 gives n = 4 and mantissa 1.2345, 0.05
        // gives n = -2 and mantissa 5.
        const int n = static_cast<int>(std::floor(std::log10(a)));
        JingDu += n;
        a = static_cast<float>(a / PowerOfTen(n));
        // log10 in single precision can land one power off near a power of ten.
        while (a >= 10.0f) {
            a /= 10.0f;
            ++JingDu;
        }
        while (a < 1.0f) {
            a *= 10.0f;
            --JingDu;
        }
    }
    Key = std::signbit(Key) ? -a : a;
    // Single precision's approximate test against 0.
    if (std::fabs(Key) < 8.0f * std::numeric_limits<float>::denorm_min()) {
        // A zero mantissa gives up its power as well, so 0 x 10^5 equals zero in the
        // field-by-field operator== and passes Show's test for "0". A -0 becomes +0.
        Key = 0.0f;
        JingDu = 0;
    }
}

BigNum BigNum::ConvertNumToBigNum(double value) {
    const double v = std::fabs(value);
    // Infinity and NaN become zero here, whereas Normalize leaves them in place.
    if (v == 0.0 || !std::isfinite(v)) return zero;
    const std::string t = appfw::FormatNumber(v, "");
    BigNum result;
    if (const std::size_t plus = t.find("E+"); plus != std::string::npos) {
        ReadNumber(std::string_view(t).substr(0, plus), result.Key);
        ReadNumber(std::string_view(t).substr(t.rfind('+') + 1), result.JingDu);
    } else {
        // Truncation goes towards zero, so 0.05 gives b = -1 and Key 0.5; the Normalize at the end
        // makes that 5e-2.
        const int b = static_cast<int>(std::trunc(std::log10(v)));
        if (b <= 4) {
            result.Key = static_cast<float>(v / PowerOfTen(b));
        } else {
            // Five significant digits, cut off: 123,456 is kept as 1.2345e5.
            ReadNumber(std::string_view(t).substr(0, 5), result.Key);
            // The five characters were read as a whole number, 12345 in the example, and this puts
            // the point back after the first digit.
            result.Key /= 10000.0f;
        }
        result.JingDu = b;
    }
    if (value < 0.0) result.Key = -result.Key;
    result.Normalize();
    return result;
}

// Nothing is clamped here: the power of ten turns infinite past 308, so the cast operators test
// JingDu before they call this.
double BigNum::ToDouble(BigNum num) { return PowerOfTen(num.JingDu) * num.Key; }

double BigNum::Parse(BigNum a) {
    if (a.JingDu > 307) return a.Key < 0.0f ? std::numeric_limits<double>::lowest() : std::numeric_limits<double>::max();
    if (a.JingDu < -308) return 0.0;
    return a.Key * std::pow(10.0f, static_cast<float>(a.JingDu));
}

BigNum::operator int() const {
    // With a normalised Key, a power below 9 keeps the value under 1e9, inside the int range.
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    if (JingDu < 9) return static_cast<int>(RoundHalfEven(ToDouble(*this)));
    engine::Log::Error(ToString() + "精度超过int上限!");
    return Key < 0.0f ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
}

BigNum::operator float() const {
    if (JingDu < 38) return static_cast<float>(ToDouble(*this));
    engine::Log::Error(ToString() + "精度超过float上限!");
    return Key < 0.0f ? std::numeric_limits<float>::lowest() : std::numeric_limits<float>::max();
}

BigNum::operator double() const {
    if (JingDu < 308) return ToDouble(*this);
    engine::Log::Error(ToString() + "精度超过double上限!");
    return Key < 0.0f ? std::numeric_limits<double>::lowest() : std::numeric_limits<double>::max();
}

BigNum operator+(BigNum a, BigNum b) {
    const int d = a.JingDu - b.JingDu;
    if (d > kSumReach) return a;
    if (-d > kSumReach) return b;
    // b is brought to a's power before the mantissas are added, and the constructor normalises the
    // sum: 9.5e3 + 8e2 is 9.5 + 0.8 = 10.3 at power 3, stored as 1.03e4.
    return BigNum(a.Key + static_cast<float>(b.Key * PowerOfTen(-d)), a.JingDu);
}

BigNum operator-(BigNum a, BigNum b) {
    const int d = a.JingDu - b.JingDu;
    if (d > kSumReach) return a;
    if (d < -kSumReach) return -b;
    // Equal operands leave Key 0 at a's power, which the constructor's Normalize turns into plain
    // zero.
    return BigNum(a.Key - static_cast<float>(b.Key * PowerOfTen(-d)), a.JingDu);
}

// Changing the sign keeps |Key|, so Normalize is not needed. Zero becomes -0, which still compares
// equal to zero.
BigNum operator-(BigNum a) { return BigNum(BigNum::Raw{}, -a.Key, a.JingDu); }

BigNum operator*(BigNum a, BigNum b) {
    // An infinite mantissa gives zero, like a zero factor; multiplying the two together would
    // otherwise give NaN.
    if (a.Key == 0.0f || b.Key == 0.0f || std::isinf(a.Key) || std::isinf(b.Key)) return BigNum::zero;
    return BigNum(a.Key * b.Key, a.JingDu + b.JingDu);
}

BigNum operator*(BigNum a, float f) {
    // f scales the mantissa directly and is not converted to a BigNum first: 2e3 times 50 is 100
    // at power 3, normalised to 1e5.
    if (a.Key == 0.0f || f == 0.0f || std::isinf(a.Key) || std::isinf(f)) return BigNum::zero;
    return BigNum(a.Key * f, a.JingDu);
}

BigNum operator/(BigNum a, BigNum b) {
    // Tested before the divisor, so 0 / 0 gives zero without the warning.
    if (a.Key == 0.0f) return BigNum::zero;
    if (b.Key == 0.0f) {
        engine::Log::Warning(a.ToString() + " / " + b.ToString() + " 分母为零");
        return BigNum::zero;
    }
    return BigNum(a.Key / b.Key, a.JingDu - b.JingDu);
}

bool operator>(BigNum a, BigNum b) {
    // With different signs or a zero on one side the mantissas alone decide. Comparing powers
    // would put -1e3 above 5, since 3 is more than 0.
    if (a.JingDu == b.JingDu || a.Key * b.Key <= 0.0f) return a.Key > b.Key;
    // Both signs agree here. Among negatives the smaller power is the greater value: -1e3 > -1e5.
    // This relies on normalised operands, because the mantissas are not looked at.
    return a.Key > 0.0f ? a.JingDu > b.JingDu : a.JingDu < b.JingDu;
}

std::size_t BigNum::GetHashCode() const {
    // +0 and -0 are one value.
    const auto keyBits = Key == 0.0f ? 0u : std::bit_cast<std::uint32_t>(Key);
    return static_cast<std::size_t>(keyBits ^ (static_cast<std::uint32_t>(JingDu) << 2));
}

std::string BigNum::ToString() const {
    if (JingDu == 0) return appfw::FormatNumber(Key, "");
    return QKString::Format("{0}e{1}", Key, JingDu);
}

std::string BigNum::Show(bool isCurrency) const {
    if (mUnitLength == 0) mUnitLength = static_cast<int>(mUnit.size());
    // Four units make this 15: powers 4 to 14 take "K" to "T", and letter codes start at 10^15.
    const int unitLimit = 3 * mUnitLength + 3;
    if (Key == 0.0f && JingDu == 0) return "0";

    int jingDu = JingDu;
    int r = 0;
    // r is the number of mantissa decimals that the chosen format still shows. 1.2346e4 prints as
    // 12.35K, two decimals after one shifted digit, so r = 1 + 2 = 3; letter codes show one
    // decimal, hence the + 1.
    if (jingDu <= 3) {
        r = isCurrency ? jingDu : jingDu + 2;
    } else if (jingDu < unitLimit) {
        r = jingDu % 3 + 2;
    } else {
        r = jingDu % 3 + 1;
    }
    // Rounding at the shown precision would make the mantissa 10: show the next power instead.
    double m = Key;
    // Mantissa 9.99999 at power 5 has r = 4: 99999.9 rounds to 100000 = 10^5, so the text is "1M"
    // and not "1000K".
    if (RoundHalfEven(PowerOfTen(r) * Key) == PowerOfTen(r + 1)) {
        ++jingDu;
        m = 1.0;
    }

    // The carry may have moved jingDu into the next range, so it is tested afresh: 9.9999e3 as
    // currency is now at power 4 and prints "10K".
    if (jingDu <= 3) return appfw::FormatNumber(PowerOfTen(jingDu) * m, isCurrency ? "0" : "0.##");
    if (jingDu < unitLimit) {
        const std::string number = appfw::FormatNumber(PowerOfTen(jingDu % 3) * m, "0.##");
        return QKString::Format("{0}{1}", number, mUnit[static_cast<std::size_t>(jingDu / 3 - 1)]);
    }
    return LetterCode(jingDu, m);
}

std::string BigNum::LetterCode(int jingDu, double mantissa) const {
    // j counts powers from 10^15 and e the groups of three in it; what is left of j scales the
    // mantissa at the end. 1.23e19 has j = 4 and e = 1, giving "12.3ab".
    const int j = jingDu - 15;
    int e = j / 3;
    std::string letters;
    const bool prefixed = e > kTwoLetterGroups;
    if (prefixed) {
        // Real-valued: an integer quotient would undercount from group 73035 on and run out of letters.
        int count = 0;
        double rest = static_cast<double>(e) / kTwoLetterGroups;
        do {
            rest /= kPrefixBase;
            ++count;
        } while (rest > 1.0);
        // Takes the front letters from the highest place down, leaving in e the position within
        // the block, counted from 1.
        for (int k = count - 1; k >= 0; --k) {
            const int g = kTwoLetterGroups * static_cast<int>(std::pow(kPrefixBase, k));
            const int h = e / g;
            const int rem = e - h * g;
            // A group that exactly fills its block belongs to the letter before. 2756 = 2 x 1378
            // has h = 2 and z = 1, so the letter is "a" and e becomes the full 1378, "aZZ"; 2757
            // starts "baa".
            const int z = rem == 0 ? 1 : 0;
            letters += h - z == 0 ? Letter(0) : Letter(h - z - 1);
            e = rem == 0 ? g : rem;
        }
    }
    if (e >= 26 && e / 26 < 52) {
        // Quotient and remainder by 26 pick the two letters: group 26 is "ba", group 27 "bb".
        letters += Letter(e / 26);
        letters += Letter(e % 26);
    } else if (e / 26 >= 52) {
        // The first letter stays at "Z" and the second runs on into the capitals: 1378 - 1326 - 1
        // = 51 gives "ZZ".
        letters += Letter(51);
        letters += Letter(e - 26 * (52 - 1) - 1);
    } else {
        letters += Letter(0);
        // Behind a front letter e counts from 1, so it is moved down by one: group 1379 leaves e =
        // 1 and reads "aaa".
        letters += prefixed ? Letter(e == 0 ? 0 : e - 1) : Letter(e);
    }
    const double number = j % 3 == 0 ? mantissa : PowerOfTen(j % 3) * mantissa;
    return QKString::Format("{0}{1}", appfw::FormatNumber(number, ".#"), letters);
}

BigNum BigNum::ConvertBlockValue() {
    // Rounds by writing the text and reading it back. JingDu stays and Normalize is not run, so
    // 9.999 becomes a Key of 10.
    ReadNumber(appfw::FormatNumber(Key, "0.##"), Key);
    return *this;
}

double BigNum::ToDouble(std::string_view num) {
    if (num.find("E+") == std::string_view::npos && num.find('e') == std::string_view::npos)
        engine::Log::Error("表中数据必须使用科学记数格式");
    return ToDouble(BigNum(num));
}

std::string BigNum::ConvertDoubleNumToString(double num) {
    // 0 (and what is no number) has no logarithm: it is written with the exponent 0.
    const double magnitude = std::fabs(num);
    // Truncation leaves values below 1 with a mantissa under 1: 0.05 gets b = -1 and mantissa 0.5.
    const int b = magnitude > 0.0 && std::isfinite(magnitude) ? static_cast<int>(std::trunc(std::log10(magnitude))) : 0;
    return QKString::Format("{0:f2}e{1}", num / PowerOfTen(b), b);
}

BigNum BigNum::Pow(BigNum num, int count) {
    if (count < 0) return num;
    BigNum result = one;
    BigNum square = num;
    // Each set bit of count multiplies in the matching square: 5 is binary 101, so the result is
    // num times num^4. A count of 0 leaves one.
    while (count > 0) {
        if (count & 1) result = result * square;
        square = square * square;
        count >>= 1;
    }
    return result;
}

BigNum BigNum::Pow(BigNum num, float p) {
    // The new power q is split: its whole part becomes the exponent and its fraction goes into the
    // mantissa. 4e3 to the 0.5 has q = 1.5, so 2 x 10^0.5 at power 1, about 63.2.
    const float q = static_cast<float>(num.JingDu) * p;
    const float c = std::floor(q);
    BigNum result(std::pow(num.Key, p) * std::pow(10.0f, q - c), static_cast<int>(c));
    result.Normalize();
    return result;
}

float BigNum::Log(BigNum num, float p) {
    // Adding the power to the mantissa's logarithm avoids forming the full value, which may exceed
    // a double. 8e3 to base 2 is (0.903 + 3) / 0.301, about 12.97.
    return (std::log10(num.Key) + static_cast<float>(num.JingDu)) / std::log10(p);
}

float BigNum::Log(BigNum num, BigNum p) {
    return (std::log10(num.Key) + static_cast<float>(num.JingDu)) / (std::log10(p.Key) + static_cast<float>(p.JingDu));
}

namespace {
// Registered during static initialisation; after a reset the next Show fills mUnitLength again.
const bool kResetAdded = ProcessStateResets::Add(ResetLayer::Game, "BigNum", [] { BigNum::mUnitLength = 0; });
}  // namespace

}  // namespace qk::main
