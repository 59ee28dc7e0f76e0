// The mode registry and the start and stop of the current mode.
#include "game/startup/GameModeSet.h"

#include <string>

#include "framework/core/QKDebug.h"
#include "game/battle/GameModes.h"
#include "game/battle/SurvivalGame.h"

namespace qk::main {

// Owns one object per battle mode and passes start, stop and update calls to the current one. The
// objects are created once and reused, so a mode is initialised and shut down many times over its
// life. The current pointer only borrows from the map.
GameModeSet::GameModeSet() {
    m_Games.emplace(GameMode::Endless, std::make_unique<EndlessGame>());
    m_Games.emplace(GameMode::TimeLimit, std::make_unique<TimeLimitGame>());
    m_Games.emplace(GameMode::Survival, std::make_unique<SurvivalGame>());
    m_Games.emplace(GameMode::TeamMode, std::make_unique<TeamModeGame>());
    m_Games.emplace(GameMode::SpeedMode, std::make_unique<SpeedModeGame>());
    m_Games.emplace(GameMode::ActivityMode, std::make_unique<ActivityGame>());
}

GameBase* GameModeSet::Find(GameMode mode) const {
    auto it = m_Games.find(mode);
    return it == m_Games.end() ? nullptr : it->second.get();
}

void GameModeSet::StartGame(GameMode mode) {
    StopGame();
    // Set before Initialize, so Current() already answers with the new mode while it initialises.
    // An unregistered mode leaves it null.
    m_CurrentGame = Find(mode);
    if (!m_CurrentGame) {
        QKDebug::Error("StartGame: no game mode object for mode " + std::to_string(static_cast<int>(mode)) + ".");
        return;
    }
    m_CurrentGame->Initialize();
}

void GameModeSet::StopGame() {
    GameBase* current = m_CurrentGame;
    // Cleared before Shutdown, so a StopGame call made from within it finds nothing to stop.
    m_CurrentGame = nullptr;
    if (current) current->Shutdown();
}

void GameModeSet::ReinitializeCurrent() {
    if (m_CurrentGame) m_CurrentGame->Initialize();
}

void GameModeSet::Update(float elapseSeconds, float realElapseSeconds) {
    if (m_CurrentGame) m_CurrentGame->Update(elapseSeconds, realElapseSeconds);
}

}  // namespace qk::main
