// Large numbers for display: a single-precision mantissa and a power of ten, with the short texts the
// screens show ("12.35K", "2.15B", "1aa"). Balances stay integers; a BigNum is made from one to show it.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace qk::main {

// A plain value of eight bytes; only the text operations allocate. Not for bookkeeping: it keeps about
// seven significant digits and drops an addend more than five powers of ten below the other.
// Errors and warnings go to the engine's log.
class BigNum {
public:
    static constexpr std::array<std::string_view, 4> mUnit{"K", "M", "B", "T"};
    // "a" to "z", then "A" to "Z".
    static const std::array<char, 52> mLetterArr;
    // 0 until the first Show, which sets it to the number of units.
    static inline int mUnitLength = 0;

    // Zero.
    constexpr BigNum() = default;
    // Key * 10^jingDu, normalised.
    BigNum(float key, int jingDu);
    // The conversion of the number (ConvertNumToBigNum); implicit, as balances are shown directly.
    BigNum(int value);     // NOLINT(google-explicit-constructor)
    BigNum(float value);   // NOLINT(google-explicit-constructor)
    BigNum(double value);  // NOLINT(google-explicit-constructor)
    // A text: "1.5", "1.5e3", "1.5E+3", "2e-4", plain digits. The exponent forms are not normalised
    // ("15e2" keeps 15 and 2). An empty text or one that is no number is zero, with a warning.
    explicit BigNum(std::string_view num);
    static BigNum Parse(std::string_view s) { return BigNum(s); }

    static const BigNum& Zero() { return zero; }
    static const BigNum& One() { return one; }

    float OutKey() const { return Key; }
    void OutKey(float key) { Key = key; }
    int OutJingDu() const { return JingDu; }
    void OutJingDu(int jingDu) { JingDu = jingDu; }

    // A normalised copy.
    BigNum Clone() const;
    // 1 <= |Key| < 10 afterwards, or both fields 0. Non-finite mantissas are left as they are.
    void Normalize();

    static BigNum ConvertNumToBigNum(double value);
    static double ToDouble(BigNum num);
    // Beyond the double range: the largest double of the value's sign; 0 for values below it.
    static double Parse(BigNum a);
    // Values beyond the target type log an error and give its largest value of the value's sign.
    explicit operator int() const;
    explicit operator float() const;
    explicit operator double() const;

    friend BigNum operator+(BigNum a, BigNum b);
    friend BigNum operator-(BigNum a, BigNum b);
    friend BigNum operator-(BigNum a);
    friend BigNum operator*(BigNum a, BigNum b);
    friend BigNum operator*(BigNum a, float f);
    // A zero divisor logs a warning and gives zero.
    friend BigNum operator/(BigNum a, BigNum b);

    // Field by field: an unnormalised value and its normalised twin differ.
    friend bool operator==(BigNum a, BigNum b) { return a.Key == b.Key && a.JingDu == b.JingDu; }
    friend bool operator>(BigNum a, BigNum b);
    friend bool operator<(BigNum a, BigNum b) { return a != b && !(a > b); }
    friend bool operator>=(BigNum a, BigNum b) { return a == b || a > b; }
    friend bool operator<=(BigNum a, BigNum b) { return !(a > b); }
    bool Equals(BigNum other) const { return *this == other; }
    static BigNum Max(BigNum a, BigNum b) { return a > b ? a : b; }
    std::size_t GetHashCode() const;

    // "1.5" for JingDu 0, else "<Key>e<JingDu>" ("1.5e3", "2e-4"); BigNum(text) reads it back.
    std::string ToString() const;
    std::string SaveString() const { return ToString(); }
    // The display text: whole digits below 10,000 (no decimals when isCurrency, else up to two), then
    // "K", "M", "B", "T" with up to two decimals, then letter codes ("1aa", "12.3ab") with up to one.
    std::string Show(bool isCurrency) const;
    static std::string ConvertNum(BigNum num) { return num.Show(false); }
    // Rounds Key in place to at most two decimals and returns the value.
    BigNum ConvertBlockValue();

    // A table's text value; logs an error when it is not in the scientific form, and reads it anyway.
    static double ToDouble(std::string_view num);
    // "1.23e4" for 12,345.
    static std::string ConvertDoubleNumToString(double num);

    // num^count by repeated squaring; a negative count gives num unchanged.
    static BigNum Pow(BigNum num, int count);
    static BigNum Pow(BigNum num, float p);
    // The logarithm of num to base p.
    static float Log(BigNum num, float p);
    static float Log(BigNum num, BigNum p);

private:
    struct Raw {};
    constexpr BigNum(Raw, float key, int jingDu) : Key(key), JingDu(jingDu) {}
    // The text after the last "e" or "E+" split off into the two fields, unnormalised; false when
    // either part is no number.
    static bool ReadExponentForm(std::string_view num, std::size_t keyEnd, std::size_t exponentStart, BigNum& out);
    std::string LetterCode(int jingDu, double mantissa) const;

    static const BigNum zero;
    static const BigNum one;

    float Key = 0.0f;
    int JingDu = 0;
};

inline constexpr BigNum BigNum::zero{};
inline constexpr BigNum BigNum::one{Raw{}, 1.0f, 0};

}  // namespace qk::main
