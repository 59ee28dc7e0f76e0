// The standard numeric formats: D, X (integers), F, N, P, E, G and R, culture-independent ('.' for
// decimals, ',' between groups of three, "n %" for percent), rounding half away from zero.
#include <algorithm>
#include <cctype>
#include <charconv>

#include "runtime/appfw/text/internal/NumberValue.h"

namespace appfw::text_internal {
namespace {

// Turns an integer, double or float into text for a one-letter format. For F, N, P and E,
// AppendStandard reads the value's decimal digits, rounds them to the places shown and only then
// lays them out; G and R go through helpers of their own, and X works on the bits. Rounding has to
// come before layout, because a carry can lengthen the integer part: 9.996 with two decimals
// becomes 10.00. The layout helpers rely on DigitAt giving '0' outside the stored digits, which
// restores trailing zeros. A false result leaves the output text untouched.
void AppendSign(std::string& out, const DecimalDigits& d) {
    if (d.negative) out += '-';
}

// Integer part with optional grouping, then exactly `decimals` decimals.
void AppendFixed(std::string& out, const DecimalDigits& d, int decimals, bool grouping) {
    AppendSign(out, d);
    // The scale is the number of integer digits; at zero or below the value is under 1 and gets a
    // single '0' before the point.
    const int intDigits = std::max(d.scale, 0);
    if (intDigits == 0) out += '0';
    for (int i = 0; i < intDigits; ++i) {
        out += d.DigitAt(i);
        // The power of ten of the digit just written: 1234567 takes a comma after powers 6 and 3,
        // giving 1,234,567, and none after the last digit.
        const int power = intDigits - 1 - i;
        if (grouping && power > 0 && power % 3 == 0) out += ',';
    }
    if (decimals > 0) {
        out += '.';
        // A negative index yields the zeros after the point: 0.05 is the digit 5 with scale -1, so
        // indices -1 and 0 give "05".
        for (int j = 0; j < decimals; ++j) out += d.DigitAt(d.scale + j);
    }
}

void AppendExponent(std::string& out, const DecimalDigits& d, char letter, int minDigits) {
    // The digits stand for 0.ddd but are shown as d.dd, so the exponent is one below the scale:
    // 1234.5 has scale 4 and, with three digits at least, ends in E+003.
    const int exponent = d.IsZero() ? 0 : d.scale - 1;
    out += letter;
    out += exponent < 0 ? '-' : '+';
    char text[16];
    const auto end = std::to_chars(text, text + sizeof(text), exponent < 0 ? -exponent : exponent).ptr;
    out.append(static_cast<std::size_t>(std::max(0, minDigits - static_cast<int>(end - text))), '0');
    out.append(text, end);
}

// d.ddd...E+ddd with exactly `decimals` decimals.
void AppendScientific(std::string& out, const DecimalDigits& d, int decimals, char letter) {
    AppendSign(out, d);
    out += d.DigitAt(0);
    if (decimals > 0) {
        out += '.';
        for (int j = 1; j <= decimals; ++j) out += d.DigitAt(j);
    }
    AppendExponent(out, d, letter, 3);
}

// Shortest of fixed and scientific for `precision` significant digits (d already rounded to them).
void AppendGeneral(std::string& out, const DecimalDigits& d, int precision, char letter) {
    if (d.IsZero()) {
        out += '0';
        return;
    }
    AppendSign(out, d);
    // Fixed notation reaches down to 0.0001 (scale -3); 0.00001 has scale -4 and becomes 1E-05. At
    // the upper end, 12345 cut to three digits has scale 5 and becomes 1.23E+04.
    if (d.scale > precision || d.scale < -3) {
        out += d.digits[0];
        if (d.count > 1) {
            out += '.';
            out.append(d.digits + 1, d.digits + d.count);
        }
        AppendExponent(out, d, letter, 2);
    } else if (d.scale > 0) {
        for (int i = 0; i < d.scale; ++i) out += d.DigitAt(i);
        if (d.count > d.scale) {
            out += '.';
            out.append(d.digits + d.scale, d.digits + d.count);
        }
    } else {
        out += "0.";
        // 0.001 is the digit 1 with scale -2, so two zeros go between the point and the digit.
        out.append(static_cast<std::size_t>(-d.scale), '0');
        out.append(d.digits, d.digits + d.count);
    }
}

void AppendHex(std::string& out, std::int64_t value, int minDigits, bool upper) {
    // Negative values show their two's complement at the width of an int when they fit one.
    const std::uint64_t bits = value < 0 && value >= INT32_MIN ? static_cast<std::uint32_t>(value)
                                                               : static_cast<std::uint64_t>(value);
    char text[24];
    char* end = std::to_chars(text, text + sizeof(text), bits, 16).ptr;
    // std::to_chars writes lower-case hex letters, so only X needs this pass; x keeps them as they
    // are.
    if (upper) std::transform(text, end, text, [](char c) { return static_cast<char>(std::toupper(c)); });
    // An absent precision arrives as -1 and the lower bound of 0 turns it into no padding; longer
    // numbers are never cut.
    out.append(static_cast<std::size_t>(std::max(0, minDigits - static_cast<int>(end - text))), '0');
    out.append(text, end);
}

// Digits for G: all digits of an integer unless a precision cuts them, else the float's default
// precision (or the round-trip one when more is asked for).
bool AppendGeneralFormat(std::string& out, const NumberValue& value, int precision, char letter) {
    int shown = precision > 0 ? precision : value.DefaultPrecision();
    DecimalDigits d;
    if (value.kind == NumberKind::Integer) {
        d = DecimalDigits::FromInteger(value.integer);
        // A 64-bit integer has at most 19 digits, so rounding at 24 changes nothing and the scale
        // can't pass the limit for scientific notation.
        if (precision <= 0) shown = DecimalDigits::kMaxDigits;
    } else {
        // A precision above the default needs digits that the default reduction has already
        // rounded away, so the longer form is read before rounding.
        d = value.Digits(shown > value.DefaultPrecision());
    }
    d.RoundAt(shown);
    AppendGeneral(out, d, shown, letter);
    return true;
}

// The default precision when it reads back to the same value, otherwise the round-trip precision.
bool AppendRoundTrip(std::string& out, const NumberValue& value) {
    if (value.kind == NumberKind::Integer) return false;
    int precision = value.DefaultPrecision();
    DecimalDigits d = value.DigitsWithPrecision(precision);
    char text[40];
    char* p = text;
    if (d.negative) *p++ = '-';
    *p++ = '0';
    *p++ = '.';
    p = std::copy(d.digits, d.digits + d.count, p);
    *p++ = 'e';
    p = std::to_chars(p, text + sizeof(text), d.scale).ptr;
    bool same = false;
    if (value.kind == NumberKind::Double) {
        // std::from_chars leaves this 0 when the text is out of range. The largest double rounds
        // up past the range at 15 digits, so the comparison fails and 17 digits are used.
        double back = 0.0;
        std::from_chars(text, p, back);
        same = back == value.real;
    } else {
        float back = 0.0f;
        std::from_chars(text, p, back);
        // The comparison is made at float width, since the question is whether a float, not a
        // double, reads back the same.
        same = back == static_cast<float>(value.real);
    }
    // 0.1 reads back from 15 digits and stays 0.1; the double sum of 0.1 and 0.2 would read back
    // as 0.3, so it is shown as 0.30000000000000004.
    if (!same) {
        precision = value.RoundTripPrecision();
        d = value.DigitsWithPrecision(precision);
    }
    AppendGeneral(out, d, precision, 'E');
    return true;
}

}  // namespace

DecimalDigits NumberValue::Digits(bool wantsMore) const {
    if (kind == NumberKind::Integer) return DecimalDigits::FromInteger(integer);
    return DigitsWithPrecision(wantsMore ? RoundTripPrecision() : DefaultPrecision());
}

DecimalDigits NumberValue::DigitsWithPrecision(int precision) const {
    if (kind == NumberKind::Integer) return DecimalDigits::FromInteger(integer);
    // The stored double is a widened float, so the cast restores the original value exactly.
    if (kind == NumberKind::Float) return DecimalDigits::FromFloat(static_cast<float>(real), precision);
    return DecimalDigits::FromDouble(real, precision);
}

bool AppendStandard(std::string& out, const NumberValue& value, char letter, int precision) {
    const bool isInteger = value.kind == NumberKind::Integer;
    switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'D': {
            if (!isInteger) return false;
            const DecimalDigits d = DecimalDigits::FromInteger(value.integer);
            AppendSign(out, d);
            // Zero has no digits and scale 0, yet must show one '0'. The sign is not counted in
            // the width: -42 with precision 5 is -00042.
            const int digits = std::max(d.scale, 1);
            out.append(static_cast<std::size_t>(std::max(0, precision - digits)), '0');
            for (int i = 0; i < digits; ++i) out += d.DigitAt(i);
            return true;
        }
        case 'X':
            if (!isInteger) return false;
            AppendHex(out, value.integer, precision, letter == 'X');
            return true;
        case 'F':
        case 'N': {
            const int decimals = precision < 0 ? 2 : precision;
            DecimalDigits d = value.Digits();
            // Integer digits plus decimals is the count to keep: 2.345 has scale 1, so three
            // digits stay and the result is 2.35.
            d.RoundAt(d.scale + decimals);
            AppendFixed(out, d, decimals, std::toupper(static_cast<unsigned char>(letter)) == 'N');
            return true;
        }
        case 'P': {
            const int decimals = precision < 0 ? 2 : precision;
            DecimalDigits d = value.Digits();
            // The shift has to precede rounding, as the position is taken from the new scale:
            // 0.12345 becomes 12.345, keeps four digits and shows 12.35 %.
            d.Shift(2);
            d.RoundAt(d.scale + decimals);
            AppendFixed(out, d, decimals, true);
            out += " %";
            return true;
        }
        case 'E': {
            const int decimals = precision < 0 ? 6 : precision;
            // One digit stands before the point, so a double switches to 17 digits from 15
            // decimals on, when 16 significant digits are wanted.
            DecimalDigits d = value.Digits(decimals + 1 > value.DefaultPrecision());
            d.RoundAt(decimals + 1);
            AppendScientific(out, d, decimals, letter);
            return true;
        }
        case 'G':
            return AppendGeneralFormat(out, value, precision, letter == 'g' ? 'e' : 'E');
        case 'R':
            return AppendRoundTrip(out, value);
        default:
            return false;
    }
}

}  // namespace appfw::text_internal
