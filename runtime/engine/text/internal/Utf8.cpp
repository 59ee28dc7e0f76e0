// UTF-8 decoding with replacement characters for bad input.
#include "runtime/engine/text/internal/Utf8.h"

#include <cstdint>
#include <cstdio>

namespace engine {
namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

// Reads a lead byte for the length and first bits, gathers continuation bytes, then accepts or
// rejects the sequence as a whole.
void DecodeUtf8(std::string_view text, std::vector<char32_t>& out) {
    out.clear();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        const std::uint8_t lead = bytes[i];
        int length;
        char32_t value;
        // The smallest code point that needs this length, so overlong forms can be told apart: C0
        // 80 decodes to 0, below 0x80, and is refused.
        char32_t minimum;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, value = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, value = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, value = lead & 0x07, minimum = 0x10000;
        } else {
            out.push_back(Replacement);
            ++i;
            continue;
        }
        // Stops at the end of the text or at the first byte that is no continuation, leaving taken
        // below length.
        int taken = 1;
        while (taken < length && i + taken < size && IsContinuation(bytes[i + taken])) {
            value = (value << 6) | (bytes[i + taken] & 0x3F);
            ++taken;
        }
        const bool valid = taken == length && value >= minimum && value <= 0x10FFFF &&
                           (value < 0xD800 || value > 0xDFFF);
        if (!valid) {
            out.push_back(Replacement);
            // Skips the lead byte only, so the bytes after it are decoded afresh: E2 82 41 gives
            // two replacements and then 'A'.
            ++i;
            continue;
        }
        out.push_back(value);
        i += static_cast<std::size_t>(length);
    }
}

std::string CodepointName(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

}  // namespace engine
