// The game-state event that drives a battle: the screens start, restart and end battles with it and the
// main procedure acts on it. Always fired queued, so handlers run after the firing code has finished.
#pragma once

#include "game/data/events/GameEvent.h"
#include "game/data/events/GameEventIds.h"

namespace qk::main {

// None, PlayerReborn, CanMove and GuideFinish are never fired; PlayerDead has no listener.
enum class GameState : int {
    None = 0,
    StartGame = 1,
    BackToMain = 2,
    PlayerDead = 3,
    PlayerReborn = 4,
    ReStart = 5,
    ReSetTime = 6,
    CanMove = 7,
    GuideFinish = 8,
    LoadFinish = 9,
    RestartGameTime = 10,
};

class GameStateChangeEventArgs final : public GameEvent<GameStateChangeEventArgs, GameEventId::GameStateChange> {
public:
    GameState gameState = GameState::None;

    static GameStateChangeEventArgs* Create(GameState gameState) {
        GameStateChangeEventArgs* e = Acquire();
        e->gameState = gameState;
        return e;
    }
    void Clear() override { gameState = GameState::None; }
};

}  // namespace qk::main
