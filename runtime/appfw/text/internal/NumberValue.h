// The numeric arguments as the number formatters see them, with the digit precision of each kind
// (15 significant digits for double, 7 for float, all digits for integers) that the texts rely on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/appfw/text/internal/DecimalDigits.h"

namespace appfw::text_internal {

enum class NumberKind { Integer, Double, Float };

struct NumberValue {
    NumberKind kind = NumberKind::Integer;
    std::int64_t integer = 0;
    double real = 0.0;  // Double and Float (a float widened exactly)

    // Digits a format starts from: the default precision, or the round-trip precision (17/9) when
    // `wantsMore` (a G or E format asking for more digits than the default).
    DecimalDigits Digits(bool wantsMore = false) const;
    int DefaultPrecision() const { return kind == NumberKind::Double ? 15 : 7; }
    int RoundTripPrecision() const { return kind == NumberKind::Double ? 17 : 9; }
    DecimalDigits DigitsWithPrecision(int precision) const;
};

// A standard format: a letter and an optional precision (-1 when absent). False when the letter
// is unknown or does not apply to the kind (D and X take integers only).
bool AppendStandard(std::string& out, const NumberValue& value, char letter, int precision);
// A custom pattern ("0.##", "#,##0", ".#", "0%", sections split by ';'). False for a pattern it
// cannot show (scientific notation in a custom pattern).
bool AppendCustom(std::string& out, const NumberValue& value, std::string_view pattern);

}  // namespace appfw::text_internal
