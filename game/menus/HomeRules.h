// The home screen's small rules, apart from its form so that they read and test on their own: where
// the home coin shows, what an eaten coin pays, the online countdown's text, the steering target of a
// touch, the experience bar, and which badge the last-game button wears.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/math/Vector3.h"

namespace qk::main::HomeRules {

inline constexpr float CoinClearHalf = 300.0f;  // the coin keeps out of the central 600 x 600 square

// The coin's anchored position for band 1 (left), 2 (right), 3 (top) or 4 (bottom) of a form whose
// half width and half height are `half`, from two draws in 0..1. A half smaller than the clear square
// puts the coin on that edge, so the range never turns over.
engine::Vector2 CoinPosition(int band, engine::Vector2 half, float drawX, float drawY);
// A band and a position drawn from the game's random source.
engine::Vector2 DrawCoinPosition(engine::Vector2 half);

// Coins for the n-th home coin eaten since the screen opened (n from 1): every fifth pays 10, others 5.
int CoinReward(int eatCount);

// "{minutes:D2}:{seconds:D2}" of a countdown in seconds; minutes may pass 99, below 0 reads 00:00.
std::string Countdown(std::int64_t seconds);

// Where the home snake steers for a pointer at `pointer` pixels on a screen of `screenPixels`, the
// canvas being `screenSize` units (the snake's area spans twice the canvas either way).
engine::Vector3 SteeringTarget(engine::Vector2 pointer, engine::Vector2 screenPixels, engine::Vector2 screenSize);

// The experience bar: exp over twice the level; 0 for a level of 0 or less.
float ExpSliderValue(int exp, int level);

// The last-game button: the mode to keep (a stored mode outside 1..6, or the event mode without a
// running event, becomes endless) and whether it shows the event badge.
struct LastGame {
    int Mode = 1;
    bool EventBadge = false;
};
LastGame CheckLastGame(int storedMode, bool eventRunning);

}  // namespace qk::main::HomeRules
