// The main procedure's six mode objects, one per battle mode, and the one being played: a battle
// starts the chosen mode (after shutting down one still running) and the way home shuts it down.
#pragma once

#include <map>
#include <memory>

#include "game/battle/GameBase.h"

namespace qk::main {

// Owned by the main procedure; main thread only. At most one mode object runs at a time.
class GameModeSet {
public:
    // One object per mode, registered in the order endless, time-limit, survival, team, speed, event.
    GameModeSet();
    GameModeSet(const GameModeSet&) = delete;
    GameModeSet& operator=(const GameModeSet&) = delete;

    // Shuts the current mode down first when one is running, so that no mode is left subscribed with
    // its battle half torn down; then initialises the mode registered for `mode`. A mode without an
    // object is logged and nothing starts.
    void StartGame(GameMode mode);
    // Shuts the current mode down and forgets it; nothing when none runs.
    void StopGame();
    // Initialises the current mode again (the main procedure entered with one set).
    void ReinitializeCurrent();
    void Update(float elapseSeconds, float realElapseSeconds);

    GameBase* Current() const { return m_CurrentGame; }
    GameBase* Find(GameMode mode) const;

private:
    std::map<GameMode, std::unique_ptr<GameBase>> m_Games;
    GameBase* m_CurrentGame = nullptr;
};

}  // namespace qk::main
