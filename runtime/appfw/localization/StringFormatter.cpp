// The default placeholder filler of the localisation component.
// Stands in until the game installs the framework's composite formatter.
#include "runtime/appfw/localization/StringFormatter.h"

#include <array>
#include <charconv>

namespace appfw {
namespace {

// Copies the format text left to right and swaps each run of brace, digits, brace for the argument
// it numbers, which AppendArg writes out according to the type the variant holds. One unusable
// index abandons the whole result.
void AppendArg(std::string& out, const StringArg& arg) {
    if (const auto* integer = std::get_if<long long>(&arg)) {
        out += std::to_string(*integer);
    } else if (const auto* real = std::get_if<double>(&arg)) {
        // The shortest round-trip form of a double takes at most 24 characters, so 32 are enough.
        std::array<char, 32> buffer{};
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), *real);
        out.append(buffer.data(), result.ptr);
    } else if (const auto* flag = std::get_if<bool>(&arg)) {
        out += *flag ? "True" : "False";
    } else {
        out += std::get<std::string>(arg);
    }
}

}  // namespace

std::optional<std::string> FormatIndexedPlaceholders(std::string_view format, std::span<const StringArg> args) {
    std::string out;
    out.reserve(format.size());
    std::size_t i = 0;
    while (i < format.size()) {
        if (format[i] == '{') {
            std::size_t end = i + 1;
            while (end < format.size() && format[end] >= '0' && format[end] <= '9') ++end;
            // Without a digit, or with anything but '}' after the digits, the brace is copied as
            // plain text and scanning resumes right behind it.
            if (end > i + 1 && end < format.size() && format[end] == '}') {
                std::size_t index = 0;
                const auto parsed = std::from_chars(format.data() + i + 1, format.data() + end, index);
                // Digits too large for size_t fail here as well. With two arguments "{1}" is
                // filled and "{2}" returns nothing.
                if (parsed.ec != std::errc() || index >= args.size()) return std::nullopt;
                AppendArg(out, args[index]);
                i = end + 1;
                continue;
            }
        }
        out += format[i++];
    }
    return out;
}

}  // namespace appfw
