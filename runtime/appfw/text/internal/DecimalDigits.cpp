// Decimal digits of integers and binary floating values (through to_chars, so locale-free), and
// rounding on them.
#include "runtime/appfw/text/internal/DecimalDigits.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <system_error>

namespace appfw::text_internal {
namespace {

// Reads the digits and exponent of to_chars' scientific text ("-1.2345e+02").
template <class T>
DecimalDigits FromScientific(T value, int precision) {
    assert(precision >= 1 && precision < DecimalDigits::kMaxDigits);
    assert(std::isfinite(value));
    char text[64];
    // One digit stands before the point, hence precision - 1 decimals. 123.45 at precision 5 gives
    // "1.2345e+02": digits 12345, exponent 2, scale 3.
    const auto result = std::to_chars(text, text + sizeof(text), value, std::chars_format::scientific, precision - 1);
    assert(result.ec == std::errc());
    DecimalDigits d;
    const char* p = text;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p < result.ptr && *p != 'e'; ++p) {
        if (*p != '.') d.digits[d.count++] = *p;
    }
    int exponent = 0;
    // from_chars accepts a minus sign but not a plus, so the plus is stepped over.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), result.ptr, exponent);
    d.scale = exponent + 1;
    d.TrimTrailingZeros();
    return d;
}

}  // namespace

DecimalDigits DecimalDigits::FromInteger(std::int64_t value) {
    DecimalDigits d;
    d.negative = value < 0;
    // Negating as unsigned is defined even for the smallest int64, whose magnitude does not fit
    // the signed type.
    const std::uint64_t magnitude = d.negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    if (magnitude == 0) return {};
    const auto result = std::to_chars(d.digits, d.digits + kMaxDigits, magnitude);
    d.count = static_cast<int>(result.ptr - d.digits);
    d.scale = d.count;
    // Trimming leaves the scale alone: 1200 becomes digits 12 with scale 4.
    d.TrimTrailingZeros();
    return d;
}

DecimalDigits DecimalDigits::FromDouble(double value, int precision) { return FromScientific(value, precision); }

DecimalDigits DecimalDigits::FromFloat(float value, int precision) { return FromScientific(value, precision); }

// Position is the number of leading digits to keep. Below zero, the value is under a tenth of the
// last place kept, so it becomes zero.
void DecimalDigits::RoundAt(int position) {
    if (position < 0) {
        count = 0;
    } else if (position < count) {
        const bool up = digits[position] >= '5';
        count = position;
        if (up) {
            int i = position - 1;
            while (i >= 0 && digits[i] == '9') --i;
            // All kept digits were nines, or none were kept: 9.99 to one decimal turns from 999,
            // scale 1, into 1, scale 2, which is 10.
            if (i < 0) {
                digits[0] = '1';
                count = 1;
                ++scale;
            } else {
                ++digits[i];
                count = i + 1;
            }
        }
    }
    TrimTrailingZeros();
}

void DecimalDigits::TrimTrailingZeros() {
    while (count > 0 && digits[count - 1] == '0') --count;
    // Zero has a single form without a sign, so -0.001 rounded to two decimals does not show a
    // minus.
    if (count == 0) {
        scale = 0;
        negative = false;
    }
}

}  // namespace appfw::text_internal
