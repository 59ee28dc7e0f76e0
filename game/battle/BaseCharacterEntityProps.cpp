// What a snake gains: food, coins and power-ups, and the score with the length and size it sets.
#include <algorithm>
#include <string>

#include "framework/core/QKDebug.h"
#include "game/battle/BaseCharacterEntity.h"
#include "game/battle/FakeAIData.h"
#include "game/battle/GameService.h"
#include "game/battle/PropIds.h"
#include "game/battle/SnakeRules.h"
#include "game/battle/SnakeServices.h"
#include "game/data/DataRowTypes.h"
#include "game/data/GameTables.h"
#include "game/battle/BattleTuning.h"

namespace qk::main {
namespace {

// Used in place of the tuning's mInvincibleTime (2.5 s by default) when the mode is Survival.
constexpr float SurvivalInvincibleSeconds = 2.0f;

bool BattleRuns() { return GameService::Instance().CanMove; }

}  // namespace

// A coin adds gold to the snake's roster entry and leaves the score alone; a snake without an
// entry gains nothing.
void BaseCharacterEntity::GetCoin() {
    if (!BattleRuns()) return;
    if (FakeAIData* roster = Roster()) roster->Gold += BattleTuning::Instance().CoinValue;
}

void BaseCharacterEntity::EatFood(int foodID, float scoreFactor) {
    if (!BattleRuns()) return;
    PlayExpressionByType(ExpressionSceneType::Eat);
    const SnakeServices& services = SnakeServices::Instance();
    const QKFoodInfo* row = services.GetFoodInfo ? services.GetFoodInfo(foodID) : nullptr;
    // The id is recorded and counted before the row is checked, so a food without a row still
    // shows up in both tallies although it adds no score.
    EatenFoodIds.push_back(foodID);
    CountFood(foodID);
    if (!row) {
        QKDebug::Error("BaseCharacterEntity.EatFood: no food row " + std::to_string(foodID) + "; the food gives nothing.");
        return;
    }
    AddScore(scoreFactor * static_cast<float>(row->Score()), true);
}

// The result tells whether the id has a data row, not whether points were added: while the battle
// is halted a known prop returns true and gains nothing.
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
    m_PowerUps.Cancel(PropIds::Invincible);
    const BattleTuning& tuning = BattleTuning::Instance();
    const float seconds = mGameMode == GameMode::Survival ? SurvivalInvincibleSeconds : tuning.mInvincibleTime;
    RestartPowerUp(PropIds::Invincible, seconds);
}

int BaseCharacterEntity::GetBodyLength() const { return SnakeRules::BodyLengthForScore(m_Score); }

// The score changes first because length, scale and turn speed are all derived from it. A loss
// stops at 0: a score of 30 with -50 added becomes 0. At 25000, TurnSpeedWeakTimes is 2.
void BaseCharacterEntity::AddScore(float score, bool) {
    const BattleTuning& tuning = BattleTuning::Instance();
    m_Score = std::max(0.0f, m_Score + score);
    // The body is touched only when the segment count really differs, as most small gains leave it
    // the same.
    if (const int n = GetBodyLength(); n != m_Body.Chain().Count()) m_Body.ChangeBodyLength(*this, n);
    M_Scale = SnakeRules::ScaleForScore(m_Score);
    TurnSpeedWeakTimes = static_cast<int>(m_Score / 10000.0f);
    TurnSpeed = tuning.TurnSpeedForScore(static_cast<int>(m_Score), HasBuff(PropIds::Turn));
    // The roster holds whole points, so 99.9 is stored as 99 while m_Score keeps the fraction.
    if (FakeAIData* roster = Roster()) roster->Score = static_cast<int>(m_Score);
}

}  // namespace qk::main
