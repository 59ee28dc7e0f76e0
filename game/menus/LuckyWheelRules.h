// The lucky wheel's arithmetic, kept apart from its form: the weighted draw over one weight column,
// the turn that brings a slice under the pointer, the buttons each state shows and the countdown texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace qk::main::LuckyWheel {

inline constexpr int SliceDegrees = 45;    // slice i sits 45 x i degrees clockwise from the pointer
inline constexpr int MinFullTurns = 5;     // every spin turns at least this often, second spins too
inline constexpr int JitterMin = -15;      // the pointer lands up to this far off the slice's middle
inline constexpr int JitterMax = 14;

// A column can be drawn from when no weight is negative and the weights sum to more than 0.
bool IsDrawable(std::span<const int> weights);
// The column's sum; 0 for a column that cannot be drawn from.
std::int64_t DrawableSum(std::span<const int> weights);
// The slice that `roll` (in [0, sum)) lands on: the first whose running sum exceeds it. None for a
// roll out of range or a column that cannot be drawn from.
std::optional<std::size_t> PickSlice(std::span<const int> weights, std::int64_t roll);

// The wheel's end angle (local z, degrees; positive is counter-clockwise) for slice `index` offset by
// `jitter`: that slice under the pointer, reached clockwise with at least MinFullTurns whole turns from
// `currentZ`, wherever the wheel stands.
float SpinTarget(float currentZ, int index, int jitter);

// The wheel's button state: a spin held, the video ready, the video cooling down.
enum class ButtonState { Spin = 1, Video = 2, Cooldown = 3 };

struct ButtonsShown {
    bool spin = false;
    bool video = false;
    bool cooldownPlate = false;
    bool nextSpinCountdown = false;
    bool operator==(const ButtonsShown&) const = default;
};
// `advancedShown`: the advanced look the form shows now (it follows the state through the background
// change, so a spin that used the last spin keeps the spin button until the change runs).
ButtonsShown ButtonsFor(ButtonState state, bool advancedShown);

// "mm:ss" and "hh:mm:ss" of the time left, from its components; negative times read as zero.
std::string MinutesSeconds(std::int64_t millisLeft);
std::string HoursMinutesSeconds(std::int64_t millisLeft);

}  // namespace qk::main::LuckyWheel
