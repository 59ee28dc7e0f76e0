// Counter arithmetic that stops at the ends of its type instead of wrapping: a saved count at the limit
// (played for years, edited or damaged) must stay the largest count, never turn negative.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace qk {

// count + amount, held at the type's lowest and highest value.
template <std::integral T>
constexpr T SaturatingAdd(T count, std::type_identity_t<T> amount) {
    constexpr T highest = std::numeric_limits<T>::max();
    constexpr T lowest = std::numeric_limits<T>::min();
    if (amount > 0 && count > highest - amount) return highest;
    if constexpr (std::is_signed_v<T>) {
        if (amount < 0 && count < lowest - amount) return lowest;
    }
    return static_cast<T>(count + amount);
}

// A 64-bit sum or product brought into int, held at the int range.
constexpr int SaturatingToInt(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace qk
