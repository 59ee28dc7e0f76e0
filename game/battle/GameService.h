// The battle's shared state: the chosen mode, whether a battle runs and the snakes may move, the
// counters the screens keep between battles, the survival state the survival mode keeps, and the
// music of the home screens and of the battle.
#pragma once

#include <string>

#include "framework/core/Singleton.h"
#include "game/battle/GameMode.h"
#include "runtime/engine/math/Vector2.h"

namespace qk::main {

enum class SafeType { Wait = 0, Warm = 1, Danger = 2 };

// Created on first use, lives for the run, nothing of it is saved. Main thread only; every part of
// the battle reads and writes the fields directly. The battle state (snakes, walls, clocks, results)
// joins this class with the battle world. The music plays through the registered sound component;
// without one nothing plays.
class GameService : public Singleton<GameService> {
public:
    GameMode CurrentMode = GameMode::Endless;  // the mode chosen last; kept between battles
    bool IsInGame = false;  // a battle is running: set by a mode's InitGame, cleared by its DisposeGame
    bool CanMove = false;   // the snakes may move: set and cleared by the screens
    int PlayerGameNum = 0;  // finished battles since start
    int ShowTryUseNum = 0;  // PlayerGameNum when a skin trial was last offered
    int ShowTryUseFrequency = 6;  // battles between two skin-trial offers

    // Survival state, reset by the survival mode at every battle start.
    int SurvivalStage = 0;  // 0 before the first safe area is announced
    int CurrentMapWidth = 0;   // tiles
    int CurrentMapHeight = 0;  // tiles
    engine::Vector2 CurrentMapCenterPos;  // world units
    float SurviverTimeDown = 0.0f;  // seconds to the next survival event
    SafeType SafeWaitType = SafeType::Wait;

    // The main procedure's start-up set-up: snakes held, the first results restart offers a skin trial.
    void Init() {
        CanMove = false;
        PlayerGameNum = ShowTryUseFrequency;
        ShowTryUseNum = 0;
    }

    // The Value of parameter row id; "" without the row (or before the tables are loaded).
    static std::string GetParamValue(int id);

    // Music 1001 while the seasonal event 112 runs, else 1000.
    void PlayHomeMusic();
    // Music 1001 in the event mode, else 1000.
    void PlayBattleMusic();
    void StopMusic();
};

}  // namespace qk::main
