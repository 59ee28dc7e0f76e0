// The event form's arithmetic: the duck bar's fill, the event's remaining days and hours, and the duck
// ad's cool-down text.
#pragma once

#include <chrono>
#include <string>

namespace qk::main::ActivityRules {

// 10000 ducks fill half the bar, 16000 three quarters, 20000 all of it; more leaves it full (above 1).
float SliderValue(int ducks);

// Whole days and the hours within the last day of a span; for "{0} days {1} hours".
struct DaysAndHours {
    long long Days = 0;
    int Hours = 0;
};
DaysAndHours SplitDays(std::chrono::seconds span);

// "h:m:s" of a span below a day, as plain numbers without leading zeros ("1:2:3").
std::string CoolDownText(std::chrono::seconds span);

}  // namespace qk::main::ActivityRules
