// A snake's death: the sequence (effect, blink, the coin at the head, the body turned into food), the
// reactions beside the head, and the kill count.
#include <algorithm>
#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "framework/core/QKNotification.h"
#include "framework/core/ShareWait.h"
#include "game/battle/BaseCharacterEntity.h"
#include "game/battle/EffectService.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/GameService.h"
#include "game/battle/PropIds.h"
#include "game/battle/PropsMgr.h"
#include "game/battle/SnakeData.h"
#include "game/battle/SnakeRules.h"
#include "game/data/ConstantNotification.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/engine/time/Time.h"

namespace qk::main {
namespace {

constexpr float PlayerBlinkDelay = 0.25f;     // s the player's snake waits before it blinks
constexpr float BlinkStep = 0.1f;             // s between two blink changes
constexpr int BlinkChanges = 5;               // hidden, shown, hidden, shown, hidden
constexpr float KillReactionSeconds = 2.0f;
constexpr float BeKilledReactionSeconds = 2.5f;  // the dead snake's entity hides at its end
constexpr float DroppedCoinMaxScale = 2.0f;

}  // namespace

void BaseCharacterEntity::Dead() {
    if (m_Dead) return;
    PlayExpressionByType(ExpressionSceneType::Dead);
    const engine::GameObject* head = GetSnakeHead();
    EffectService::Instance().ShowSnakeDie(head ? head->transform().Position() : transform().Position(),
                                           M_Scale / SnakeRules::BaseScale);
    StartSequence(BeKilledReaction());
    ShowSpawnEffect(false);
    m_Dead = true;
    ClearPropTimers();
    ShowArrow(false);
    StartSequence(Blink());
    GameService::Instance().RemoveSnake(*this);
}

engine::Sequence BaseCharacterEntity::Blink() {
    if (IsPlayerSnake()) co_await ShareWait::ForSeconds(PlayerBlinkDelay);
    value = 0.0f;
    for (int change = 0; change < BlinkChanges; ++change) {
        hideValue = change % 2 == 0 ? 0.0f : 1.0f;
        ApplyMaterialValues();
        if (change + 1 < BlinkChanges)
            co_await ShareWait::ForSeconds(BlinkStep);
        else
            co_await ShareWait::EndOfFrame();
    }
    DropCoinAtHead();
    ShowStaticFace(false);
    HideMyBody();
}

void BaseCharacterEntity::ShowStaticFace(bool show) {
    engine::GameObject* face = m_Named.HeadExpression.Get();
    if (!face) return;
    for (const char* part : {"Eyes", "Mouth"})
        if (engine::Transform* found = face->transform().Find(part)) found->gameObject().SetActive(show);
}

void BaseCharacterEntity::DropCoinAtHead() {
    const engine::GameObject* head = GetSnakeHead();
    if (!head) QKDebug::Error(">>>>蛇头数据为空");
    const float scale = std::min(M_Scale / SnakeRules::BaseScale, DroppedCoinMaxScale);
    const int coin = head ? PropsMgr::Instance().AddProps(PropIds::Coin, FoodBirthType::FromPlayer, BuffType::Skill,
                                                          head->transform().Position(), nullptr, scale, 1, false)
                          : 0;
    if (coin != 0) return;
    QKDebug::Error(std::string(">>>>头部变成金币出现问题，生成位置是否为空：") + (head ? "False" : "True") +
                   "，报错信息：" + (head ? "the pickup show was refused" : "the snake has no head"));
}

void BaseCharacterEntity::HideMyBody() {
    if (!m_Parts) {
        QKDebug::Error(">>>>m_SnakeData或者m_SnakeData.SnakeBodyList数据为空");
        return;
    }
    if (!m_Dead || m_BodyHidden) return;
    m_BodyHidden = true;
    ClearAllBody(true);
    expressionId = 0;
    // A body without samples (it had no segments yet) drops nothing: the trail divides by their count.
    if (!mBodyPos.empty() && FakeAIManager::Instance)
        FakeAIManager::Instance->SnakeTurnToFood(M_Scale, m_Score, foodCount, mBodyPos);
    EatenFoodIds.clear();
    OnBodyTurnedToFood();
}

void BaseCharacterEntity::AddKillCount() {
    ++KillCount;
    PlayExpressionByType(ExpressionSceneType::Kill);
    // A kill while the reaction shows only pops it again; its timer keeps running.
    if (m_KillReaction.IsRunning()) {
        PopReaction(m_Named.ReactionLeft);
    } else {
        m_KillReaction = StartSequence(KillReaction());
    }
    if (IsPlayerSnake())
        QKNotification::Push(this, Constant::Notification::EventId_Battle, Constant::Notification::RefreshBattleDataKill,
                             KillCount);
}

void BaseCharacterEntity::PlaceReaction(const engine::Ref<engine::GameObject>& reaction, float offsetX) {
    engine::GameObject* shown = reaction.Get();
    const engine::GameObject* head = GetSnakeHead();
    if (!shown || !head) return;
    const float reach = 2.0f * M_Scale;
    shown->transform().SetPosition(head->transform().Position() + engine::Vector3(offsetX * reach, reach, 0.0f));
}

engine::Sequence BaseCharacterEntity::KillReaction() {
    ChangeReaction(ReactionType::Happy);
    ResetReactionLeft();
    while (KillReactionTime < KillReactionSeconds) {
        PlaceReaction(m_Named.ReactionLeft, -1.0f);
        co_await ShareWait::EndOfFrame();
        KillReactionTime += engine::Time::DeltaTime();
    }
    ShowEffect(m_Named.ReactionLeft, false);
    KillReactionTime = 0.0f;
}

engine::Sequence BaseCharacterEntity::BeKilledReaction() {
    ChangeReaction(ReactionType::Angry);
    ResetReaction();
    while (BeKillReactionTime < BeKilledReactionSeconds) {
        PlaceReaction(m_Named.Reaction, 1.0f);
        co_await ShareWait::EndOfFrame();
        BeKillReactionTime += engine::Time::DeltaTime();
    }
    ShowEffect(m_Named.Reaction, false);
    BeKillReactionTime = 0.0f;
    // Last: the hide stops this sequence.
    appfw::EntityComponent* entities = GameEntryBase::Entity;
    if (entities && entities->HasEntity(EntityId())) entities->HideEntity(EntityId());
}

}  // namespace qk::main
