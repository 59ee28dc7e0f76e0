// The battle-wide state service, as far as the platform reaches it so far: the mode being played and
// the music of the home screens and of the battle.
#pragma once

#include "framework/core/Singleton.h"
#include "game/battle/GameMode.h"

namespace qk::main {

// Main thread only. The battle state (snakes, walls, clocks, results) joins this class with the battle
// world. The music plays through the registered sound component; without one nothing plays.
class GameService : public Singleton<GameService> {
public:
    GameMode CurrentMode = GameMode::Endless;

    // Music 1001 while the seasonal event 112 runs, else 1000.
    void PlayHomeMusic();
    // Music 1001 in the event mode, else 1000.
    void PlayBattleMusic();
    void StopMusic();
};

}  // namespace qk::main
