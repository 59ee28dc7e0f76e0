// Showing an entity from its payload: name, local position and rotation, with the all-zero rotation
// of a pool-cleared payload shown as the identity.
#include "framework/core/Entity.h"

#include "runtime/appfw/text/TextFormat.h"
#include "runtime/engine/core/Log.h"

namespace qk {

engine::Quaternion Entity::RotationToShow(const engine::Quaternion& rotation) {
    const bool allZero = rotation.x == 0.0f && rotation.y == 0.0f && rotation.z == 0.0f && rotation.w == 0.0f;
    return allZero ? engine::Quaternion::Identity() : rotation;
}

void Entity::OnInit(EntityUserData userData) {
    appfw::EntityLogic::OnInit(userData);
    m_CachedAnimation = gameObject().GetComponent<skeleton::SkeletonComponent>();
    m_CachedAnimator = gameObject().GetComponentInChildren<engine::Animator>(true);
}

void Entity::OnShow(EntityUserData userData) {
    appfw::EntityLogic::OnShow(userData);
    m_EntityData = dynamic_cast<EntityData*>(userData);
    if (!m_EntityData) {
        engine::Log::Error("Entity data is invalid.");
        return;
    }
    m_EntityId = m_EntityData->Id();
    gameObject().SetName(appfw::Format("[Entity {0}]", m_EntityId));
    transform().SetLocalPositionAndRotation(m_EntityData->Position(), RotationToShow(m_EntityData->Rotation()));
}

void Entity::OnRecycle() {
    appfw::EntityLogic::OnRecycle();
    m_EntityData = nullptr;
}

}  // namespace qk
