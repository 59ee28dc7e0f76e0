// Values to ordered JSON for saving: numbers, bools, strings, enums (as their number), lists, and
// records that give `void WriteJson(OrderedJson&, const Record&)` next to their type.
#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/appfw/json/Json.h"

namespace appfw {

template <class T>
concept JsonWritableRecord = requires(OrderedJson& out, const T& value) { WriteJson(out, value); };

namespace json_internal {
// A float saved as its shortest text (0.1f as 0.1, not 0.10000000149011612).
inline OrderedJson FloatJson(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof(text), value).ptr;
    double widened = 0.0;
    std::from_chars(text, end, widened);
    return widened;
}
}  // namespace json_internal

template <class T>
OrderedJson ToJson(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        return json_internal::FloatJson(value);
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (json_internal::IsList<T>::value) {
        OrderedJson items = OrderedJson::array();
        for (const typename T::value_type& item : value) items.push_back(ToJson(item));
        return items;
    } else {
        static_assert(JsonWritableRecord<T>, "give the type a WriteJson(OrderedJson&, const T&) next to it");
        OrderedJson out = OrderedJson::object();
        WriteJson(out, value);
        return out;
    }
}

}  // namespace appfw
