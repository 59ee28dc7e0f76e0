// The base of every shown entity's logic (snakes, pickups, effects, flying icons): the show payload it
// keeps while shown, and the life cycle the framework's entity component drives.
#pragma once

#include "framework/core/EntityData.h"
#include "runtime/appfw/entity/EntityLogic.h"
#include "runtime/appfw/reference/IReference.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/math/Quaternion.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/skeleton/SkeletonComponent.h"

namespace qk {

// What the entity component hands to the life-cycle calls: a pooled record (the show payload is an
// EntityData) or none.
using EntityUserData = appfw::IReference*;

// Concrete entities derive through engine::Behaviour<Self, Entity>. Main thread only. The payload is
// owned by the entity from show to hide; the entity component gives it back to the pool on hide, after
// OnRecycle, which is when the entity lets go of it. The other life-cycle calls are the framework's.
class Entity : public appfw::EntityLogic {
public:
    // The id of the framework entity this logic belongs to: the payload's id of the last good show.
    int EntityId() const { return m_EntityId; }
    // The payload of the current show, or none (before a show, after one without a payload, or once
    // the entity has been recycled).
    EntityData* GetEntityData() const { return m_EntityData; }

    // The object's own clip animation (its skeleton component), and the first animator on the object
    // or its children; none when there is none. Found once, when the entity is made.
    skeleton::SkeletonComponent* CachedAnimation() const { return m_CachedAnimation.Get(); }
    engine::Animator* CachedAnimator() const { return m_CachedAnimator.Get(); }

    // The framework's initialisation, then the animation components are looked up.
    void OnInit(EntityUserData userData) override;
    // The framework's show, then: keeps the payload, names the object "[Entity {id}]" and sets its local
    // position and rotation from it. Without an EntityData payload: the error "Entity data is invalid.",
    // and the object keeps its name and place.
    void OnShow(EntityUserData userData) override;
    void OnRecycle() override;

    // The rotation a payload's rotation is shown with: a record cleared by the pool holds the all-zero
    // quaternion, which rotates nothing sensibly, so it stands for the identity.
    static engine::Quaternion RotationToShow(const engine::Quaternion& rotation);

protected:
    Entity() = default;
    // A copy is a new logic that has shown nothing yet; it keeps the sorting order.
    Entity(const Entity& other) : appfw::EntityLogic(other), m_sortingOrder(other.m_sortingOrder) {}

    int m_sortingOrder = 0;  // the draw order a subclass gives its renderers

private:
    engine::Ref<skeleton::SkeletonComponent> m_CachedAnimation;
    engine::Ref<engine::Animator> m_CachedAnimator;
    EntityData* m_EntityData = nullptr;
    int m_EntityId = 0;
};

}  // namespace qk
