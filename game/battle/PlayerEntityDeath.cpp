// The player's snake's kills and streaks, its boost cost, the survival win, its death and the hand-off to
// the revive offer or the survival result.
#include <memory>
#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "framework/core/QKNotification.h"
#include "game/battle/BattleTimers.h"
#include "game/battle/BattleTuning.h"
#include "game/battle/CameraFollowCtrl.h"
#include "game/battle/FakeAIData.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/GameService.h"
#include "game/battle/PlayerEntity.h"
#include "game/battle/SnakeServices.h"
#include "game/data/ConstantNotification.h"
#include "game/data/entities/SnakeEntityData.h"
#include "game/data/events/GameStateChangeEventArgs.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormId.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/appfw/event/EventComponent.h"

namespace qk::main {
namespace {

constexpr int KillStreakTipTextId = 2122;
constexpr float HandOffDelay = 1.5f;  // s from the body turning into food to the revive offer or the result

// The revive offer or the survival result for a dead player's snake. Its entity goes first: the offer's
// revive shows the player's snake again at once, under the same entity id.
void HandOff(const engine::Ref<PlayerEntity>& dead, const std::shared_ptr<FakeAIData>& roster) {
    appfw::EntityComponent* entities = GameEntryBase::Entity;
    if (const PlayerEntity* snake = dead.Get(); snake && snake->IsDead() && entities && entities->HasEntity(snake->EntityId()))
        entities->HideEntity(snake->EntityId());
    GameService& battle = GameService::Instance();
    if (battle.CurrentMode() == GameMode::Survival) {
        battle.ShowResultForm(roster);
        return;
    }
    appfw::UIComponent* ui = GameEntryBase::UI;
    if (!UIExtension::HasUIForm(ui, UIFormId::CountingForm)) UIExtension::OpenUIForm(ui, UIFormId::RebornForm, roster);
}

}  // namespace

void PlayerEntity::Dead() {
    if (m_Dead) return;
    BaseCharacterEntity::Dead();
    CameraFollowCtrl* camera = CameraFollowCtrl::Instance;
    if (camera) camera->ShakePosition();

    const SnakeServices& services = SnakeServices::Instance();
    SDKManager& sdk = SDKManager::Instance();
    sdk.ParameDict.clear();
    sdk.ParameDict["kt_abtest_mode"] = services.ABTestValue ? services.ABTestValue() : std::string("0");
    sdk.ParameDict["kt_game"] = std::to_string(services.PlayedGames ? services.PlayedGames() : 0);
    sdk.NewOnEventCount("game_player_die", sdk.ParameDict);

    GameService& battle = GameService::Instance();
    battle.IsPlayerDead = true;
    if (appfw::EventComponent* events = GameEntryBase::Event)
        events->Fire(this, GameStateChangeEventArgs::Create(GameState::PlayerDead));
    if (camera) {
        camera->SetPlayer(nullptr);
        camera->CanFollow = false;
    }
    ++battle.CurrentDeadTimes;
    battle.RemoveSnake(*this);
    // From here the battle has no player snake, though this one shows its death for a while: a revive
    // before it hides must be able to show a new one.
    if (battle.Player.Get() == this) battle.Player.Reset();
}

void PlayerEntity::OnBodyTurnedToFood() {
    QKDebug::Log("--游戏结束!");
    const engine::Ref<PlayerEntity> self(*this);
    std::shared_ptr<FakeAIData> roster = mSnakeEntityDataNew ? mSnakeEntityDataNew->mFakeAIData : nullptr;
    BattleTimers::Once(HandOffDelay, [self, roster = std::move(roster)] { HandOff(self, roster); });
}

void PlayerEntity::AddKillCount() {
    BaseCharacterEntity::AddKillCount();
    if (const SnakeServices& services = SnakeServices::Instance(); services.OnPlayerKill)
        services.OnPlayerKill(KillCount == 1);
    if (FakeAIData* roster = Roster()) roster->Kill = KillCount;
    if (++mMontinuityKill >= KillStreakLength) {
        mMontinuityKill = 0;
        QKNotification::Push(this, Constant::Notification::EventId_Battle, Constant::Notification::ShowAchievementTip,
                             KillStreakTipTextId);
    }
    mKillCountDown = true;
    mKillCountDownTime = KillStreakWindow;
}

void PlayerEntity::ResetKillsAndWin() {
    isWinSurvival = false;
    mKillCountDown = false;
    mKillCountDownTime = KillStreakWindow;
    mMontinuityKill = 0;
}

void PlayerEntity::StepKillStreak(float deltaSeconds) {
    if (!mKillCountDown) return;
    mKillCountDownTime -= deltaSeconds;
    if (mKillCountDownTime > 0.0f) return;
    mKillCountDown = false;
    mMontinuityKill = 0;
}

void PlayerEntity::PayBoostCost(float deltaSeconds) {
    if (!isSpeedUpMode) return;
    SpeedUpTime += deltaSeconds;
    // The remainder is kept, so the cost per second does not depend on the frame rate.
    while (SpeedUpTime >= 1.0f) {
        SpeedUpTime -= 1.0f;
        AddScore(-BattleTuning::Instance().BoostScoreLoss(m_Score), true);
    }
}

void PlayerEntity::CheckSurvivalWin() {
    FakeAIManager* manager = FakeAIManager::Instance;
    if (mGameMode != GameMode::Survival || !manager || !mSnakeEntityDataNew) return;
    const auto& survivors = manager->FakeAIDataList();
    const std::shared_ptr<FakeAIData>& roster = mSnakeEntityDataNew->mFakeAIData;
    if (roster) roster->Rank = static_cast<int>(survivors.size());
    if (survivors.size() != 1 || survivors.front()->ID != EntityId()) return;
    isWinSurvival = true;
    GameService::Instance().ShowResultForm(roster);
}

}  // namespace qk::main
