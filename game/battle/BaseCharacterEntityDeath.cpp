// A snake's death and kills: the steps of the death sequence in order, and the kill count with its
// reaction; the blink and the body into food are SnakeDeath's, the reactions SnakeReactions'.
#include "framework/core/QKNotification.h"
#include "game/battle/BaseCharacterEntity.h"
#include "game/battle/EffectService.h"
#include "game/battle/GameService.h"
#include "game/battle/SnakeRules.h"
#include "game/data/ConstantNotification.h"

namespace qk::main {

void BaseCharacterEntity::Dead() {
    if (m_Dead) return;
    PlayExpressionByType(ExpressionSceneType::Dead);
    const engine::GameObject* head = GetSnakeHead();
    EffectService::Instance().ShowSnakeDie(head ? head->transform().Position() : transform().Position(),
                                           M_Scale / SnakeRules::BaseScale);
    StartSequence(m_Reactions.BeKilledReaction(*this));
    ShowSpawnEffect(false);
    m_Dead = true;
    ClearPropTimers();
    ShowArrow(false);
    StartSequence(m_Death.Blink(*this));
    GameService::Instance().RemoveSnake(*this);
}

void BaseCharacterEntity::AddKillCount() {
    ++KillCount;
    PlayExpressionByType(ExpressionSceneType::Kill);
    m_Reactions.ShowKill(*this);
    if (IsPlayerSnake())
        QKNotification::Push(this, Constant::Notification::EventId_Battle, Constant::Notification::RefreshBattleDataKill,
                             KillCount);
}

}  // namespace qk::main
