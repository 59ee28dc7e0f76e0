// Percent-encoding of form bodies, in the engine's escaping and in the ordinary one.
#include "runtime/engine/web/WebForm.h"

namespace engine {
namespace {

// Encodes text byte by byte in two form styles that share the alphanumeric test and AppendPercent
// but differ in kept characters, blank and hex case. EncodeFormFields builds on the ordinary
// style.
bool IsAsciiAlphanumeric(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

void AppendPercent(std::string& out, unsigned char byte, const char* hexDigits) {
    out += '%';
    out += hexDigits[byte >> 4];
    out += hexDigits[byte & 0x0F];
}

constexpr const char* LowerHex = "0123456789abcdef";
constexpr const char* UpperHex = "0123456789ABCDEF";

}  // namespace

// The UTF-8 bytes C3 A9 become "%c3%a9".
std::string EscapeFormText(std::string_view text) {
    constexpr std::string_view kept = "()*-._~";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsAsciiAlphanumeric(byte) || kept.find(c) != std::string_view::npos)
            out += c;
        else
            AppendPercent(out, byte, LowerHex);
    }
    return out;
}

// "a+b c" becomes "a%2Bb+c": a real plus is escaped, so a bare one can stand for a blank.
std::string EncodeFormText(std::string_view text) {
    constexpr std::string_view kept = "*-._";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsAsciiAlphanumeric(byte) || kept.find(c) != std::string_view::npos)
            out += c;
        else if (c == ' ')
            out += '+';
        else
            AppendPercent(out, byte, UpperHex);
    }
    return out;
}

std::string EncodeFormFields(const std::vector<WebFormField>& fields) {
    std::string out;
    for (const auto& field : fields) {
        // Each field adds at least '=', so out is empty only before the first field, even when
        // names and values are empty.
        if (!out.empty()) out += '&';
        out += EncodeFormText(field.Name);
        out += '=';
        out += EncodeFormText(field.Value);
    }
    return out;
}

}  // namespace engine
