// The battle modes: the value the mode selection stores, the main procedure keys its mode objects by,
// and the battle's rules and tuning values switch on.
#pragma once

namespace qk::main {

enum class GameMode : int {
    Endless = 1,
    Survival = 2,
    TimeLimit = 3,
    TeamMode = 4,
    SpeedMode = 5,
    ActivityMode = 6,  // the seasonal event's battle
};

}  // namespace qk::main
