// The main procedure, where the game stays after start-up: it initialises the game's services in
// their fixed order, works out the battle's tile window, and routes the game-state event (a battle
// starts its mode, the way home shuts it down); every frame it forwards to the mode being played.
#pragma once

#include "game/startup/GameModeSet.h"
#include "game/startup/ProcedureBase.h"
#include "runtime/appfw/event/EventComponent.h"

namespace qk::main {

// Main thread only. The mode set is built at initialisation and lives as long as the procedure.
class ProcedureMain final : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return false; }

    const GameModeSet& Modes() const { return m_Games; }

protected:
    void OnEnter() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(bool isShutdown) override;

private:
    void InitData();
    void OnGameStateChange(appfw::EventSender sender, const appfw::GameEventArgs& e);
    void BackToMain();

    GameModeSet m_Games;
    bool m_GotoMenu = false;
    appfw::EventComponent* m_Events = nullptr;
    appfw::EventToken m_GameStateToken = 0;
};

}  // namespace qk::main
