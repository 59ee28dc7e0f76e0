// Marks the loaded player record as past the guided first battle once the main procedure runs, and keeps
// the start-up from entering the home screen.
#include "app/snake/ReturningPlayer.h"

#include "framework/core/GameEntryBase.h"
#include "game/progression/PlayerService.h"
#include "game/startup/LoadingLayer.h"
#include "game/startup/ProcedureMain.h"
#include "runtime/appfw/procedure/ProcedureManager.h"

namespace snake {

bool MarkReturningPlayerInMain() {
    const appfw::ProcedureManager* procedures = qk::GameEntryBase::Procedure;
    if (!procedures || !dynamic_cast<const qk::main::ProcedureMain*>(procedures->CurrentProcedure())) return false;
    qk::main::PlayerService::Instance().userData.isNoviceGuide = true;
    return true;
}

void KeepHomeScreenClosed(engine::GameObject& startupScene) { qk::main::LoadingLayer::KeepHomeScreenClosed(startupScene); }

}  // namespace snake
