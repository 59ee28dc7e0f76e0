// The event id of a game event class (game state, bottom hint, resource progress, ...): a hash of the
// class name, fixed at compile time, in a range no notification channel or framework event uses.
#pragma once

#include <cstdint>
#include <string_view>

namespace qk {

// FNV-1a of the name with the sign bit set: always negative, so it can never meet a notification id
// (0 to 999,999) or a framework event id (1,000,001 and up). Distinct names give distinct ids unless
// their 31-bit hashes collide; the game's event classes are checked for that in the tests.
constexpr int GameEventClassId(std::string_view className) {
    std::uint32_t hash = 2166136261u;
    for (char c : className) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash | 0x8000'0000u);
}

}  // namespace qk
