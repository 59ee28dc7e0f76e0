// The readers of ValueText over std::from_chars, which never throws and reads no locale, so that a
// device's language can not change how a remote value reads.
#include "framework/platform/ValueText.h"

#include <charconv>
#include <cmath>

namespace qk {
namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

template <class T>
std::optional<T> ToNumber(std::string_view text) {
    std::string_view digits = Trimmed(text);
    // std::from_chars takes no leading '+', so one is dropped here. "+-5" keeps its plus and
    // therefore fails instead of reading as -5.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A partial read is refused: "12px" stops at 'p', so end is short of the text's end.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lower[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<int> ValueText::ToInt(std::string_view text) { return ToNumber<int>(text); }

std::optional<std::int64_t> ValueText::ToLong(std::string_view text) { return ToNumber<std::int64_t>(text); }

std::optional<double> ValueText::ToDouble(std::string_view text) {
    const std::optional<double> value = ToNumber<double>(text);
    // std::from_chars also reads "inf" and "nan" as doubles; those count as no value here.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::optional<bool> ValueText::ToBool(std::string_view text) {
    const std::string_view word = Trimmed(text);
    if (EqualsIgnoringCase(word, "true")) return true;
    if (EqualsIgnoringCase(word, "false")) return false;
    return std::nullopt;
}

}  // namespace qk
