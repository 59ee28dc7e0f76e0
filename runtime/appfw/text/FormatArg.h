// One argument of a composite text format: an integer, a double, a float, a bool or a text. It owns
// its text, so an argument list can be kept; char becomes a one-letter text, as the game's texts expect.
#pragma once

#include <cassert>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <variant>

namespace appfw {

class FormatArg {
public:
    // float is kept apart from double: its default text has 7 significant digits, not 15.
    using Value = std::variant<std::int64_t, double, float, bool, std::string>;

    FormatArg(bool value) : m_value(value) {}  // NOLINT: implicit, so that Format(fmt, a, b) reads naturally
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArg(T value) : m_value(static_cast<std::int64_t>(value)) {  // NOLINT
        if constexpr (std::unsigned_integral<T> && sizeof(T) >= sizeof(std::int64_t)) {
            assert(value <= static_cast<T>(std::numeric_limits<std::int64_t>::max()) && "beyond the int64 range");
        }
    }
    FormatArg(char value) : m_value(std::string(1, value)) {}           // NOLINT
    FormatArg(double value) : m_value(value) {}                           // NOLINT
    FormatArg(float value) : m_value(value) {}                            // NOLINT
    FormatArg(std::string value) : m_value(std::move(value)) {}           // NOLINT
    FormatArg(std::string_view value) : m_value(std::string(value)) {}    // NOLINT
    FormatArg(const char* value) : m_value(std::string(value)) {}         // NOLINT

    const Value& Get() const { return m_value; }

private:
    Value m_value;
};

}  // namespace appfw
