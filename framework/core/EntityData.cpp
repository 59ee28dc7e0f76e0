// Entity payload construction from the serial-id counter, its pool reset and its return to the pool,
// so that every new payload gets a fresh negative id and every reused one starts clean.
#include "framework/core/EntityData.h"

#include "framework/core/EntityExtensionBase.h"
#include "framework/core/GameEntryBase.h"
#include "runtime/appfw/reference/ReferencePool.h"

namespace qk {

EntityData::EntityData(int typeId)
    : m_Id(EntityExtensionBase::GenerateSerialId(GameEntryBase::Entity)), m_TypeId(typeId) {}

void EntityData::Clear() {
    m_Id = 0;
    m_TypeId = 0;
    mPosition = engine::Vector3::Zero();
    mRotation = engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f);
    mParentEntityId = 0;
    mParentTransform.Reset();
}

void EntityData::Recycle() { appfw::ReferencePool::Release(this); }

}  // namespace qk
