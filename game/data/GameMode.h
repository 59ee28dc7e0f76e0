// The battle modes: the value the mode selection stores, the main procedure keys its mode objects by,
// and the battle's rules and tuning values switch on.
#pragma once

#include <string_view>

namespace qk::main {

enum class GameMode : int {
    Endless = 1,
    Survival = 2,
    TimeLimit = 3,
    TeamMode = 4,
    SpeedMode = 5,
    ActivityMode = 6,  // the seasonal event's battle
};

// The value's name ("Endless" ... "ActivityMode"), the level name of the level start and end events;
// empty for a value outside the six modes.
constexpr std::string_view GameModeName(GameMode mode) {
    switch (mode) {
        case GameMode::Endless: return "Endless";
        case GameMode::Survival: return "Survival";
        case GameMode::TimeLimit: return "TimeLimit";
        case GameMode::TeamMode: return "TeamMode";
        case GameMode::SpeedMode: return "SpeedMode";
        case GameMode::ActivityMode: return "ActivityMode";
    }
    return {};
}

}  // namespace qk::main
