// Base of the six battle-mode objects: the life cycle the main procedure drives (initialise and shut
// down a battle), the battle's start and teardown, and the per-frame relocation of skill buffs.
#pragma once

#include "game/data/GameMode.h"
#include "runtime/appfw/event/EventComponent.h"

namespace qk::main {

// Owned by the main procedure, one object per mode. Two states: idle, and running between Initialize
// and Shutdown (subscribed to the game-state event). Main thread only; the event component of the
// registry must outlive a running mode.
class GameBase {
public:
    GameBase() = default;
    GameBase(const GameBase&) = delete;
    GameBase& operator=(const GameBase&) = delete;
    virtual ~GameBase();

    virtual GameMode GetGameMode() const = 0;

    // Subscribes to the game-state event (once, however often it is called), then InitGame.
    void Initialize();
    // Unsubscribes, then DisposeGame. Nothing for an idle mode.
    void Shutdown();
    bool IsRunning() const { return m_GameStateToken != 0; }

    // The battle runs and the roster's score tick starts (once). Runs again on every ReStart.
    virtual void InitGame();
    // The battle's teardown, in this order: the battle stops, the score tick stops, the registries of
    // effects and pickups forget their entities, every entity shown or loading is hidden, the body
    // segments still lent out go back to their pool, the battle's timers are cancelled (only the battle group: the home screen's timers keep running), the time
    // scale goes back to 1, the map buffs go.
    void DisposeGame();

    // Once per frame from the main procedure. While the battle runs and the snakes may move, moves a
    // far skill buff with probability 2 x elapseSeconds (about two a second).
    virtual void Update(float elapseSeconds, float realElapseSeconds);

protected:
    // The game-state handler: ReStart runs InitGame again; other states and classes are ignored.
    virtual void OnBattleEventArgs(appfw::EventSender sender, const appfw::GameEventArgs& args);

private:
    void CleanData();
    // The entities the framework does not manage: the snakes' body segments.
    void HideCustomEntity();

    appfw::EventComponent* m_Events = nullptr;  // where the handler is subscribed
    appfw::EventToken m_GameStateToken = 0;
};

}  // namespace qk::main
