// HTML colour parsing and hex writing. The names are the rich-text colour table; names match
// regardless of letter case, hex needs its '#'.
#include "runtime/engine/math/ColorUtility.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

// `rgba` holds red in the top byte and alpha in the lowest, in the order of RRGGBBAA text. `name`
// must be lower case, since the comparison lowers only the text it is given.
struct NamedColor {
    std::string_view name;
    std::uint32_t rgba;
};

// Keep the size equal to the number of entries: a larger one would add entries with an empty name,
// which empty text would match. Some names differ from Color's constants: "green" here is half as
// bright as Color::Green, which matches "lime".
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"red", 0xff0000ff},    {"cyan", 0x00ffffff},      {"blue", 0x0000ffff},   {"darkblue", 0x0000a0ff},
    {"lightblue", 0xadd8e6ff}, {"purple", 0x800080ff}, {"yellow", 0xffff00ff}, {"lime", 0x00ff00ff},
    {"fuchsia", 0xff00ffff}, {"white", 0xffffffff},    {"silver", 0xc0c0c0ff}, {"grey", 0x808080ff},
    {"black", 0x000000ff},  {"orange", 0xffa500ff},    {"brown", 0xa52a2aff},  {"maroon", 0x800000ff},
    {"green", 0x008000ff},  {"olive", 0x808000ff},     {"navy", 0x000080ff},   {"teal", 0x008080ff},
    {"aqua", 0x00ffffff},   {"magenta", 0xff00ffff},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lowerName) {
    if (text.size() != lowerName.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lowerName[i]) return false;
    }
    return true;
}

// Each cast keeps the low eight bits, so 0xffa500ff splits into 255, 165, 0, 255.
Color32 FromRgba(std::uint32_t rgba) {
    return {static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
            static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
}

// "RGB", "RGBA" (one digit per channel, doubled) or "RRGGBB", "RRGGBBAA".
bool ParseHex(std::string_view hex, Color32& out) {
    const bool shortForm = hex.size() == 3 || hex.size() == 4;
    if (!shortForm && hex.size() != 6 && hex.size() != 8) return false;
    const std::size_t width = shortForm ? 1 : 2;
    const std::size_t channels = hex.size() / width;
    // Alpha starts opaque and is overwritten only by the forms with four channels.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t channel = 0; channel < channels; ++channel) {
        int value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            const int digit = HexDigit(hex[channel * width + i]);
            if (digit < 0) return false;
            value = value * 16 + digit;
        }
        // Multiplying by 17 repeats the digit: A is 10, and 170 is AA, so F reaches the full 255.
        bytes[channel] = static_cast<std::uint8_t>(shortForm ? value * 17 : value);
    }
    out = {bytes[0], bytes[1], bytes[2], bytes[3]};
    return true;
}

// Going through Color32 clamps and rounds each channel, so 0.5 becomes 128 and is written as 80.
// `channels` may be at most 4, the size of `bytes`; 3 leaves out alpha. No '#' is added, so
// TryParseHtmlString needs one put in front to read the result back.
std::string ToHex(Color color, int channels) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const Color32 c = color;
    const std::uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
    std::string text;
    for (int i = 0; i < channels; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0xF];
    }
    return text;
}

}  // namespace

// Text starting with '#' is read only as hex, all other text only as a name. Spaces are not
// trimmed, so " red" fails.
bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
    Color32 parsed;
    bool ok = false;
    if (!text.empty() && text[0] == '#') {
        ok = ParseHex(text.substr(1), parsed);
    } else {
        for (const NamedColor& named : kNamedColors) {
            if (EqualsIgnoringCase(text, named.name)) {
                parsed = FromRgba(named.rgba);
                ok = true;
                break;
            }
        }
    }
    // On failure `color` is overwritten with opaque black, so a caller that wants to keep its
    // earlier value must pass a separate variable.
    color = ok ? Color(parsed) : Color::Black();
    return ok;
}

std::string ColorUtility::ToHtmlStringRGB(Color color) { return ToHex(color, 3); }

std::string ColorUtility::ToHtmlStringRGBA(Color color) { return ToHex(color, 4); }

}  // namespace engine
