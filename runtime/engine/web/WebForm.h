// Form bodies ("application/x-www-form-urlencoded"): the engine's own escaping of a whole text, which
// the game server expects, and the ordinary encoding of key/value fields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr std::string_view FormContentType = "application/x-www-form-urlencoded";

struct WebFormField {
    std::string Name;
    std::string Value;
};

// The engine's form escaping: every byte outside printable ASCII, the blank, and each of
// " @ & ; : < > = ? ' / \ ! # % + $ , { } | ^ [ ] ` becomes '%' and two lower-case hex digits
// (the blank is "%20"); letters, digits and ( ) * - . _ ~ stay. Works on bytes, so UTF-8 text
// comes out escaped byte by byte.
std::string EscapeFormText(std::string_view text);

// Ordinary form encoding of one name or value: letters, digits and * - . _ stay, the blank becomes
// '+', every other byte '%' and two upper-case hex digits.
std::string EncodeFormText(std::string_view text);

// "name=value&name=value" with each part ordinarily encoded, fields in the given order.
std::string EncodeFormFields(const std::vector<WebFormField>& fields);

}  // namespace engine
