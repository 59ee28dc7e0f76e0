// Survival's battle start and restart.
#include "game/battle/SurvivalGame.h"

#include "framework/core/QKNotification.h"
#include "game/battle/GameService.h"
#include "game/sdk/SDKManager.h"
#include "game/data/events/GameStateChangeEventArgs.h"
#include "runtime/appfw/event/EventArgsCast.h"
#include "runtime/engine/math/Random.h"

namespace qk::main {

void SurvivalGame::InitGame() {
    SurvivalTime = 0.0f;
    AiReduceCountDown = static_cast<float>(engine::Random::Range(2, 4));
    isShowSafeArea = false;
    isBeginReduce = false;
    const SDKManager& tuning = SDKManager::Instance();
    GameService& game = GameService::Instance();
    game.CurrentMapWidth = tuning.MapHorizontalCount;
    game.CurrentMapHeight = tuning.MapVerticalCount;
    game.CurrentMapCenterPos = {tuning.MapXScale * static_cast<float>(tuning.MapHorizontalCount) * 0.5f,
                                tuning.MapYScale * static_cast<float>(tuning.MapVerticalCount) * 0.5f};
    game.SurvivalStage = 0;
    GameBase::InitGame();
}

void SurvivalGame::OnBattleEventArgs(appfw::EventSender sender, const appfw::GameEventArgs& args) {
    const auto* e = appfw::EventArgsAs<GameStateChangeEventArgs>(args, "SurvivalGame");
    if (!e || e->gameState != GameState::ReStart) return;
    InitGame();
    QKNotification::PushNow(this, MiniMapNotificationId, "MiniMapRefreshData");
}

}  // namespace qk::main
