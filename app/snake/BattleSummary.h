// The battle run's closing line: counts and a state hash over the live snakes and the pickups, so a
// script can tell that a seeded battle replays exactly (same seed, same hash).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace snake {

// FNV-1a, 64 bits, over values written in a fixed little-endian layout.
class StateHash {
public:
    void AddInt(std::int32_t value);
    void AddFloat(float value);  // its IEEE-754 bits; -0 and +0 differ, as a replay would show
    std::uint64_t Value() const { return m_Hash; }

private:
    void AddByte(std::uint8_t byte);

    std::uint64_t m_Hash = 14695981039346656037ull;
};

struct BattleSummary {
    std::string_view mode;
    std::uint64_t seed = 0;
    int seconds = 0;
    std::int64_t frames = 0;  // frames the battle ran
    int snakes = 0;           // live snakes, player included
    int playerScore = 0;      // 0 without a live player snake
    int segments = 0;         // the player snake's body segments
    int pickups = 0;          // registered pickups
    std::uint64_t hash = 0;
};

// "battle: mode=... seed=... seconds=... frames=... snakes=... player_score=... segments=... pickups=...
// hash=<16 hex digits>"
std::string FormatSummary(const BattleSummary& summary);

}  // namespace snake
