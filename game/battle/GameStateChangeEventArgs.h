// The game-state event that drives a battle (start, back to the menu, restart, ...), fired queued on
// the framework's event component by the screens and heard by the main procedure and the mode objects.
#pragma once

#include <cstdint>

#include "framework/core/GameEventClassId.h"
#include "runtime/appfw/event/GameEventArgs.h"

namespace qk::main {

enum class GameState : std::int32_t {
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

// Reference-pooled: made only by Create, handed to EventComponent::Fire, given back by the component
// once every handler has run.
class GameStateChangeEventArgs final : public appfw::GameEventArgs {
public:
    static constexpr int EventId = GameEventClassId("GameStateChangeEventArgs");
    int Id() const override { return EventId; }

    GameState gameState = GameState::None;

    static GameStateChangeEventArgs* Create(GameState gameState);
    // The pool hands the record out again and Create overwrites the state.
    void Clear() override {}
};

}  // namespace qk::main
