// Chooses between the standard and the custom number formats and writes the texts that no format
// changes (NaN, infinities, bools, texts).
#include "runtime/appfw/text/NumberFormat.h"

#include <cctype>
#include <cmath>

#include "runtime/appfw/text/internal/NumberValue.h"
#include "runtime/engine/core/Log.h"

namespace appfw {
namespace {

using text_internal::NumberKind;
using text_internal::NumberValue;

// A letter with at most two digits is a standard format; anything else is a custom pattern.
bool ParseStandard(std::string_view spec, char& letter, int& precision) {
    // The length limit keeps the precision within 0 to 99; "F100" is therefore read as a custom
    // pattern. The cast matters because isalpha is undefined for negative char values.
    if (spec.empty() || spec.size() > 3 || !std::isalpha(static_cast<unsigned char>(spec[0]))) return false;
    // -1 means that no digits were given, which keeps "F" distinct from "F0".
    precision = -1;
    for (std::size_t i = 1; i < spec.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(spec[i]))) return false;
        // For "F12" this goes from -1 to 1, then to 1 * 10 + 2 = 12.
        precision = (precision < 0 ? 0 : precision * 10) + (spec[i] - '0');
    }
    letter = spec[0];
    return true;
}

bool AppendNumber(std::string& out, const NumberValue& value, std::string_view spec) {
    // Must come before any formatting: these values have no digits, and the digit extraction
    // asserts a finite value. The spec is ignored for them.
    if (value.kind != NumberKind::Integer && !std::isfinite(value.real)) {
        out += std::isnan(value.real) ? "NaN" : (value.real < 0 ? "-Infinity" : "Infinity");
        return true;
    }
    if (spec.empty()) return text_internal::AppendStandard(out, value, 'G', -1);
    char letter = 0;
    int precision = -1;
    // A spec of standard shape is settled here; when its letter is refused, it is not tried again
    // as a custom pattern.
    if (ParseStandard(spec, letter, precision)) return text_internal::AppendStandard(out, value, letter, precision);
    return text_internal::AppendCustom(out, value, spec);
}

// Visitor for the argument's variant. The exact overloads keep float apart from double and keep
// bool out of the integer path.
struct Appender {
    std::string& out;
    std::string_view spec;

    bool operator()(std::int64_t v) const { return AppendNumber(out, {NumberKind::Integer, v, 0.0}, spec); }
    bool operator()(double v) const { return AppendNumber(out, {NumberKind::Double, 0, v}, spec); }
    bool operator()(float v) const { return AppendNumber(out, {NumberKind::Float, 0, v}, spec); }
    bool operator()(bool v) const {
        out += v ? "True" : "False";
        return true;
    }
    bool operator()(const std::string& v) const {
        out += v;
        return true;
    }
};

}  // namespace

bool AppendFormatted(std::string& out, const FormatArg& value, std::string_view spec) {
    const std::size_t start = out.size();
    if (std::visit(Appender{out, spec}, value.Get())) return true;
    // Cuts off whatever a failed attempt wrote, so the caller's earlier text is all that remains.
    out.resize(start);
    return false;
}

std::string FormatNumber(const FormatArg& value, std::string_view pattern) {
    std::string text;
    if (!AppendFormatted(text, value, pattern)) {
        engine::Log::Error("FormatNumber: the pattern \"" + std::string(pattern) + "\" does not apply to the value");
        AppendFormatted(text, value, {});
    }
    return text;
}

}  // namespace appfw
