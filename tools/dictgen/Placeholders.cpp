// Placeholder scanning: a format item is "{" digits, an optional ":" format or "," alignment, "}".
// Anything else in braces is ordinary text to the game's formatter and is ignored here.
#include "tools/dictgen/Placeholders.h"

#include <algorithm>
#include <cctype>

namespace dictgen {
namespace {

constexpr std::string_view kLineBreak = "/s/";

// Length of the format item starting at `at` (text[at] == '{'), or 0 when it is not one.
std::size_t FormatItemLength(std::string_view text, std::size_t at) {
    std::size_t i = at + 1;
    const std::size_t digitsStart = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i == digitsStart) return 0;
    if (i < text.size() && (text[i] == ':' || text[i] == ',')) {
        while (i < text.size() && text[i] != '}' && text[i] != '{') ++i;
    }
    return i < text.size() && text[i] == '}' ? i + 1 - at : 0;
}

}  // namespace

std::vector<std::string> Placeholders(std::string_view text) {
    std::vector<std::string> found;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, kLineBreak.size(), kLineBreak) == 0) {
            found.emplace_back(kLineBreak);
            i += kLineBreak.size();
        } else if ((text[i] == '{' || text[i] == '}') && i + 1 < text.size() && text[i + 1] == text[i]) {
            i += 2;
        } else if (text[i] == '{') {
            const std::size_t length = FormatItemLength(text, i);
            if (length > 0) found.emplace_back(text.substr(i, length));
            i += std::max<std::size_t>(length, 1);
        } else {
            ++i;
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string DescribePlaceholders(const std::vector<std::string>& placeholders) {
    if (placeholders.empty()) return "none";
    std::string list;
    for (const std::string& placeholder : placeholders) {
        if (!list.empty()) list += ' ';
        list += placeholder;
    }
    return list;
}

}  // namespace dictgen
