// Entity helpers shared by every show and hide: the negative serial ids of new entities, and the hide
// rule that first detaches an entity from a parent entity or brings it back from a foreign transform.
#pragma once

#include <concepts>

#include "framework/core/Entity.h"
#include "framework/core/FrameworkComponents.h"
#include "runtime/engine/scene/Transform.h"

namespace qk {

// What the hide rule needs of the framework's entity component, by entity id: whether the entity is
// still loading or exists, hiding it, detaching it from its parent entity, its own transform and the
// transform of its entity group's helper (null when there is none).
template <class C>
concept HidingEntityComponent = requires(C& component, int entityId) {
    { component.IsLoadingEntity(entityId) } -> std::convertible_to<bool>;
    { component.HasEntity(entityId) } -> std::convertible_to<bool>;
    component.HideEntity(entityId);
    component.DetachEntity(entityId);
    { component.GetEntityTransform(entityId) } -> std::convertible_to<engine::Transform*>;
    { component.GetEntityGroupTransform(entityId) } -> std::convertible_to<engine::Transform*>;
};

// Main thread only.
class EntityExtensionBase {
public:
    // -1, -2, -3, ... from one counter that is never reset while the game runs. The component is not used.
    static int GenerateSerialId(const appfw::EntityComponent* entityComponent);

    // The parent entity id wins, then the parent transform, then a plain hide.
    template <HidingEntityComponent C>
    static void HideEntity(C& entityComponent, const Entity& entity) {
        const EntityData* data = entity.GetEntityData();
        if (data && data->ParentEntityId() != 0) {
            DetachAndHideEntity(entityComponent, entity.EntityId());
        } else if (data && data->ParentTransform()) {
            HideChangeParentEntity(entityComponent, entity.EntityId());
        } else {
            entityComponent.HideEntity(entity.EntityId());
        }
    }

    template <HidingEntityComponent C>
    static void DetachAndHideEntity(C& entityComponent, int entityId) {
        entityComponent.DetachEntity(entityId);
        entityComponent.HideEntity(entityId);
    }

    // An entity hung under a foreign transform (a UI node, another object) goes back under its group's
    // object before it is hidden and pooled; one still loading is hidden by id; an unknown id is ignored.
    template <HidingEntityComponent C>
    static void HideChangeParentEntity(C& entityComponent, int entityId) {
        if (entityComponent.IsLoadingEntity(entityId)) {
            entityComponent.HideEntity(entityId);
            return;
        }
        if (!entityComponent.HasEntity(entityId)) return;
        engine::Transform* own = entityComponent.GetEntityTransform(entityId);
        engine::Transform* group = entityComponent.GetEntityGroupTransform(entityId);
        if (own && group) own->SetParent(group);
        entityComponent.HideEntity(entityId);
    }

private:
    static inline int s_SerialId = 0;
    // Added to the process-state resets (ProcessStateResets) by the .cpp.
    static const bool s_ResetAdded;
};

}  // namespace qk
