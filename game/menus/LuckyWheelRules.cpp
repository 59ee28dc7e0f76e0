// The lucky wheel's draw, turn, buttons and countdown texts.
#include "game/menus/LuckyWheelRules.h"

#include <cmath>
#include <cstdio>

namespace qk::main::LuckyWheel {

// Stateless arithmetic for one spin: DrawableSum gives the range for the roll, PickSlice turns the
// roll into a slice index, and SpinTarget turns that index into an end angle. The button choice
// and the countdown texts depend on their arguments alone.
bool IsDrawable(std::span<const int> weights) { return DrawableSum(weights) > 0; }

std::int64_t DrawableSum(std::span<const int> weights) {
    std::int64_t sum = 0;
    for (const int weight : weights) {
        // One negative weight rules out the whole column, because running sums that fall would
        // break the search in PickSlice.
        if (weight < 0) return 0;
        sum += weight;
    }
    return sum;
}

std::optional<std::size_t> PickSlice(std::span<const int> weights, std::int64_t roll) {
    const std::int64_t sum = DrawableSum(weights);
    if (sum <= 0 || roll < 0 || roll >= sum) return std::nullopt;
    std::int64_t running = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        // With weights 10, 0, 30, rolls 0 to 9 give slice 0 and rolls 10 to 39 give slice 2; a
        // weight of 0 is never picked.
        if (roll < running) return i;
    }
    return std::nullopt;
}

float SpinTarget(float currentZ, int index, int jitter) {
    const double slice = static_cast<double>(index) * SliceDegrees + jitter;
    const double latest = static_cast<double>(currentZ) - 360.0 * MinFullTurns;
    // The slice's angle one whole number of turns below the latest end that still makes five turns.
    const double turns = std::ceil((slice - latest) / 360.0);
    // From 0 with index 2 and jitter 5, slice is 95 and latest -1800; 1895 / 360 rounds up to 6
    // turns, ending at -2065. Rounding down would end at -1705, short of five turns.
    return static_cast<float>(slice - 360.0 * turns);
}

ButtonsShown ButtonsFor(ButtonState state, bool advancedShown) {
    if (state == ButtonState::Spin || !advancedShown) return {.spin = true};
    if (state == ButtonState::Video) return {.video = true, .nextSpinCountdown = true};
    return {.cooldownPlate = true, .nextSpinCountdown = true};
}

namespace {

// Part seconds are dropped, so 1999 ms reads as 1 second.
std::int64_t SecondsLeft(std::int64_t millisLeft) { return millisLeft > 0 ? millisLeft / 1000 : 0; }

}  // namespace

std::string MinutesSeconds(std::int64_t millisLeft) {
    const std::int64_t s = SecondsLeft(millisLeft);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
    return text;
}

std::string HoursMinutesSeconds(std::int64_t millisLeft) {
    const std::int64_t s = SecondsLeft(millisLeft);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(s / 3600 % 24), static_cast<int>(s / 60 % 60),
                  static_cast<int>(s % 60));
    return text;
}

}  // namespace qk::main::LuckyWheel
