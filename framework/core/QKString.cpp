// Splitting exception messages into name and reason for the crash reporter, which files reports
// under the exception's name.
#include "framework/core/QKString.h"

namespace qk {
namespace {

std::string Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kBlanks);
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

MessageParts QKString::GetMessageParts(std::string_view message) {
    const std::size_t colon = message.find(':');
    if (colon == std::string_view::npos) return {"Exception", std::string(message)};
    return {Trimmed(message.substr(0, colon)), Trimmed(message.substr(colon + 1))};
}

}  // namespace qk
