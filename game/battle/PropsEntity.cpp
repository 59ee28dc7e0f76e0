// A pickup's show (index, turn, picture, collider, grow-in, decorations), its drift, its eat flight,
// the lifetime of dropped pickups and its hide.
#include "game/battle/PropsEntity.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKNotification.h"
#include "framework/core/ShareWait.h"
#include "framework/ui/UIUtils.h"
#include "game/battle/ContactOwners.h"
#include "game/battle/EntityShows.h"
#include "game/battle/GameService.h"
#include "game/battle/PropEffectData.h"
#include "game/battle/PropsData.h"
#include "game/battle/PropsMgr.h"
#include "game/data/ConstantNotification.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKFoodInfo.h"
#include "game/data/tables/QKPropInfo.h"
#include "game/battle/BattleTuning.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/math/Quaternion.h"
#include "runtime/engine/math/Random.h"
#include "runtime/engine/physics/BoxCollider2D.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "runtime/engine/time/Time.h"
#include "runtime/tween/TransformTweens.h"

namespace qk::main {
namespace {

using Notification = Constant::Notification;

// A pickup of data scale 0.5 widens the view test by 60 u on each side.
constexpr float kSightSizePerScale = 120.0f;  // u of the pickup's size per unit of data scale
constexpr engine::Vector2 kSkillColliderSize{120.0f, 120.0f};
constexpr engine::Vector2 kFoodColliderSize{100.0f, 100.0f};
constexpr float kCoinIconScale = 120.0f;
constexpr float kBuffIconScale = 40.0f;
constexpr float kFoodIconScale = 120.0f;
// Food draws at order 10, a coin at 11 and a skill pickup at 12, each within its sorting layer.
constexpr int kSortingOrderBase = 10;  // the icon's order is the buff type plus this
// The local scale a flight ends at, whatever the data scale was: a pickup of scale 2 also shrinks
// to 0.5.
constexpr float kEatenScale = 0.5f;

engine::Vector3 Uniform(float scale) { return {scale, scale, scale}; }

// The payload is created only once the entity component is known to exist, since it comes from the
// reference pool and needs someone to take it over.
void ShowEffect(int parentId, int typeId) {
    if (appfw::EntityComponent* entities = GameEntryBase::Entity)
        EntityExtension::ShowPropEffectEntity(*entities, PropEffectData::Create(parentId, typeId));
}

}  // namespace

engine::BoxCollider2D* PropsEntity::Collider() const { return mBoxCollider2D.Get(); }

void PropsEntity::OnInit(EntityUserData userData) {
    Entity::OnInit(userData);
    mBoxCollider2D = gameObject().GetComponent<engine::BoxCollider2D>();
    // A pickup, though not one to eat until PropsMgr registers it.
    ContactOwners::Bind<ContactKind::Pickup>(gameObject(), nullptr);
    if (engine::Transform* icon = transform().Find("Icon")) SpriteRenderer = icon->gameObject().GetComponent<engine::SpriteRenderer>();
    if (!mBoxCollider2D || !SpriteRenderer)
        engine::Log::Error("PropsEntity: the pickup template '" + EntityAssetName() +
                           "' lacks its box collider or the sprite of its child \"Icon\".");
}

// The base show runs first because the payload and the placement read below come from it. State
// left by an earlier show (drift, eaten flag, payload) is set afresh before anything can return
// early.
void PropsEntity::OnShow(EntityUserData userData) {
    Entity::OnShow(userData);
    mStartMove = false;
    const float dirX = engine::Random::Range(-1.0f, 1.0f);
    const float dirY = engine::Random::Range(-1.0f, 1.0f);
    mDir = engine::Vector3(dirX, dirY, 0.0f);
    // Null both for a missing payload and for one of another type. The hide that follows then runs
    // OnHide without data, which is why the steps there test mPropsData.
    mPropsData = dynamic_cast<PropsData*>(GetEntityData());
    mDead = false;
    if (!mPropsData) {
        engine::Log::Error("PropsEntity: shown without pickup data; hidden again.");
        if (GameEntryBase::Entity) GameEntryBase::Entity->HideEntity(*this);
        return;
    }
    // Registering binds the pickup's contacts to it, so from here a food finder's touch can lead
    // to this object; OnHide undoes it through Forget.
    PropsMgr::Instance().AddPropsEntity(EntityId(), *this);

    // The base show has placed and turned it as the data says; skill pickups keep that turn.
    if (mPropsData->BuffType == BuffType::Skill) {
        // Sets more than the movement: TakesUpdates answers with this flag, so pickups other than
        // power-up 8 get no drift.
        mStartMove = mPropsData->BuffID == DriftingPropId;
    } else {
        const int degrees = engine::Random::Range(-30, 30);
        transform().SetLocalRotation(engine::Quaternion::Euler(engine::Vector3(0.0f, 0.0f, static_cast<float>(degrees))));
    }
    ShowPicture();
    Appear();
    if (mPropsData->BirthType == FoodBirthType::FromPlayer) {
        ShowEffect(EntityId(), PropEffectData::DropRingTypeId);
        // The sequence ends in a hide of its own unless the pickup is eaten first. Map pickups get
        // none and stay until they are eaten or hidden by others.
        StartSequence(LifeTime());
    }
}

void PropsEntity::ShowPicture() {
    switch (mPropsData->BuffType) {
        case BuffType::Skill: ShowSkillPicture(); break;
        case BuffType::Food: ShowFoodPicture(); break;
        case BuffType::Coin:
            if (SpriteRenderer) SpriteRenderer->transform().SetLocalScale(Uniform(kCoinIconScale));
            break;
    }
    if (SpriteRenderer) SpriteRenderer->SetSortingOrder(static_cast<int>(mPropsData->BuffType) + kSortingOrderBase);
}

void PropsEntity::ShowSkillPicture() {
    const int id = mPropsData->BuffID;
    if (mBoxCollider2D) mBoxCollider2D->SetSize(kSkillColliderSize);
    if (SpriteRenderer) SpriteRenderer->SetSortingLayerName("Prop");
    // The mark is paired with the RemoveMark in OnHide, which asks the same IsDroppedSkill;
    // changing one test without the other would leave marks behind on the minimap.
    if (IsDroppedSkill()) QKNotification::Push(this, Notification::EventId_MiniMap, Notification::AddMark, EntityId());
    const bool coin = id == CoinPropId;
    if (SpriteRenderer) SpriteRenderer->transform().SetLocalScale(Uniform(coin ? kCoinIconScale : kBuffIconScale));
    if (!coin) ShowEffect(EntityId(), PropEffectData::BuffGlowTypeId);

    // Looked up last, so that a missing row costs only the sprite: collider size, layer, scale,
    // mark and glow are already in place.
    const QKPropInfo* row = GameTables::Find<QKPropInfo>(id);
    if (!row) {
        engine::Log::Error("PropsEntity: no power-up row " + std::to_string(id) + "; the pickup shows no picture.");
        return;
    }
    UIUtils::ReplaceSpriteRendererInAtlas(SpriteRenderer.Get(), row->AssetName(), false);
}

void PropsEntity::ShowFoodPicture() {
    const int id = mPropsData->BuffID;
    if (mBoxCollider2D) mBoxCollider2D->SetSize(kFoodColliderSize);
    if (SpriteRenderer) {
        SpriteRenderer->SetSortingLayerName("Food");
        SpriteRenderer->transform().SetLocalScale(Uniform(kFoodIconScale));
    }
    const QKFoodInfo* row = GameTables::Find<QKFoodInfo>(id);
    if (!row) {
        engine::Log::Error("PropsEntity: no food row " + std::to_string(id) + "; the pickup shows no picture.");
        return;
    }
    // One buffer for every show: the name is only read during the call, and food shows are frequent.
    static std::string spriteName;
    // assign keeps the string's capacity, so later shows need no allocation once the longest name
    // has been seen. The shared buffer relies on the main-thread rule.
    spriteName.assign("Food_").append(row->AssetName());
    UIUtils::ReplaceSpriteRendererInAtlas(SpriteRenderer.Get(), "Food", spriteName, false, "UI");
}

// Needs the position set by the base show, since CheckInSight reads the transform. Out of view
// nobody would see the growth, so the pickup is full size and edible at once.
void PropsEntity::Appear() {
    const float scale = mPropsData->Scale();
    if (mPropsData->SkipScale || !CheckInSight()) {
        transform().SetLocalScale(Uniform(scale));
        SetColliderEnabled(true);
        return;
    }
    // Not to be eaten while it grows.
    SetColliderEnabled(false);
    transform().SetLocalScale(engine::Vector3::Zero());
    // OutBack overshoots the target scale a little before settling on it. The collider comes on
    // only at the end of the tween, and OnHide kills the tween with the rest.
    tween::Scale(transform(), scale, GrowDuration)
        .SetEase(tween::Ease::OutBack)
        .OnComplete([this] { SetColliderEnabled(true); });
}

void PropsEntity::SetColliderEnabled(bool enabled) const {
    if (engine::BoxCollider2D* collider = mBoxCollider2D.Get()) collider->SetEnabled(enabled);
}

// Reads the payload, so it has to be asked before OnRecycle drops it.
bool PropsEntity::IsDroppedSkill() const {
    return mPropsData && mPropsData->BuffType == BuffType::Skill && mPropsData->BirthType == FoodBirthType::FromPlayer;
}

// Compares distances from the camera's centre with half the view plus the pickup's size. With an
// orthographic size of 500 on 1920 x 1080 pixels and data scale 0.5, the limits are about 889 + 60
// = 949 u across and 500 + 60 = 560 u up or down. A pixel height of 0 falls back to a square view,
// avoiding a division by zero.
bool PropsEntity::CheckInSight() const {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera || !mPropsData) return false;
    const engine::Vector3 centre = camera->transform().Position();
    const engine::Vector3 position = transform().Position();
    const float halfHeight = camera->OrthographicSize();
    const int width = camera->PixelWidth();
    const int height = camera->PixelHeight();
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    const float size = mPropsData->Scale() * kSightSizePerScale;
    return std::abs(position.x - centre.x) < halfHeight * aspect + size &&
           std::abs(position.y - centre.y) < halfHeight + size;
}

engine::Sequence PropsEntity::LifeTime() {
    const BattleTuning& tuning = BattleTuning::Instance();
    const bool survival = GameService::Instance().CurrentMode() == GameMode::Survival;
    const float life = static_cast<float>(survival ? tuning.FoodDeadTimeInSurvival : tuning.FoodDeadTime);
    // The shrink counts as part of the lifetime: a life of 10 s is 9.5 s standing and 0.5 s
    // shrinking.
    co_await ShareWait::ForSeconds(life - ShrinkDuration);
    if (mDead) co_return;
    const float scale = mPropsData->Scale();
    float shrunk = 0.0f;
    while (shrunk < ShrinkDuration) {
        co_await ShareWait::EndOfFrame();
        // The eat flight owns the scale from the moment it is eaten, and hides it at the end.
        if (mDead) co_return;
        shrunk += engine::Time::DeltaTime();
        // Computed from the starting scale each frame, so no error builds up: 0.25 s in, the
        // pickup is at half its scale. The min keeps a long last frame from giving a negative
        // scale.
        transform().SetLocalScale(Uniform(scale * (1.0f - std::min(1.0f, shrunk / ShrinkDuration))));
    }
    // mDead is still false here, so the unbind notice sent from OnHide reports the pickup as not
    // eaten.
    PropsMgr::Instance().HidePropsEntity(EntityId(), this);
}

void PropsEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    // The direction is not normalised, so its length sets the speed too: (0.5, 0) drifts at 300
    // u/s and (1, 1) at about 849 u/s.
    if (mStartMove) transform().Translate(mDir * (moveSpeed * elapseSeconds));
}

// mDead is set before the creator is told, so a call back into this method from the notice does
// nothing, and LifeTime stops at its next check. The pickup stays registered until the flight
// ends.
void PropsEntity::EatDead(engine::Vector3 pos) {
    if (mDead || !mPropsData) return;
    mDead = true;
    mPropsData->Unbind(true);
    // Keeps other finders from touching the pickup during its flight.
    SetColliderEnabled(false);
    const float duration = BattleTuning::Instance().FoodFlyDuration;
    tween::Scale(transform(), kEatenScale, duration);
    tween::Move(transform(), pos, duration).OnComplete([this] {
        PropsMgr::Instance().HidePropsEntity(EntityId(), this);
    });
}

// Runs for every way a pickup goes: eaten, expired or hidden from outside. The tweens die first,
// so that no flight or growth goes on working on a hidden object, and the steps that read the
// payload come before the base hide.
void PropsEntity::OnHide(bool isShutdown, EntityUserData userData) {
    tween::KillTweens(transform());
    if (IsDroppedSkill())
        QKNotification::Push(this, Notification::EventId_MiniMap, Notification::RemoveMark, EntityId());
    // After a meal this does nothing, because EatDead has already sent the notice and Unbind drops
    // the callback; otherwise the creator now hears false.
    if (mPropsData) mPropsData->Unbind(mDead);
    SetColliderEnabled(false);
    // Finds nothing when the hide came through HidePropsEntity, which has already taken the entry
    // out; it matters for hides that went straight to the entity component.
    PropsMgr::Instance().Forget(*this);
    Entity::OnHide(isShutdown, userData);
}

void PropsEntity::OnRecycle() {
    // The payload goes back to the reference pool and may serve another pickup, so the pointer
    // must not outlive the show.
    mPropsData = nullptr;
    Entity::OnRecycle();
}

}  // namespace qk::main
