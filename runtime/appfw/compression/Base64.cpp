// Base64 encoding and strict decoding, table-driven; the decoder checks padding placement as it
// goes and returns no bytes at all for text it rejects.
#include "runtime/appfw/compression/Base64.h"

#include <array>
#include <cstdint>

namespace appfw {
namespace {

// Converts bytes to Base64 text and back, three bytes to four characters. Encode indexes the
// alphabet directly, while Decode uses a 256-entry table built from the same alphabet at compile
// time, so the two directions cannot disagree. Decode gathers six bits per character and writes
// bytes out only when a group of four is full.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// The markers are negative so that they cannot clash with the digit values 0 to 63 in the same
// table.
constexpr std::int8_t kPad = -2;
constexpr std::int8_t kBlank = -3;
constexpr std::int8_t kInvalid = -1;

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    table.fill(kInvalid);
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    table['='] = kPad;
    for (const char c : {' ', '\t', '\r', '\n'}) table[static_cast<unsigned char>(c)] = kBlank;
    return table;
}
constexpr std::array<std::int8_t, 256> kDecode = MakeDecodeTable();

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    auto byte = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k])); };
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t n = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
        // Takes the 24 bits six at a time from the top: "Man" is 0x4D616E, giving 19, 22, 5, 46
        // and so "TWFu".
        for (int shift = 18; shift >= 0; shift -= 6) text += kAlphabet[(n >> shift) & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes are left, and the missing low bits are zero: "M" alone becomes
        // 0x4D0000, digits 19 and 16, written "TQ==".
        const std::uint32_t n = byte(i) << 16 | (rest == 2 ? byte(i + 1) << 8 : 0);
        text += kAlphabet[(n >> 18) & 63];
        text += kAlphabet[(n >> 12) & 63];
        text += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

BytesResult Base64::Decode(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t quad = 0;
    int filled = 0;   // characters of the current quad
    int padding = 0;  // '=' seen; only more '=' may follow
    for (const char c : text) {
        const std::int8_t value = kDecode[static_cast<unsigned char>(c)];
        if (value == kBlank) continue;
        if (value == kInvalid) return BytesResult::Failure("base64: a character outside the alphabet");
        if (value == kPad) {
            // "xx==" or "xxx=": padding only in the last two places of a quad.
            if (filled < 2) return BytesResult::Failure("base64: misplaced padding");
            ++padding;
        } else if (padding > 0) {
            return BytesResult::Failure("base64: data after the padding");
        }
        // Padding adds six zero bits, so the real digits end up at the same shifts as in an
        // unpadded quad.
        quad = quad << 6 | static_cast<std::uint32_t>(value < 0 ? 0 : value);
        if (++filled == 4) {
            bytes += static_cast<char>(quad >> 16);
            // Each '=' drops one output byte: "TQ==" yields one byte, "TWE=" two.
            if (padding < 2) bytes += static_cast<char>(quad >> 8 & 0xFF);
            if (padding < 1) bytes += static_cast<char>(quad & 0xFF);
            quad = 0;
            filled = 0;
            if (padding > 0) padding = 3;  // a padded quad ends the data
        }
    }
    // Blanks were never counted in filled, so wrapped text passes; empty text succeeds with no
    // bytes.
    if (filled != 0) return BytesResult::Failure("base64: the length is not a multiple of four");
    return BytesResult::Success(std::move(bytes));
}

}  // namespace appfw
