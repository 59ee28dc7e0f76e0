// The battle's shared state: the chosen mode, whether a battle runs and the snakes may move, the
// counters the screens keep between battles, the survival state the survival mode keeps, and the
// music of the home screens and of the battle.
#pragma once

#include <map>
#include <string>

#include "framework/core/Singleton.h"
#include "game/battle/GameMode.h"
#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/scene/Ref.h"

namespace qk::main {

class BaseCharacterEntity;
class PlayerEntity;

enum class SafeType { Wait = 0, Warm = 1, Danger = 2 };
// A start bonus bought with an ad in mode selection.
enum class StartGameBuff { None = 1, StartBig = 2, MoreTime = 3, BetterVision = 4 };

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
    StartGameBuff mStartGameBuff = StartGameBuff::None;

    // The live battle: the player's snake (empty while none is shown), the joystick's direction and
    // every live snake by entity id. Checked handles: a snake can be pooled while a screen still asks.
    engine::Ref<PlayerEntity> Player;
    bool IsPlayerDead = true;
    engine::Vector3 MoveDir;
    std::map<int, engine::Ref<BaseCharacterEntity>> mSnakesEntity;

    // Snakes add themselves when shown and remove themselves when they die or are hidden. Adding an id
    // that is already there keeps the first entry; removing an unknown snake changes nothing.
    void AddSnake(BaseCharacterEntity& snake);
    void RemoveSnake(BaseCharacterEntity& snake);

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
