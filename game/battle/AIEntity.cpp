// The computer snake's show, per-frame turn-then-move, score and power-ups.
#include "game/battle/AIEntity.h"

#include "game/battle/FakeAIData.h"
#include "game/battle/GameService.h"
#include "game/battle/PropIds.h"
#include "game/data/DataRowTypes.h"
#include "game/data/GameTables.h"
#include "game/sdk/SDKManager.h"

namespace qk::main {
namespace {

bool IsTimedAIProp(int propID) { return propID == PropIds::Speed || propID == PropIds::MultiScore || propID == PropIds::Magnet || propID == PropIds::Turn; }

}  // namespace

void AIEntity::OnShow(EntityUserData userData) {
    BaseCharacterEntity::OnShow(userData);
    TargetLength = SDKManager::Instance().PlayerSnakeInitLength;
    if (engine::GameObject* head = GetSnakeHead()) {
        const engine::Vector3 up = head->transform().Up();
        moveDirection = {up.x, up.y};
    }
    // In the team mode this is multiplied too: team entries come back with a score of 0.
    if (const FakeAIData* roster = Roster()) AddScore(static_cast<float>(roster->Score), false);
}

void AIEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    BaseCharacterEntity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_Dead || !GameService::Instance().CanMove) return;
    if (moveDirection.x != 0.0f || moveDirection.y != 0.0f) RotateToDirection(moveDirection, false);
    MoveHead(elapseSeconds);
    CtrlBodyAndTailUpdate(elapseSeconds);
}

void AIEntity::AddScore(float score, bool showHint) {
    const float factor = mGameMode == GameMode::TeamMode ? TeamScoreFactor : 1.0f;
    BaseCharacterEntity::AddScore(score * factor, showHint);
}

void AIEntity::EatProp(int propID) {
    if (propID != PropIds::Invincible && !GameService::Instance().CanMove) return;
    BaseCharacterEntity::EatProp(propID);
    if (propID == PropIds::Invincible || !IsTimedAIProp(propID)) return;
    if (const QKPropInfo* row = GameTables::Find<QKPropInfo>(propID)) RestartPowerUp(propID, row->Duration());
}

}  // namespace qk::main
