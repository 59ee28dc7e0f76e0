// White-space removal over UTF-8: single bytes for ASCII, two- and three-byte sequences for the
// Unicode white-space characters, which all lie below U+3001.
#include "framework/core/QKStringExt.h"

#include <cstddef>
#include <cstdint>

namespace qk {
namespace {

bool IsAsciiWhiteSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsUnicodeWhiteSpace(std::uint32_t cp) {
    return cp == 0x85 || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 ||
           cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Bytes of the white-space character starting at `at`, or 0 when none starts there.
std::size_t WhiteSpaceLength(std::string_view text, std::size_t at) {
    const auto c0 = static_cast<unsigned char>(text[at]);
    if (c0 < 0x80) return IsAsciiWhiteSpace(c0) ? 1 : 0;
    const std::size_t left = text.size() - at;
    if ((c0 & 0xE0) == 0xC0 && left >= 2) {
        const auto c1 = static_cast<unsigned char>(text[at + 1]);
        if (!IsContinuation(c1)) return 0;
        return IsUnicodeWhiteSpace(((c0 & 0x1Fu) << 6) | (c1 & 0x3Fu)) ? 2 : 0;
    }
    if ((c0 & 0xF0) == 0xE0 && left >= 3) {
        const auto c1 = static_cast<unsigned char>(text[at + 1]);
        const auto c2 = static_cast<unsigned char>(text[at + 2]);
        if (!IsContinuation(c1) || !IsContinuation(c2)) return 0;
        return IsUnicodeWhiteSpace(((c0 & 0x0Fu) << 12) | ((c1 & 0x3Fu) << 6) | (c2 & 0x3Fu)) ? 3 : 0;
    }
    return 0;
}

}  // namespace

std::string QKStringExt::RemoveWhitespace(std::string_view target) {
    std::string result;
    result.reserve(target.size());
    for (std::size_t at = 0; at < target.size();) {
        const std::size_t blank = WhiteSpaceLength(target, at);
        if (blank > 0) {
            at += blank;
            continue;
        }
        result.push_back(target[at]);
        ++at;
    }
    return result;
}

}  // namespace qk
