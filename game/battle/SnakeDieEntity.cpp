// The death effect's show, animation and self-hide.
#include "game/battle/SnakeDieEntity.h"

#include "framework/core/GameEntryBase.h"
#include "game/battle/EffectData.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/skeleton/SkeletonComponent.h"
#include "runtime/timer/TimerScheduler.h"

namespace qk::main {

// The search for the skeleton runs once per entity here and its result is kept in a checked
// handle, so later shows reuse it. The true argument takes in children that are inactive at this
// moment.
void SnakeDieEntity::OnInit(EntityUserData userData) {
    Entity::OnInit(userData);
    mSkeleton = GetComponentInChildren<skeleton::SkeletonAnimation>(true);
}

// Sets depth and scale again at each show, since a reused entity keeps what its last show left.
// Without an EffectData the cast gives null and the previous scale stays.
void SnakeDieEntity::OnShow(EntityUserData userData) {
    Entity::OnShow(userData);
    engine::Transform& self = transform();
    const engine::Vector3 local = self.LocalPosition();
    self.SetLocalPosition(engine::Vector3(local.x, local.y, LocalZ));
    if (const auto* data = dynamic_cast<const EffectData*>(GetEntityData())) self.SetLocalScale(data->mScale);
    if (skeleton::SkeletonAnimation* animation = mSkeleton.Get())
        if (animation->Data()) animation->State().SetAnimation(AnimationName, false);
    // A timer still running from an earlier show would cut this one short: shown again after 2 s,
    // the effect would vanish 1 s later instead of 3 s.
    CancelHide();
    timer::TimerScheduler* timers = GameEntryBase::Timer;
    if (!timers) return;
    // The callback carries the id and looks the entity up when it fires, so an entity already
    // hidden by another path is passed over.
    const int id = EntityId();
    mTimer = timers->Once(
        HideSeconds,
        [id] {
            if (appfw::EntityComponent* entities = GameEntryBase::Entity; entities && entities->HasEntity(id))
                entities->HideEntity(id);
        },
        timer::TimerClock::Game, *this);
}

// Cancels first, so a hide from elsewhere leaves no timer behind that could hide a later show.
void SnakeDieEntity::OnHide(bool isShutdown, EntityUserData userData) {
    CancelHide();
    Entity::OnHide(isShutdown, userData);
}

void SnakeDieEntity::CancelHide() {
    if (timer::TimerScheduler* timers = GameEntryBase::Timer; timers && mTimer.IsValid()) timers->Cancel(mTimer);
    mTimer = {};
}

}  // namespace qk::main
