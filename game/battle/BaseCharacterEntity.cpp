// The snake's life cycle (init, show, per-frame base part, hide), its named parts, the turn and move
// rules, the boost glow and the battle notification.
#include "game/battle/BaseCharacterEntity.h"

#include <any>
#include <utility>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "framework/core/QKNotification.h"
#include "game/battle/EntityShows.h"
#include "game/battle/ExpressionItem.h"
#include "game/battle/FakeAIData.h"
#include "game/battle/FoodFindColliderTrigger.h"
#include "game/battle/GameService.h"
#include "game/battle/PropIds.h"
#include "game/battle/SnakeBodyEntity.h"
#include "game/battle/SnakeData.h"
#include "game/battle/SnakeHeadColliderTrigger.h"
#include "game/battle/SnakeRules.h"
#include "game/battle/SnakeSpawnData.h"
#include "game/battle/SnakeTail.h"
#include "game/data/ConstantNotification.h"
#include "game/data/entities/SnakeEntityData.h"
#include "game/battle/BattleTuning.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/engine/physics/CircleCollider2D.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "runtime/engine/time/Time.h"
#include "runtime/tween/TransformTweens.h"

namespace qk::main {
namespace {

engine::Ref<engine::GameObject> FindPart(engine::Transform& root, const char* path) {
    engine::Transform* found = root.Find(path);
    if (!found) QKDebug::Error(std::string("BaseCharacterEntity: the snake asset has no '") + path + "'.");
    return found ? &found->gameObject() : nullptr;
}

}  // namespace

void BaseCharacterEntity::OnInit(EntityUserData userData) {
    Entity::OnInit(userData);
    m_Parts = GetComponent<SnakeData>();
    if (!m_Parts) QKDebug::Error("BaseCharacterEntity: the snake asset has no SnakeData; it is shown without parts.");
    BindNamedParts();
    mBodyPos.reserve(static_cast<std::size_t>(SnakeRules::MaxBodySegments));  // a death samples without allocating
    if (SnakeData* parts = m_Parts.Get(); parts && parts->FoodFinderCollider) {
        engine::GameObject& finder = parts->FoodFinderCollider->gameObject();
        if (!finder.GetComponent<FoodFindColliderTrigger>()) finder.AddComponent<FoodFindColliderTrigger>();
    }
    if (SnakeData* parts = m_Parts.Get(); parts && parts->HeadCollider) {
        engine::GameObject& head = parts->HeadCollider->gameObject();
        if (!head.GetComponent<SnakeHeadColliderTrigger>()) head.AddComponent<SnakeHeadColliderTrigger>();
    }
}

void BaseCharacterEntity::BindNamedParts() {
    using Part = engine::Ref<engine::GameObject> NamedParts::*;
    static constexpr std::pair<const char*, Part> kParts[] = {
        {"SnakeHead/Effect", &NamedParts::Effect},
        {"SnakeHead/Effect/eff_invincible", &NamedParts::EffInvincible},
        {"SnakeHead/Effect/eff_x5", &NamedParts::EffX5},
        {"SnakeHead/Effect/eff_magnet", &NamedParts::EffMagnet},
        {"SnakeHead/Effect/Die", &NamedParts::EffDie},
        {"SnakeHead/Effect/Speed", &NamedParts::EffSpeed},
        {"SnakeHead/Effect/TurnTo", &NamedParts::EffTurnTo},
        {"SnakeHead/Expression", &NamedParts::HeadExpression},
        {"SnakeTail/Expression", &NamedParts::TailExpression},
        {"Arrow", &NamedParts::Arrow},
        {"Reaction", &NamedParts::Reaction},
        {"ReactionLeft", &NamedParts::ReactionLeft},
        {"SnakeHead/Shadow", &NamedParts::Shadow}};
    for (const auto& [path, part] : kParts) m_Named.*part = FindPart(transform(), path);
}

void BaseCharacterEntity::OnShow(EntityUserData userData) {
    Entity::OnShow(userData);
    ++m_LifeSerial;
    QKNotification::AddNotification<BaseCharacterEntity>(Constant::Notification::EventId_Battle, *this,
                                                         &BaseCharacterEntity::OnBattleNotification);
    const BattleTuning& tuning = BattleTuning::Instance();
    mGameMode = GameService::Instance().CurrentMode();
    mSnakeEntityDataNew = dynamic_cast<SnakeEntityDataNew*>(GetEntityData());

    StopPropTimers(false);
    value = 0.0f;
    hideValue = 1.0f;
    mBodyBlock.Clear();
    mHeadBlock.Clear();
    mTailBlock.Clear();
    OrderValue = 32767;
    m_Score = 0.0f;
    EatenFoodIds.clear();
    m_Body.Clear();

    isSpeedUpMode = false;
    m_MultiScore = false;
    m_Invincible = false;
    m_Dead = false;
    SpeedUpTime = 0.0f;
    TurnSpeedWeakTimes = 1;
    TurnSpeed = tuning.SnakeTrunSpeed;
    bodyColorIndex = 0;
    hasHeadExpression = hasTailExpression = false;
    CreatedLength = 0;
    TargetLength = 0;
    CreatTime = 0.0f;
    KillCount = 0;
    M_Scale = SnakeRules::BaseScale;
    currentStep = nextStep = 0.0f;
    m_EachStep = 1.0f;
    m_BodyHidden = false;
    KillReactionTime = BeKillReactionTime = 0.0f;
    currentExpression = ExpressionSceneType::Idle;
    RuntimeExpressionIdleAnimTimer = 0.0f;
    // A snake shown again from the pool was hidden by its death's blink.
    ApplyMaterialValues();
    ShowStaticFace(true);

    ShowEffect(m_Named.Arrow, false);
    if (engine::GameObject* head = GetSnakeHead()) {
        head->transform().SetLocalPosition(engine::Vector3::Zero());
        RunTimeRotation = head->transform().LocalRotation();
        ShowEffect(m_Named.Shadow, false);
        if (SnakeTail* tail = GetSnakeTail()) {
            tail->transform().SetPosition(head->transform().Position());
            tail->previousBody.Reset();
            tail->currentStep = tail->nextStep = 0.0f;
        }
    }
    if (SnakeData* parts = m_Parts.Get(); parts && parts->HeadCollider)
        if (auto* head = parts->HeadCollider->GetComponent<SnakeHeadColliderTrigger>()) head->SetOwner(*this);
    if (SnakeData* parts = m_Parts.Get(); parts && parts->FoodFinderCollider) {
        parts->FoodFinderCollider->SetRadius(tuning.PropOfCiTieMin);
        if (auto* finder = parts->FoodFinderCollider->GetComponent<FoodFindColliderTrigger>()) finder->SetOwner(*this);
    }
    updateIndex = 0;
    MoveSpeed = BaseMoveSpeed();
    PlayTurnToEffect(false);
    if (IsBattleSnake()) GameService::Instance().AddSnake(*this);
}

void BaseCharacterEntity::OnHide(bool isShutdown, EntityUserData userData) {
    QKNotification::RemoveNotification<BaseCharacterEntity>(Constant::Notification::EventId_Battle, *this,
                                                            &BaseCharacterEntity::OnBattleNotification);
    // A hidden snake is no live snake of the battle, whatever hid it.
    GameService::Instance().RemoveSnake(*this);
    StopPropTimers(false);
    ++m_LifeSerial;
    if (!isShutdown) ClearAllBody(false);
    mBodyPos.clear();
    expressionId = 0;
    ++m_FaceRequest;
    ++m_TailRequest;
    UnspawnLastHeadExpression();
    UnspawnLastTailExpression();
    ShowEffect(m_Named.EffInvincible, false);
    ShowEffect(m_Named.EffX5, false);
    ShowEffect(m_Named.EffMagnet, false);
    m_Invincible = false;
    // A snake shown again from the pool starts without reactions, whichever was showing.
    for (const engine::Ref<engine::GameObject>* reaction : {&m_Named.Reaction, &m_Named.ReactionLeft}) {
        if (engine::GameObject* shown = reaction->Get()) tween::KillTweens(shown->transform());
        ShowEffect(*reaction, false);
    }
    mReactionAtlas.clear();
    mSnakeEntityDataNew = nullptr;
    Entity::OnHide(isShutdown, userData);
}

void BaseCharacterEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_Dead) return;
    const BattleTuning& tuning = BattleTuning::Instance();
    RuntimeExpressionIdleAnimTimer += elapseSeconds;
    if (RuntimeExpressionIdleAnimTimer > tuning.ExpressionIdleTimeInterval && !isModel) {
        RuntimeExpressionIdleAnimTimer = 0.0f;
        PlayExpressionByType(ExpressionSceneType::Idle);
    }
    const float now = engine::Time::GetTime();
    if (now > CreatTime || isModel || CreatedLength < tuning.PlayerSnakeInitLength) {
        CreatTime = now + tuning.SnakeCreateBodySectionTime;
        if (CreatedLength < TargetLength) CreateBody();
    }
}

void BaseCharacterEntity::OnBattleNotification(appfw::EventSender, const QKEventArgs& e) {
    if (e.EventType != Constant::Notification::EatInvincibleProp) return;
    const int* propId = std::any_cast<int>(&e.UserData);
    EatProp(propId ? *propId : PropIds::Invincible);
    GameService& battle = GameService::Instance();
    if (IsPlayerSnake() && battle.mStartGameBuff == StartGameBuff::BetterVision) {
        EatProp(PropIds::Vision);
        battle.mStartGameBuff = StartGameBuff::None;
    }
    ShowSpawnEffect(true);
}

void BaseCharacterEntity::ShowSpawnEffect(bool show) {
    appfw::EntityComponent* entities = GameEntryBase::Entity;
    if (spawnId != 0 && entities && (entities->HasEntity(spawnId) || entities->IsLoadingEntity(spawnId)))
        entities->HideEntity(spawnId);
    spawnId = 0;
    if (!show || !entities) return;
    const BattleTuning& tuning = BattleTuning::Instance();
    SnakeSpawnData* data =
        SnakeSpawnData::Create(SnakeSpawnData::SpawnMarkerTypeId, transform().Position(), M_Scale * 1.5f,
                               tuning.SnakeCreateBodySectionTime * static_cast<float>(TargetLength));
    spawnId = EntityExtension::ShowSpawnEntity(*entities, data);
}

void BaseCharacterEntity::RotateToDirection(engine::Vector2 dir, bool immediate) {
    RunTimeRotation =
        SnakeRules::TurnToward(RunTimeRotation, dir.x, dir.y, TurnSpeed, engine::Time::DeltaTime(), immediate);
    if (engine::GameObject* head = GetSnakeHead()) head->transform().SetLocalRotation(RunTimeRotation);
}

void BaseCharacterEntity::MoveHead(float deltaSeconds) {
    engine::GameObject* head = GetSnakeHead();
    if (!head) return;
    const float boost = isSpeedUpMode ? BattleTuning::Instance().SnakeSpeedUpTimes : 1.0f;
    engine::Transform& t = head->transform();
    t.SetPosition(t.Position() + t.Up() * (MoveSpeed * deltaSeconds * boost));
}

float BaseCharacterEntity::BaseMoveSpeed() const { return BattleTuning::Instance().MoveSpeed(mGameMode, false); }

void BaseCharacterEntity::UpdateBoostGlow(float deltaSeconds) {
    if (m_Dead || m_Invincible) return;
    const float limit = BattleTuning::Instance().Transparency;
    if (isSpeedUpMode && value < limit) {
        value += deltaSeconds;
        ApplyMaterialValues();
    } else if (!isSpeedUpMode && value > 0.0f) {
        value = 0.0f;
        ApplyMaterialValues();
    }
}

void BaseCharacterEntity::ApplyMaterialValues() {
    for (engine::MaterialPropertyBlock* block : {&mBodyBlock, &mHeadBlock, &mTailBlock}) {
        block->SetFloat("_FloatA", value);
        block->SetFloat("_FloatC", hideValue);
    }
    if (SnakeData* parts = m_Parts.Get()) {
        if (engine::SpriteRenderer* head = parts->HeadSprite.Get()) head->SetPropertyBlock(mHeadBlock);
        if (engine::SpriteRenderer* tail = parts->TailSprite.Get()) tail->SetPropertyBlock(mTailBlock);
    }
    if (ExpressionItem* head = lastHeadExpression.Get()) head->ChangeMaterial(mHeadBlock);
    if (ExpressionItem* tail = lastTailExpression.Get()) tail->ChangeMaterial(mTailBlock);
    for (int i = 0; i < m_Body.Count(); ++i)
        if (SnakeBodyEntity* segment = m_Body.Segment(i).Get()) segment->SetBlock(mBodyBlock);
}

void BaseCharacterEntity::PointArrow(engine::Vector3 position, engine::Vector2 direction) {
    engine::GameObject* arrow = m_Named.Arrow.Get();
    if (!arrow) return;
    arrow->transform().SetPositionAndRotation(position, SnakeRules::FacingRotation(direction.x, direction.y));
}

void BaseCharacterEntity::ShowEffect(const engine::Ref<engine::GameObject>& effect, bool show) {
    if (engine::GameObject* object = effect.Get()) object->SetActive(show);
}

void BaseCharacterEntity::PlayMultiScoreEffect(bool play) { ShowEffect(m_Named.EffX5, play); }
void BaseCharacterEntity::PlayMagnetEffect(bool play) { ShowEffect(m_Named.EffMagnet, play); }
void BaseCharacterEntity::PlayTurnToEffect(bool on) { ShowEffect(m_Named.EffTurnTo, on); }
void BaseCharacterEntity::ShowInvincibleAnim(bool state) {
    m_Invincible = state;
    ShowEffect(m_Named.EffInvincible, state);
}

engine::GameObject* BaseCharacterEntity::GetSnakeHead() const {
    const SnakeData* parts = m_Parts.Get();
    engine::Transform* head = parts ? parts->SnakeHead.Get() : nullptr;
    return head ? &head->gameObject() : nullptr;
}

SnakeTail* BaseCharacterEntity::GetSnakeTail() const {
    const SnakeData* parts = m_Parts.Get();
    return parts ? parts->SnakeTail.Get() : nullptr;
}

engine::Transform& BaseCharacterEntity::GetFoodFinderTrans() const {
    const SnakeData* parts = m_Parts.Get();
    engine::CircleCollider2D* finder = parts ? parts->FoodFinderCollider.Get() : nullptr;
    return finder ? finder->transform() : transform();
}

FakeAIData* BaseCharacterEntity::Roster() const {
    return mSnakeEntityDataNew ? mSnakeEntityDataNew->mFakeAIData.get() : nullptr;
}

int BaseCharacterEntity::GetTeamId() const { return Roster() ? Roster()->TeamType : 0; }
int BaseCharacterEntity::GetGoldNum() const { return Roster() ? Roster()->Gold : 0; }
int BaseCharacterEntity::GetKillNum() const { return Roster() ? Roster()->Kill : 0; }

}  // namespace qk::main
