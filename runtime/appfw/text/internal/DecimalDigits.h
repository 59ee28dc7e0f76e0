// A number as significant decimal digits and a decimal exponent: the common ground of the standard
// and custom number formats, where rounding happens on the decimal digits (half away from zero).
#pragma once

#include <cstdint>
#include <string>

namespace appfw::text_internal {

// value = 0.d1 d2 d3 ... x 10^scale, sign apart. No trailing zero digits; zero has no digits.
struct DecimalDigits {
    static constexpr int kMaxDigits = 24;

    char digits[kMaxDigits] = {};
    int count = 0;
    int scale = 0;
    bool negative = false;

    static DecimalDigits FromInteger(std::int64_t value);
    // The value rounded to `precision` significant digits (1..17 for double, 1..9 for float): the
    // number texts first reduce a binary floating value to decimal, then round for display.
    static DecimalDigits FromDouble(double value, int precision);
    static DecimalDigits FromFloat(float value, int precision);

    bool IsZero() const { return count == 0; }
    // The digit at index i of the digit string, '0' outside it (also for negative i).
    char DigitAt(int i) const { return i >= 0 && i < count ? digits[i] : '0'; }
    // Keeps the first `position` digits, rounding half away from zero on the next one. A result of
    // zero loses its sign, so that -0.001 shown with two decimals is "0.00".
    void RoundAt(int position);
    // Multiplies by 10^power (percent, per mille and scaling commas).
    void Shift(int power) {
        if (count > 0) scale += power;
    }
    // Drops trailing zero digits; zero ends up with no digits, scale 0 and no sign.
    void TrimTrailingZeros();
};

}  // namespace appfw::text_internal
