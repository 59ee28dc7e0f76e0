// Pooled construction of the game-state event.
#include "game/battle/GameStateChangeEventArgs.h"

#include "runtime/appfw/reference/ReferencePool.h"

namespace qk::main {

GameStateChangeEventArgs* GameStateChangeEventArgs::Create(GameState gameState) {
    auto* e = appfw::ReferencePool::Acquire<GameStateChangeEventArgs>();
    e->gameState = gameState;
    return e;
}

}  // namespace qk::main
