// What a snake gains: food, coins and power-ups, and the one-shot timers that end the power-ups.
#include <string>
#include <utility>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "game/battle/BaseCharacterEntity.h"
#include "game/battle/BattleTimers.h"
#include "game/battle/FakeAIData.h"
#include "game/battle/GameService.h"
#include "game/battle/PropIds.h"
#include "game/battle/SnakeData.h"
#include "game/battle/SnakeServices.h"
#include "game/data/DataRowTypes.h"
#include "game/data/GameTables.h"
#include "game/battle/BattleTuning.h"
#include "runtime/engine/physics/CircleCollider2D.h"

namespace qk::main {
namespace {

constexpr float SurvivalInvincibleSeconds = 2.0f;

bool BattleRuns() { return GameService::Instance().CanMove; }

}  // namespace

void BaseCharacterEntity::GetCoin() {
    if (!BattleRuns()) return;
    if (FakeAIData* roster = Roster()) roster->Gold += BattleTuning::Instance().CoinValue;
}

void BaseCharacterEntity::EatFood(int foodID, float scoreFactor) {
    if (!BattleRuns()) return;
    PlayExpressionByType(ExpressionSceneType::Eat);
    const SnakeServices& services = SnakeServices::Instance();
    const QKFoodInfo* row = services.GetFoodInfo ? services.GetFoodInfo(foodID) : nullptr;
    EatenFoodIds.push_back(foodID);
    CountFood(foodID);
    if (!row) {
        QKDebug::Error("BaseCharacterEntity.EatFood: no food row " + std::to_string(foodID) + "; the food gives nothing.");
        return;
    }
    AddScore(scoreFactor * static_cast<float>(row->Score()), true);
}

bool BaseCharacterEntity::GainPropScore(int propID) {
    const QKPropInfo* row = GameTables::Find<QKPropInfo>(propID);
    if (!row) return false;
    if (!BattleRuns()) return true;
    PlayExpressionByType(ExpressionSceneType::Eat);
    AddScore(static_cast<float>(row->Score()), true);
    return true;
}

void BaseCharacterEntity::EatProp(int propID) {
    if (propID != PropIds::Invincible) {
        GainPropScore(propID);
        return;
    }
    // A new invincibility always lasts its full time: the running one is cancelled, not ended.
    if (const auto running = m_PropTimerDic.find(PropIds::Invincible); running != m_PropTimerDic.end()) {
        BattleTimers::Cancel(running->second);
        m_PropTimerDic.erase(running);
    }
    const BattleTuning& tuning = BattleTuning::Instance();
    const float seconds = mGameMode == GameMode::Survival ? SurvivalInvincibleSeconds : tuning.mInvincibleTime;
    RestartPowerUp(PropIds::Invincible, seconds);
}

void BaseCharacterEntity::RestartPowerUp(int propID, float seconds) {
    if (const auto running = m_PropTimerDic.find(propID); running != m_PropTimerDic.end()) {
        const timer::TimerHandle handle = running->second;
        m_PropTimerDic.erase(running);
        if (BattleTimers::Cancel(handle)) EndPropEffect(propID);
    }
    StartPropEffect(propID);
    const engine::Ref<BaseCharacterEntity> self = *this;
    const int serial = m_LifeSerial;
    m_PropTimerDic[propID] = BattleTimers::Once(seconds, [self, serial, propID] {
        BaseCharacterEntity* snake = self.Get();
        if (!snake || snake->m_LifeSerial != serial) return;
        snake->m_PropTimerDic.erase(propID);
        snake->EndPropEffect(propID);
    });
}

void BaseCharacterEntity::StartPropEffect(int propID) {
    const BattleTuning& tuning = BattleTuning::Instance();
    SnakeData* parts = m_Parts.Get();
    engine::CircleCollider2D* finder = parts ? parts->FoodFinderCollider.Get() : nullptr;
    switch (propID) {
        case PropIds::Speed: MoveSpeed += tuning.PropOfSpeedUp; break;
        case PropIds::MultiScore:
            m_MultiScore = true;
            PlayMultiScoreEffect(true);
            break;
        case PropIds::Magnet:
            if (finder) finder->SetRadius(finder->Radius() + tuning.PropOfCiTie);
            PlayMagnetEffect(true);
            break;
        case PropIds::Invincible:
            value = tuning.Transparency;
            ApplyMaterialValues();
            ShowInvincibleAnim(true);
            break;
        case PropIds::Turn: TurnSpeed += tuning.PropOfTurnSpeedUp; break;
        default: break;
    }
}

void BaseCharacterEntity::EndPropEffect(int propID) {
    const BattleTuning& tuning = BattleTuning::Instance();
    SnakeData* parts = m_Parts.Get();
    engine::CircleCollider2D* finder = parts ? parts->FoodFinderCollider.Get() : nullptr;
    switch (propID) {
        case PropIds::Speed: MoveSpeed = BaseMoveSpeed(); break;
        case PropIds::MultiScore:
            m_MultiScore = false;
            PlayMultiScoreEffect(false);
            break;
        case PropIds::Magnet:
            PlayMagnetEffect(false);
            if (finder) finder->SetRadius(tuning.PropOfCiTieMin);
            break;
        case PropIds::Invincible:
            if (!isSpeedUpMode) ApplyMaterialValues();
            ShowInvincibleAnim(false);
            break;
        case PropIds::Turn: TurnSpeed -= tuning.PropOfTurnSpeedUp; break;
        default: break;
    }
}

bool BaseCharacterEntity::HasBuff(int buffId) const {
    const auto found = m_PropTimerDic.find(buffId);
    return found != m_PropTimerDic.end() && GameEntryBase::Timer && GameEntryBase::Timer->IsRunning(found->second);
}

void BaseCharacterEntity::ClearPropTimers() { StopPropTimers(true); }

void BaseCharacterEntity::StopPropTimers(bool runEndActions) {
    // Taken out first: an end action may start nothing, but must never see a half-cleared map.
    std::map<int, timer::TimerHandle> timers = std::exchange(m_PropTimerDic, {});
    for (const auto& [propID, handle] : timers)
        if (BattleTimers::Cancel(handle) && runEndActions) EndPropEffect(propID);
}

}  // namespace qk::main
