// Survival's battle start and restart, and the stage cycle of the shrinking safe area.
#include "game/battle/SurvivalGame.h"

#include <algorithm>

#include "framework/core/QKNotification.h"
#include "framework/core/GameEntryBase.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/GameService.h"
#include "game/data/GameTables.h"
#include "game/data/events/BattleMapEventArgs.h"
#include "game/data/tables/QKSurvivalGameInfo.h"
#include "runtime/appfw/event/EventComponent.h"
#include "game/battle/BattleTuning.h"
#include "game/data/events/GameStateChangeEventArgs.h"
#include "runtime/appfw/event/EventArgsCast.h"
#include "runtime/engine/math/Random.h"

namespace qk::main {

// Runs the survival mode on one clock, SurvivalTime, which Update advances while the snakes may
// move. Passing the tuned times announces a smaller safe area, then starts its shrink, then begins
// the next cycle; the two flags isShowSafeArea and isBeginReduce record how far the cycle has
// come. The same Update fills the countdown for display and thins the roster toward the stage's
// target. InitGame puts all of this back to stage 0, at battle start and again on a ReStart event.
void SurvivalGame::InitGame() {
    SurvivalTime = 0.0f;
    AiReduceCountDown = static_cast<float>(engine::Random::Range(2, 4));
    isShowSafeArea = false;
    isBeginReduce = false;
    const BattleTuning& tuning = BattleTuning::Instance();
    GameService& game = GameService::Instance();
    game.CurrentMapWidth = tuning.MapHorizontalCount;
    game.CurrentMapHeight = tuning.MapVerticalCount;
    game.CurrentMapCenterPos = {tuning.MapXScale * static_cast<float>(tuning.MapHorizontalCount) * 0.5f,
                                tuning.MapYScale * static_cast<float>(tuning.MapVerticalCount) * 0.5f};
    game.SurvivalStage = 0;
    survivalGameInfo = 0;
    isLastStagePassed = false;
    GameBase::InitGame();
}

void SurvivalGame::Update(float elapseSeconds, float realElapseSeconds) {
    GameBase::Update(elapseSeconds, realElapseSeconds);
    GameService& game = GameService::Instance();
    // While the snakes stand still the cycle clock, the displayed countdown and the culling all
    // pause together.
    if (!game.CanMove) return;
    const BattleTuning& tuning = BattleTuning::Instance();
    appfw::EventComponent* events = GameEntryBase::Event;
    SurvivalTime += elapseSeconds;
    // One step at most is taken per frame. With tuned times of 10, 20 and 5 s, the area is
    // announced at 10, shrinks from 20 and the cycle starts over at 25.
    if (SurvivalTime >= tuning.SafeAreaShowCountDown && !isShowSafeArea && !isLastStagePassed) {
        // The row id is the stage number, so stage 0 looks up row 1. Without a row the stage stays
        // as it is and isLastStagePassed blocks further announcements.
        const QKSurvivalGameInfo* row = GameTables::Find<QKSurvivalGameInfo>(game.SurvivalStage + 1);
        survivalGameInfo = row ? row->Id() : 0;
        isLastStagePassed = row == nullptr;
        if (row) {
            ++game.SurvivalStage;
            ShowSafeArea(row->Width(), row->Height());
        }
    } else if (SurvivalTime >= tuning.SafeAreaReduceCountDown && !isBeginReduce && isShowSafeArea) {
        isBeginReduce = true;
        if (events) {
            events->Fire(this, SafeAreaReduceEventArgs::Create(engine::Vector3(targetMapCenterPos.x, targetMapCenterPos.y, 0.0f)));
            events->Fire(this, MiniMapEventArgs::Create(MiniMapEventType::ReduceSafe));
        }
    } else if (SurvivalTime >= tuning.SafeAreaReduceCountDown + tuning.SafeAreaReduceTime) {
        SurvivalTime = 0.0f;
        isShowSafeArea = false;
        isBeginReduce = false;
    }
    UpdateCountdown();
    UpdateCulling(elapseSeconds);
}

void SurvivalGame::UpdateCulling(float dt) {
    FakeAIManager* roster = FakeAIManager::Instance;
    const int stage = GameService::Instance().SurvivalStage;
    const QKSurvivalGameInfo* row = survivalGameInfo ? GameTables::Find<QKSurvivalGameInfo>(survivalGameInfo) : nullptr;
    // A row is needed from stage 1 on; with none the countdown stays run out and culling rests.
    // Stage 0 works without a row.
    if (AiReduceCountDown <= 0.0f && (stage == 0 || row)) {
        // The clamp comes before the cast: a negative target turned into size_t would become a
        // huge limit and stop the culling.
        const std::size_t limit = stage == 0 ? OpeningRosterLimit : static_cast<std::size_t>(std::max(row->TargetAiNum(), 0));
        if (roster && roster->FakeAIDataList().size() > limit) roster->ReduceAICount();
        // A new wait is drawn even when the roster was already within the limit, so the next check
        // comes after a pause, not in the next frame.
        AiReduceCountDown = stage == 0 ? engine::Random::Range(1.5f, 3.0f)
                                       : engine::Random::Range(row->MinAiReduce(), row->MaxAiReduce());
    }
    if (AiReduceCountDown > 0.0f) AiReduceCountDown -= dt;
}

void SurvivalGame::ShowSafeArea(float width, float height) {
    const BattleTuning& tuning = BattleTuning::Instance();
    GameService& game = GameService::Instance();
    isShowSafeArea = true;
    const engine::Vector2 old = game.CurrentMapCenterPos;
    // The offset is bounded by the difference in size, which keeps the new area inside the old.
    // From 100 cells to 60 at MapXScale 2, the centre moves at most 0.5 x 40 x 2 = 40 units; 40
    // plus the new half width of 60 is the old half width of 100.
    const float u = engine::Random::Value();
    const float v = engine::Random::Value();
    targetMapCenterPos = {old.x + (u - 0.5f) * (static_cast<float>(game.CurrentMapWidth) - width) * tuning.MapXScale,
                          old.y + (v - 0.5f) * (static_cast<float>(game.CurrentMapHeight) - height) * tuning.MapYScale};
    // Stored after the draw, which needs the old size and centre; the next stage is then drawn
    // inside this one.
    game.CurrentMapCenterPos = targetMapCenterPos;
    game.CurrentMapWidth = static_cast<int>(width);
    game.CurrentMapHeight = static_cast<int>(height);
    if (appfw::EventComponent* events = GameEntryBase::Event) {
        events->Fire(this, SafeAreaShowEventArgs::Create(engine::Vector3(targetMapCenterPos.x, targetMapCenterPos.y, 0.0f)));
        events->Fire(this, MiniMapEventArgs::Create(MiniMapEventType::ShowSafe));
    }
}

void SurvivalGame::UpdateCountdown() {
    const BattleTuning& tuning = BattleTuning::Instance();
    GameService& game = GameService::Instance();
    if (isLastStagePassed) {
        game.SurviverTimeDown = 0.0f;
        game.SafeWaitType = SafeType::Wait;
    } else if (isBeginReduce) {
        // isBeginReduce is tested before isShowSafeArea because both are true during the shrink.
        // With times of 20 and 5 s, a clock at 22 shows 3 s left.
        game.SurviverTimeDown = tuning.SafeAreaReduceCountDown + tuning.SafeAreaReduceTime - SurvivalTime;
        game.SafeWaitType = SafeType::Danger;
    } else if (isShowSafeArea) {
        game.SurviverTimeDown = tuning.SafeAreaReduceCountDown - SurvivalTime;
        game.SafeWaitType = SafeType::Warm;
    } else {
        game.SurviverTimeDown = tuning.SafeAreaShowCountDown - SurvivalTime;
        game.SafeWaitType = SafeType::Wait;
    }
}

void SurvivalGame::OnBattleEventArgs(appfw::EventSender sender, const appfw::GameEventArgs& args) {
    const auto* e = appfw::EventArgsAs<GameStateChangeEventArgs>(args, "SurvivalGame");
    if (!e || e->gameState != GameState::ReStart) return;
    InitGame();
    // Sent after InitGame, so listeners redraw from the full map size and centre.
    QKNotification::PushNow(this, MiniMapNotificationId, "MiniMapRefreshData");
}

}  // namespace qk::main
