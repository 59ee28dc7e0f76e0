// A pickup decoration's show: onto its pickup (or away when the pickup is gone), placed, sized and, for
// the ring, turning without end.
#include "game/battle/PropsEffectEntity.h"

#include "framework/core/GameEntryBase.h"
#include "game/battle/PropEffectData.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/engine/math/Quaternion.h"
#include "runtime/tween/TransformTweens.h"

namespace qk::main {

void PropsEffectEntity::OnShow(EntityUserData userData) {
    Entity::OnShow(userData);
    appfw::EntityComponent* entities = GameEntryBase::Entity;
    const EntityData* data = GetEntityData();
    if (!entities) return;
    // A missing payload and one without a parent both come out as 0, so the test below covers
    // them; past it, data is known to be non-null.
    const int parentId = data ? data->ParentEntityId() : 0;
    if (parentId == 0 || !entities->HasEntity(parentId)) {
        entities->HideEntity(*this);
        return;
    }
    // Position and scale are set in OnAttachTo; the turn is set here, so that the spin starts from
    // angle zero.
    entities->AttachEntity(EntityId(), parentId);
    transform().SetLocalRotation(engine::Quaternion::Identity());
    // -360 degrees in 4 s is 90 degrees a second.
    if (data->TypeId() == PropEffectData::DropRingTypeId)
        tween::LocalSpin(transform(), engine::Vector3(0.0f, 0.0f, -360.0f), RingTurnSeconds);
}

void PropsEffectEntity::OnAttachTo(appfw::EntityLogic& parentEntity, engine::Transform& parentTransform,
                                   EntityUserData userData) {
    Entity::OnAttachTo(parentEntity, parentTransform, userData);
    const EntityData* data = GetEntityData();
    // Any type but the glow, and missing data too, gets the ring's scale.
    const float scale = data && data->TypeId() == PropEffectData::BuffGlowTypeId ? GlowScale : RingScale;
    transform().SetLocalPosition(engine::Vector3::Zero());
    transform().SetLocalScale(engine::Vector3(scale, scale, scale));
}

void PropsEffectEntity::OnHide(bool isShutdown, EntityUserData userData) {
    // The spin has no end of its own, so it must be stopped here or it would go on turning a
    // hidden object.
    tween::KillTweens(transform());
    Entity::OnHide(isShutdown, userData);
}

}  // namespace qk::main
