// Numbers and booleans read from texts that come from outside (remote configuration, native answers):
// nothing instead of an exception when the text is not such a value.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qk {

// Surrounding blanks (space, tab, line breaks) are allowed in every form.
struct ValueText {
    // Decimal digits with an optional leading '+' or '-'; nothing when out of range.
    static std::optional<int> ToInt(std::string_view text);
    static std::optional<std::int64_t> ToLong(std::string_view text);
    // The invariant form: '.' as the decimal point, an optional exponent; no thousands separators.
    static std::optional<double> ToDouble(std::string_view text);
    // "true" or "false" in any letter case.
    static std::optional<bool> ToBool(std::string_view text);
};

}  // namespace qk
