// The power-up prop ids a snake handles (the power-up table's row ids).
#pragma once

namespace qk::main::PropIds {

inline constexpr int Speed = 1;
inline constexpr int Vision = 2;  // the player's only
inline constexpr int MultiScore = 3;
inline constexpr int Magnet = 4;
inline constexpr int Invincible = 5;
inline constexpr int Turn = 6;
inline constexpr int Coin = 7;

}  // namespace qk::main::PropIds
