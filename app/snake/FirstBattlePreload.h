// A plain start's guided first battle, read ahead: once the data tables are loaded, the forms that
// battle opens on its timeline (loading screen, HUD, joystick, tutorial) are read, so that a headless
// run shows the tutorial as a window does.
#pragma once

#include "runtime/appfw/event/EventComponent.h"
#include "runtime/engine/scene/Component.h"

namespace snake {

// Lives on an object of the start-up scene; main thread only. Reads the forms when the main procedure
// reports that loading finished, whether or not the first battle follows (a returning player's first
// battle opens the same forms).
class FirstBattlePreload : public engine::Behaviour<FirstBattlePreload> {
protected:
    void Start() override;
    void OnDestroy() override;

private:
    void StopListening();

    appfw::EventToken m_LoadFinishToken = 0;
};

}  // namespace snake
