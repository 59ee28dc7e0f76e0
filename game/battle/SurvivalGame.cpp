// Survival's battle start and restart.
#include "game/battle/SurvivalGame.h"

#include "framework/core/QKNotification.h"
#include "game/battle/GameService.h"
#include "game/data/events/GameStateChangeEventArgs.h"
#include "runtime/engine/math/Random.h"

namespace qk::main {

void SurvivalGame::InitGame() {
    SurvivalTime = 0.0f;
    AiReduceCountDown = static_cast<float>(engine::Random::Range(2, 4));
    isShowSafeArea = false;
    isBeginReduce = false;
    GameService::Instance().SurvivalStage = 0;
    GameBase::InitGame();
}

void SurvivalGame::OnBattleEventArgs(appfw::EventSender sender, const appfw::GameEventArgs& args) {
    const auto* e = dynamic_cast<const GameStateChangeEventArgs*>(&args);
    if (!e || e->gameState != GameState::ReStart) return;
    InitGame();
    QKNotification::PushNow(this, MiniMapNotificationId, "MiniMapRefreshData");
}

}  // namespace qk::main
