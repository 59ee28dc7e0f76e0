// The state hash's byte layout and the summary line's format.
#include "app/snake/BattleSummary.h"

#include <bit>
#include <cinttypes>
#include <cstdio>

namespace snake {

// AddInt hands its value to AddByte as four bytes, lowest first (258 goes in as 2, 1, 0, 0), and
// AddFloat goes through AddInt. Each byte stirs the running hash, so equal hashes need equal
// values added in equal order.
void StateHash::AddByte(std::uint8_t byte) {
    m_Hash ^= byte;
    m_Hash *= 1099511628211ull;
}

void StateHash::AddInt(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) AddByte(static_cast<std::uint8_t>(bits >> shift));
}

void StateHash::AddFloat(float value) { AddInt(std::bit_cast<std::int32_t>(value)); }

std::string FormatSummary(const BattleSummary& s) {
    char line[256];
    // The mode is a view without a promised terminator, so its length goes in as the precision.
    std::snprintf(line, sizeof line,
                  "battle: mode=%.*s seed=%" PRIu64 " seconds=%d frames=%" PRId64
                  " snakes=%d player_score=%d segments=%d pickups=%d hash=%016" PRIx64,
                  static_cast<int>(s.mode.size()), s.mode.data(), s.seed, s.seconds, s.frames, s.snakes,
                  s.playerScore, s.segments, s.pickups, s.hash);
    return line;
}

}  // namespace snake
