// The snake's life cycle (init, show, per-frame base part, hide), its parts, the turn and move rules,
// the spawn marker and the battle notification.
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
#include "game/battle/SnakeData.h"
#include "game/battle/SnakeHeadColliderTrigger.h"
#include "game/battle/SnakeRules.h"
#include "game/battle/SnakeSpawnData.h"
#include "game/battle/SnakeTail.h"
#include "game/data/ConstantNotification.h"
#include "game/data/entities/SnakeEntityData.h"
#include "game/wardrobe/ModelSnakeRenderChangeEventArgs.h"
#include "game/battle/BattleTuning.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/appfw/event/EventArgsCast.h"
#include "runtime/engine/device/Screen.h"
#include "runtime/engine/physics/CircleCollider2D.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "runtime/engine/time/Time.h"

namespace qk::main {
namespace {

// How far past the view's edges, in units of M_Scale, a head still counts as in the camera.
constexpr float kInCameraMarginPerScale = 1.2f;

// Room, made with the snake, for what its lives write: the look blocks and its pictures' copies of them
// once a face or tail put its texture in, and a face and a tail under their places. A pooled snake's
// later life with a face then allocates none of it.
void ReserveLookStorage(SnakeLooks& looks, SnakeData* parts, const SnakeNamedParts& named) {
    for (engine::MaterialPropertyBlock* block : {&looks.mBodyGlow.Values(), &looks.mHeadBlock, &looks.mTailBlock})
        block->Reserve(SnakeLooks::LookBlockEntries);
    // The three look blocks above are reserved even for a snake without SnakeData; only the
    // renderers' own copies depend on its parts.
    if (parts) {
        for (const engine::Ref<engine::SpriteRenderer>* picture : {&parts->HeadSprite, &parts->TailSprite})
            if (engine::SpriteRenderer* renderer = picture->Get())
                renderer->ReservePropertyBlock(SnakeLooks::LookBlockEntries);
    }
    // One slot past the children already there is enough, since each place takes a single face or
    // tail.
    for (const engine::Ref<engine::GameObject>* place : {&named.HeadExpression, &named.TailExpression})
        if (engine::GameObject* object = place->Get())
            object->transform().ReserveChildren(object->transform().ChildCount() + 1);
}

}  // namespace

// The order matters: the storage reserve reads both the parts and the named places, so these are
// looked up and bound first. An asset without SnakeData is logged and carries on, which is why
// each later use of the parts checks for null.
void BaseCharacterEntity::OnInit(EntityUserData userData) {
    Entity::OnInit(userData);
    m_Parts = GetComponent<SnakeData>();
    if (!m_Parts) QKDebug::Error("BaseCharacterEntity: the snake asset has no SnakeData; it is shown without parts.");
    m_Named.Bind(transform());
    ReserveLookStorage(m_Looks, m_Parts.Get(), m_Named);
    m_Death.Reserve();
    // A life's eaten foods, kept across lives (cleared, not freed): meals do not allocate in play.
    EatenFoodIds.reserve(EatenFoodsAhead);
    if (SnakeData* parts = m_Parts.Get(); parts && parts->FoodFinderCollider) {
        engine::GameObject& finder = parts->FoodFinderCollider->gameObject();
        // Added only if the asset does not already carry one, so a touch is not handled twice. The
        // trigger has no owner yet; OnShow gives it one.
        if (!finder.GetComponent<FoodFindColliderTrigger>()) finder.AddComponent<FoodFindColliderTrigger>();
    }
    if (SnakeData* parts = m_Parts.Get(); parts && parts->HeadCollider) {
        engine::GameObject& head = parts->HeadCollider->gameObject();
        if (!head.GetComponent<SnakeHeadColliderTrigger>()) head.AddComponent<SnakeHeadColliderTrigger>();
    }
}

// Brings a possibly reused snake back to its starting state. Any field a life changes must be
// reset here, or the next life inherits it.
void BaseCharacterEntity::OnShow(EntityUserData userData) {
    Entity::OnShow(userData);
    // Raised at show and again at hide, so a serial remembered during one life matches neither the
    // hidden snake nor its next life.
    ++m_LifeSerial;
    QKNotification::AddNotification<BaseCharacterEntity>(Constant::Notification::EventId_Battle, *this,
                                                         &BaseCharacterEntity::OnBattleNotification);
    const BattleTuning& tuning = BattleTuning::Instance();
    mGameMode = GameService::Instance().CurrentMode();
    // Null when the entity data is of another type. Roster() is then null too, and the team, gold
    // and kill getters return 0.
    mSnakeEntityDataNew = dynamic_cast<SnakeEntityDataNew*>(GetEntityData());

    m_PowerUps.Stop(*this, false);
    m_Looks.Reset();
    m_Score = 0.0f;
    EatenFoodIds.clear();
    m_Body.Reset();

    isSpeedUpMode = false;
    m_PowerUps.Reset();
    m_Dead = false;
    SpeedUpTime = 0.0f;
    TurnSpeedWeakTimes = 1;
    TurnSpeed = tuning.SnakeTrunSpeed;
    TargetLength = 0;
    KillCount = 0;
    M_Scale = SnakeRules::BaseScale;
    m_Death.Reset();
    m_Reactions.Reset();
    // A snake shown again from the pool was hidden by its death's blink.
    m_Looks.ApplyMaterialValues(*this);
    m_Looks.ShowStaticFace(*this, true);

    ShowArrow(false);
    if (engine::GameObject* head = GetSnakeHead()) {
        // MoveHead moves the head itself and not the root, so a reused snake's head still sits
        // where the last life ended. It has to return to the root before the tail is placed on it
        // below.
        head->transform().SetLocalPosition(engine::Vector3::Zero());
        // Turning continues from this stored rotation, so it must start equal to what the head
        // shows; otherwise the first turn would make the head jump.
        RunTimeRotation = head->transform().LocalRotation();
        SnakeNamedParts::Show(m_Named.Shadow, false);
        if (SnakeTail* tail = GetSnakeTail()) {
            tail->transform().SetPosition(head->transform().Position());
            // The tail must not go on following a segment of the previous life.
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
    // Needs mGameMode, which is set near the top of this method, because the tuning's speed
    // depends on the mode.
    MoveSpeed = BaseMoveSpeed();
    PlayTurnToEffect(false);
    // Comes last, so that the battle's list receives the snake only after its state has been
    // reset.
    if (IsBattleSnake()) GameService::Instance().AddSnake(*this);
}

void BaseCharacterEntity::OnHide(bool isShutdown, EntityUserData userData) {
    QKNotification::RemoveNotification<BaseCharacterEntity>(Constant::Notification::EventId_Battle, *this,
                                                            &BaseCharacterEntity::OnBattleNotification);
    // A hidden snake is no live snake of the battle, whatever hid it.
    GameService::Instance().RemoveSnake(*this);
    // The power-ups are stopped while the body, looks and roster are still in place; their Release
    // follows once the body has been cleared.
    m_PowerUps.Stop(*this, false);
    ++m_LifeSerial;
    // Must come before m_Death.Release, since clearing the body writes its samples into m_Death.
    // At shutdown the clearing is skipped.
    if (!isShutdown) ClearAllBody(false);
    m_Death.Release();
    m_Looks.Release();
    m_PowerUps.Release(*this);
    m_Reactions.Release(*this);
    // From here on Roster() returns null, so nothing reaches the data of the life that ended.
    mSnakeEntityDataNew = nullptr;
    Entity::OnHide(isShutdown, userData);
}

void BaseCharacterEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    // A dead snake still gets the base entity's update, but its face no longer idles and its body
    // no longer grows.
    if (m_Dead) return;
    m_Looks.StepIdleExpression(*this, elapseSeconds);
    m_Body.Grow(*this);
    m_Body.FetchFirstSegments();
}

void BaseCharacterEntity::OnBattleNotification(appfw::EventSender, const QKEventArgs& e) {
    if (e.EventType != Constant::Notification::EatInvincibleProp) return;
    // The pointer form of any_cast yields null instead of throwing when the payload is empty or
    // not exactly an int; the invincible prop is then used.
    const int* propId = std::any_cast<int>(&e.UserData);
    EatProp(propId ? *propId : PropIds::Invincible);
    GameService& battle = GameService::Instance();
    // The start buff belongs to the battle, not to the snake. Clearing it after use keeps a second
    // event from granting the vision prop again.
    if (IsPlayerSnake() && battle.mStartGameBuff == StartGameBuff::BetterVision) {
        EatProp(PropIds::Vision);
        battle.mStartGameBuff = StartGameBuff::None;
    }
    ShowSpawnEffect(true);
}

// Hides the marker shown before, then shows a new one if asked, so that spawnId tracks at most one
// marker. An id of 0 means there is none.
void BaseCharacterEntity::ShowSpawnEffect(bool show) {
    appfw::EntityComponent* entities = GameEntryBase::Entity;
    // A marker still loading counts as well; otherwise it would appear after it had been given up
    // here.
    if (spawnId != 0 && entities && (entities->HasEntity(spawnId) || entities->IsLoadingEntity(spawnId)))
        entities->HideEntity(spawnId);
    spawnId = 0;
    if (!show || !entities) return;
    const BattleTuning& tuning = BattleTuning::Instance();
    // The last value grows with the length to be built: a section time of 0.05 and a TargetLength
    // of 20 give 1.0.
    SnakeSpawnData* data =
        SnakeSpawnData::Create(SnakeSpawnData::SpawnMarkerTypeId, transform().Position(), M_Scale * 1.5f,
                               tuning.SnakeCreateBodySectionTime * static_cast<float>(TargetLength));
    spawnId = EntityExtension::ShowSpawnEntity(*entities, data);
}

appfw::EventToken BaseCharacterEntity::HideOnRenderChange(appfw::EventComponent& events) {
    // The handler keeps a plain pointer to this snake, so the subscription must end before the
    // snake is destroyed; the caller gets the token for that. EntityId() is read when the event
    // arrives, not when subscribing.
    return events.Subscribe(ModelSnakeRenderChangeEventArgs::EventId, [this](appfw::EventSender, const appfw::GameEventArgs& args) {
        const auto* e = appfw::EventArgsAs<ModelSnakeRenderChangeEventArgs>(args, "BaseCharacterEntity");
        if (e && e->renderChangeType == RenderChangeType::HideEntity)
            if (appfw::EntityComponent* entities = GameEntryBase::Entity) entities->HideEntity(EntityId());
    });
}

void BaseCharacterEntity::ChangeExpressionType(ExpressionType type) {
    if (ExpressionItem* head = HeadExpressionItem()) head->ChangeExpressionType(type);
}

void BaseCharacterEntity::RotateToDirection(engine::Vector2 dir, bool immediate) {
    // Turns from the stored rotation rather than the head's own, and by the engine's frame time,
    // not by a time passed in.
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

void BaseCharacterEntity::CtrlBodyAndTailUpdate(float deltaSeconds) {
    m_Looks.UpdateBoostGlow(*this, deltaSeconds);
    m_Body.Follow(*this, deltaSeconds);
}

void BaseCharacterEntity::ClearAllBody(bool isPos) {
    // The samples are taken first, because they read the chain that the next call clears.
    m_Death.SampleBody(m_Body.Chain(), M_Scale, isPos);
    m_Body.ClearAll();
}

float BaseCharacterEntity::BaseMoveSpeed() const { return BattleTuning::Instance().MoveSpeed(mGameMode, false); }

void BaseCharacterEntity::PointArrow(engine::Vector3 position, engine::Vector2 direction) {
    engine::GameObject* arrow = m_Named.Arrow.Get();
    if (!arrow) return;
    arrow->transform().SetPositionAndRotation(position, SnakeRules::FacingRotation(direction.x, direction.y));
}

engine::GameObject* BaseCharacterEntity::GetSnakeHead() const {
    const SnakeData* parts = m_Parts.Get();
    // The handle is resolved on every call, so a missing head gives null and callers have to
    // check.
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
    // Without a finder the snake's own transform stands in, so callers can rely on a valid
    // reference.
    return finder ? finder->transform() : transform();
}

// The pointer is borrowed from the entity data and is null for a snake shown without a roster
// entry; do not keep it past the hide.
FakeAIData* BaseCharacterEntity::Roster() const {
    return mSnakeEntityDataNew ? mSnakeEntityDataNew->mFakeAIData.get() : nullptr;
}

bool BaseCharacterEntity::IsHeadInCamera() const {
    const engine::Camera* camera = engine::Camera::Main();
    const engine::GameObject* head = GetSnakeHead();
    if (!camera || !head) return false;
    const engine::Screen* screen = engine::Screen::Current();
    // A missing screen or one of zero height would leave nothing to divide by, so the camera's own
    // aspect is used.
    const float aspect = screen && screen->Height() > 0
                             ? static_cast<float>(screen->Width()) / static_cast<float>(screen->Height())
                             : camera->Aspect();
    const float h = camera->OrthographicSize();
    const float margin = kInCameraMarginPerScale * M_Scale;
    const float across = h * aspect + margin;
    const float down = h + margin;
    // The test is a circle through the corners of the widened view, not a rectangle. With a half
    // height of 5, an aspect of 2 and M_Scale 1, the margin is 1.2, so across is 11.2 and down is
    // 6.2; the squared limit is 163.88, a radius of about 12.8. The distance is measured in three
    // dimensions, so a depth offset between camera and head counts too.
    return (camera->transform().Position() - head->transform().Position()).SqrMagnitude() <=
           across * across + down * down;
}

// A result of 0 from these getters can also mean that the snake has no roster entry.
int BaseCharacterEntity::GetTeamId() const { return Roster() ? Roster()->TeamType : 0; }
int BaseCharacterEntity::GetGoldNum() const { return Roster() ? Roster()->Gold : 0; }
int BaseCharacterEntity::GetKillNum() const { return Roster() ? Roster()->Kill : 0; }

}  // namespace qk::main
