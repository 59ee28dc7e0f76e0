// The event form's arithmetic, in single precision where the bar is concerned.
#include "game/menus/ActivityRules.h"

namespace qk::main::ActivityRules {

// Turns duck counts and time spans into the values and texts the event form shows. The functions
// keep no state and do not call each other.
float SliderValue(int ducks) {
    const float count = static_cast<float>(ducks);
    if (ducks <= 10000) return count / 20000.0f;
    // 13000 ducks give 0.5 + 0.25 * 3000 / 6000 = 0.625.
    if (ducks <= 16000) return 0.5f + 0.25f * (count - 10000.0f) / 6000.0f;
    return 0.75f + 0.25f * (count - 16000.0f) / 4000.0f;
}

// Anything below a whole hour is dropped: 90000 seconds are 1 day and 1 hour, and so are 93599.
DaysAndHours SplitDays(std::chrono::seconds span) {
    const auto days = std::chrono::duration_cast<std::chrono::days>(span);
    const auto hours = std::chrono::duration_cast<std::chrono::hours>(span - days);
    return {static_cast<long long>(days.count()), static_cast<int>(hours.count())};
}

std::string CoolDownText(std::chrono::seconds span) {
    // The remainder takes whole days off first: 90061 seconds leave 3661, shown as "1:1:1".
    const std::chrono::hh_mm_ss parts(span % std::chrono::days(1));
    return std::to_string(parts.hours().count()) + ":" + std::to_string(parts.minutes().count()) + ":" +
           std::to_string(parts.seconds().count());
}

}  // namespace qk::main::ActivityRules
