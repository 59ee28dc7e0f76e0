// The six battle modes, as the screens store them in the game service and the main procedure keys
// its mode objects by them.
#pragma once

#include <cstdint>

namespace qk::main {

enum class GameMode : std::int32_t {
    Endless = 1,
    Survival = 2,
    TimeLimit = 3,
    TeamMode = 4,
    SpeedMode = 5,
    ActivityMode = 6,
};

}  // namespace qk::main
