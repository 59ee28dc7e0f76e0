// The home screen's coin places and pay, countdown text, steering, experience bar and last-game badge.
#include "game/menus/HomeRules.h"

#include <algorithm>
#include <cstdio>

#include "game/data/GameMode.h"
#include "runtime/engine/math/Random.h"

namespace qk::main::HomeRules {
namespace {

// Small calculations that touch no form state. Their results follow from the arguments alone,
// except that DrawCoinPosition takes its band and draws from the random source. It then passes
// them to CoinPosition, which scales each draw into a range with Between.
float Between(float from, float to, float draw) { return from + (to - from) * draw; }

}  // namespace

engine::Vector2 CoinPosition(int band, engine::Vector2 half, float drawX, float drawY) {
    const float w = std::max(half.x, 0.0f);
    const float h = std::max(half.y, 0.0f);
    // With half.x 960, band 2 and drawX 0.5 the x is 300 + 660 * 0.5 = 630; with half.x 200 the
    // range shrinks to a point and x is 200 for any draw.
    const float clearX = std::min(CoinClearHalf, w);
    const float clearY = std::min(CoinClearHalf, h);
    switch (band) {
        case 1: return {Between(-w, -clearX, drawX), Between(-h, h, drawY)};
        case 2: return {Between(clearX, w, drawX), Between(-h, h, drawY)};
        case 3: return {Between(-w, w, drawX), Between(clearY, h, drawY)};
        default: return {Between(-w, w, drawX), Between(-h, -clearY, drawY)};
    }
}

engine::Vector2 DrawCoinPosition(engine::Vector2 half) {
    const int band = engine::Random::Range(1, 5);
    const float drawX = engine::Random::Value();
    const float drawY = engine::Random::Value();
    return CoinPosition(band, half, drawX, drawY);
}

int CoinReward(int eatCount) { return eatCount % 5 == 0 ? 10 : 5; }

std::string Countdown(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

engine::Vector3 SteeringTarget(engine::Vector2 pointer, engine::Vector2 screenPixels, engine::Vector2 screenSize) {
    if (screenPixels.x <= 0.0f || screenPixels.y <= 0.0f) return {};
    // The pointer is scaled to canvas units, measured from the centre and doubled: on a screen
    // 1000 pixels wide with a 1500-unit canvas, x 750 gives (1125 - 750) * 2 = 750.
    return {(screenSize.x * pointer.x / screenPixels.x - screenSize.x * 0.5f) * 2.0f,
            (screenSize.y * pointer.y / screenPixels.y - screenSize.y * 0.5f) * 2.0f, 0.0f};
}

float ExpSliderValue(int exp, int level) {
    if (level <= 0) return 0.0f;
    // The result is not capped: at level 2, exp 3 gives 0.75 and exp 5 gives 1.25.
    return static_cast<float>(exp) / (static_cast<float>(level) * 2.0f);
}

LastGame CheckLastGame(int storedMode, bool eventRunning) {
    const int event = static_cast<int>(GameMode::ActivityMode);
    if (storedMode < 1 || storedMode > event || (storedMode == event && !eventRunning)) return {1, false};
    return {storedMode, storedMode == event};
}

}  // namespace qk::main::HomeRules
