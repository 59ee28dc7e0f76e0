// Wall-clock time since the process started, whatever the game clocks do (a fixed-step run simulates
// them): for lines that report how long something really took, never for game logic.
#pragma once

namespace engine {

struct ProcessClock {
    static double SecondsSinceStart();
};

}  // namespace engine
