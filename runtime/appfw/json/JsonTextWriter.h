// Member-list records written as compact JSON text straight into a caller's buffer, the same text
// ToJsonText(ToJson(record)) gives, without building a JSON tree: a save made in a frame reuses the
// buffer's storage instead of allocating a tree and a text each time.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/appfw/json/JsonMembers.h"

namespace appfw {

namespace json_internal {

// The length of the well-formed UTF-8 sequence at text[at], or 0 when it is ill-formed (overlong,
// a surrogate, above U+10FFFF, cut short), by the rules the JSON writer checks strings with.
inline std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the bounds of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

// A string as a JSON string: quotes, the short escapes and \u00XX for the other control characters,
// everything else as it is. Ill-formed UTF-8 goes through the JSON library, which writes it as U+FFFD.
inline void AppendJsonString(std::string& out, std::string_view text) {
    const std::size_t start = out.size();
    out += '"';
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x80) {
            const std::size_t length = Utf8SequenceLength(text, at);
            if (length == 0) {
                out.resize(start);
                out += ToJsonText(OrderedJson(std::string(text)));
                return;
            }
            out.append(text.substr(at, length));
            at += length;
            continue;
        }
        ++at;
        switch (c) {
            case '\b': out += "\\b"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            default:
                if (c <= 0x1F) {
                    constexpr char kHex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

// A double as the JSON library writes it, with its own number printer (shortest round trip; "null"
// for NaN and infinities).
inline void AppendJsonDouble(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char text[64];
    const char* end = nlohmann::detail::to_chars(text, text + sizeof text, value);
    out.append(text, static_cast<std::size_t>(end - text));
}

}  // namespace json_internal

// Appends value's JSON text to out: numbers, bools, strings, enums and lists of them, and member-list
// records (whose JSON is their members, as WriteMembers writes them); any other value goes through
// ToJson. Floats are saved by their shortest text, as ToJson saves them.
template <class T>
void AppendJsonText(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_same_v<T, float>) {
        char text[32];
        const char* end = std::to_chars(text, text + sizeof text, value).ptr;
        double widened = 0.0;
        std::from_chars(text, end, widened);
        json_internal::AppendJsonDouble(out, std::isfinite(value) ? widened : static_cast<double>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        json_internal::AppendJsonDouble(out, static_cast<double>(value));
    } else if constexpr (std::is_enum_v<T>) {
        AppendJsonText(out, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        char text[24];
        const char* end = std::to_chars(text, text + sizeof text, value).ptr;
        out.append(text, static_cast<std::size_t>(end - text));
    } else if constexpr (std::is_same_v<T, std::string>) {
        json_internal::AppendJsonString(out, value);
    } else if constexpr (json_internal::IsList<T>::value) {
        out += '[';
        bool first = true;
        for (const typename T::value_type& item : value) {
            if (!first) out += ',';
            first = false;
            AppendJsonText(out, item);
        }
        out += ']';
    } else {
        out += ToJsonText(ToJson(value));
    }
}

// A member-list record's JSON object, members in their listed order.
template <MemberListRecord T>
void AppendMembersJsonText(std::string& out, const T& record) {
    out += '{';
    bool first = true;
    T::Members(record, [&](std::string_view name, const auto& field) {
        if (!first) out += ',';
        first = false;
        json_internal::AppendJsonString(out, name);
        out += ':';
        AppendJsonText(out, field);
    });
    out += '}';
}

}  // namespace appfw
