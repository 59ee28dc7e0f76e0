// The JSON types the game reads and writes, and parsing and writing that never throw: reading
// uses nlohmann::json, writing nlohmann::ordered_json so members come out in the order written.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace appfw {

using JsonValue = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

namespace json_internal {
// Lists (vectors, and deques for records whose items must keep their addresses) are read and written
// item by item, with the item type's own rules.
template <class T>
struct IsList : std::false_type {};
template <class T, class A>
struct IsList<std::vector<T, A>> : std::true_type {};
template <class T, class A>
struct IsList<std::deque<T, A>> : std::true_type {};
}  // namespace json_internal

struct JsonParseResult {
    bool ok = false;
    JsonValue value;    // the parsed value when ok
    std::string error;  // the parser's message (with the byte position) when not ok
};

// Parses a complete JSON text; trailing characters other than blanks are an error.
JsonParseResult ParseJson(std::string_view text);

// Compact text (no blanks) unless indent >= 0. Ill-formed UTF-8 in strings is written as U+FFFD
// instead of throwing.
std::string ToJsonText(const OrderedJson& value, int indent = -1);

}  // namespace appfw
