// The flying coin's show, flight and hide.
#include "game/battle_ui/BattleGoldEffectEntity.h"

#include "framework/core/GameEntryBase.h"
#include "framework/ui/UIUtils.h"
#include "game/data/entities/BattleGoldEffectEntityData.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/engine/render/ParticleEffect.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "runtime/engine/time/Time.h"
#include "runtime/tween/TransformTweens.h"
#include "runtime/tween/TweenManager.h"

namespace qk::main {
namespace {

constexpr const char* kCoinSprite = "Common/TB_jinbi1";
constexpr const char* kEventItemSprite = "Activity_ActivityForm/ui_Activity_icon_4";

}  // namespace

void BattleGoldEffectEntity::OnInit(EntityUserData userData) {
    Entity::OnInit(userData);
    m_Parts = FlyIconParts::Find(*this);
}

void BattleGoldEffectEntity::OnShow(EntityUserData userData) {
    Entity::OnShow(userData);
    // The cast gives null both when no data came and when it is of another type, so either case
    // ends in CloseEntity and no flight starts.
    mData = dynamic_cast<BattleGoldEffectEntityData*>(GetEntityData());
    if (!mData) {
        CloseEntity();
        return;
    }
    transform().SetLocalScale(startScale * mData->Scale);
    // Ten above the depth asked for, so a Depth of 5 sorts at 15. OnHide goes back to the plain
    // 10, which is what a Depth of 0 would give.
    m_Parts.SetSortingOrders(mData->Depth + 10);
    engine::SpriteRenderer* picture = m_Parts.Icon.Get();
    if (picture) {
        const bool coin = mData->EffectType == CoinEffect;
        picture->transform().SetLocalScale(coin ? engine::Vector3(95.0f, 95.0f, 1.0f) : engine::Vector3(100.0f, 100.0f, 1.0f));
        UIUtils::ReplaceSpriteRendererInAtlas(picture, coin ? kCoinSprite : kEventItemSprite, false);
    }
    if (engine::ParticleEffect* trail = m_Parts.Trail.Get()) trail->Play();
    // Set before the sequence starts because Move clears it on arrival; set afterwards, it could
    // overwrite that false if the coin were already at its target.
    m_Flying = true;
    StartSequence(Move());
    if (picture) picture->gameObject().SetActive(true);
}

// Steps the position once a frame until it is within ArriveDistance. The velocity lives in the
// sequence itself, so SmoothDamp finds the speed of the previous frame in it, and a new show
// starts with its own.
engine::Sequence BattleGoldEffectEntity::Move() {
    engine::Vector3 velocity;
    // Without a tween manager (a bare entity world) the coin keeps its show scale.
    if (tween::TweenManager::Current()) tween::Scale(transform(), startScale, 1.0f);
    // Read once, so the flight does not touch mData again. Without data the target is the coin's
    // own position and the loop ends before its first step.
    const engine::Vector3 target = mData ? mData->TargetPos : transform().Position();
    // Squared lengths are compared, which spares the root: 3 units away gives 9 against 1 and
    // flies on, half a unit away gives 0.25 and has arrived.
    while ((transform().Position() - target).SqrMagnitude() > ArriveDistance * ArriveDistance) {
        co_await engine::NextFrame();
        transform().SetPosition(engine::Vector3::SmoothDamp(transform().Position(), target, velocity, SmoothTime,
                                                            MaxSpeed, engine::Time::DeltaTime()));
    }
    m_Flying = false;
    // The entity stays shown for the seconds Land returns, although Flying already answers false.
    co_await engine::WaitSeconds(m_Parts.Land());
    CloseEntity();
}

void BattleGoldEffectEntity::CloseEntity() {
    // Hiding stops the flight too; stopped first so that nothing steps it while the hide runs.
    StopAllSequences();
    appfw::EntityComponent* entities = GameEntryBase::Entity;
    // The check lets a second close, or one after the component has dropped the entity, pass
    // without effect.
    if (entities && entities->HasEntity(EntityId())) entities->HideEntity(EntityId());
}

void BattleGoldEffectEntity::OnHide(bool isShutdown, EntityUserData userData) {
    // A pooled entity must not carry a flight into its next show.
    StopAllSequences();
    m_Flying = false;
    // The scale tween begun in Move is not a sequence, so stopping the sequences leaves it
    // running; it has to be ended separately or it could go on scaling the entity in its next
    // show.
    tween::KillTweens(transform());
    Entity::OnHide(isShutdown, userData);
    m_Parts.SetSortingOrders(10);
}

void BattleGoldEffectEntity::OnRecycle() {
    // OnShow fetches the data afresh, so a recycled entity keeps no pointer to that of its last
    // show.
    mData = nullptr;
    Entity::OnRecycle();
}

}  // namespace qk::main
