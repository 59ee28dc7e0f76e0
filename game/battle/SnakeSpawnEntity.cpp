// The spawn marker's stand, shrink and self-hide.
#include "game/battle/SnakeSpawnEntity.h"

#include <algorithm>

#include "framework/core/GameEntryBase.h"
#include "game/battle/SnakeSpawnData.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/engine/core/Log.h"
#include "runtime/tween/TransformTweens.h"

namespace qk::main {

// Carries a spawn marker from show to hide. Showing it sizes it from its payload and starts a
// sequence that waits, sets isDead and starts a shrink tween. The tween's completion asks the
// entity component to hide the marker, and hiding kills any tween left on the transform. isDead is
// cleared at every show, so an entity shown again can shrink again.
void SnakeSpawnEntity::OnShow(EntityUserData userData) {
    Entity::OnShow(userData);
    isDead = false;
    const auto* data = dynamic_cast<const SnakeSpawnData*>(GetEntityData());
    if (!data) {
        engine::Log::Error("SnakeSpawnEntity: shown without spawn data; it stands until hidden.");
        return;
    }
    const float scale = static_cast<float>(data->Scale);
    transform().SetLocalScale(engine::Vector3(scale, scale, 1.0f));
    // A Time of 5 waits 2 s, a Time of 0.8 waits 0.8 s.
    StartSequence(StandThenShrink(std::min(data->Time, MaxStandSeconds)));
}

engine::Sequence SnakeSpawnEntity::StandThenShrink(float standSeconds) {
    // Stand times follow each snake's length, so a shared wait per value would pile up: a plain wait.
    co_await engine::WaitSeconds(standSeconds);
    if (isDead) co_return;
    isDead = true;
    const int id = EntityId();
    // The completion holds the id, not this, and asks HasEntity first, so a marker already hidden
    // is left alone.
    tween::Scale(transform(), engine::Vector3(ShrunkScale, ShrunkScale, 1.0f), ShrinkSeconds).OnComplete([id] {
        if (appfw::EntityComponent* entities = GameEntryBase::Entity; entities && entities->HasEntity(id))
            entities->HideEntity(id);
    });
}

void SnakeSpawnEntity::OnHide(bool isShutdown, EntityUserData userData) {
    tween::KillTweens(transform());
    Entity::OnHide(isShutdown, userData);
}

}  // namespace qk::main
