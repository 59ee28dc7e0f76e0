// Case-insensitive header lookup shared by requests and replies.
#include "runtime/engine/web/WebHeader.h"

namespace engine {
namespace {
// Matches header names by folding only ASCII letters, independent of the locale, and finds headers
// by a linear scan.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool HeaderNameEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

const WebHeader* FindHeader(const std::vector<WebHeader>& headers, std::string_view name) {
    // With repeated headers the earliest wins; later ones are reached only by walking the vector.
    for (const auto& header : headers)
        if (HeaderNameEquals(header.Name, name)) return &header;
    return nullptr;
}

}  // namespace engine
