// The payload that shows an entity: its ids, where and how it stands, and what it hangs under. A
// pooled record: taken from the framework's reference pool, owned by the entity while it is shown.
#pragma once

#include "runtime/appfw/reference/IReference.h"
#include "runtime/engine/math/Quaternion.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/scene/Transform.h"

namespace qk {

// Main thread only. Entity ids of new records are negative serial ids (EntityExtensionBase).
class EntityData : public appfw::IReference {
public:
    // Ids 0, position zero, identity rotation.
    EntityData() = default;
    // The next serial id and the given entity table row.
    explicit EntityData(int typeId);
    EntityData(int entityId, int typeId) : m_Id(entityId), m_TypeId(typeId) {}

    int Id() const { return m_Id; }
    void SetEntityId(int id) { m_Id = id; }
    int TypeId() const { return m_TypeId; }
    void SetTypeId(int typeId) { m_TypeId = typeId; }
    // Local position and rotation to show with.
    engine::Vector3 Position() const { return mPosition; }
    void SetPosition(engine::Vector3 position) { mPosition = position; }
    engine::Quaternion Rotation() const { return mRotation; }
    void SetRotation(engine::Quaternion rotation) { mRotation = rotation; }
    // The transform to hang the entity under, or none (also once that transform is destroyed).
    engine::Transform* ParentTransform() const { return mParentTransform.Get(); }
    void SetParentTransform(engine::Transform* parent) { mParentTransform = parent; }
    // The parent entity it is attached to; 0 for none.
    int ParentEntityId() const { return mParentEntityId; }
    void SetParentEntityId(int id) { mParentEntityId = id; }

    // Both ids of a record being reused.
    void Fill(int id, int typeId) {
        m_Id = id;
        m_TypeId = typeId;
    }
    // The pool's reset: ids, position and parent id 0, no parent transform, and every component of the
    // rotation 0 (not the identity; the show treats an all-zero rotation as the identity). The info id
    // and the order are kept.
    void Clear() override;
    // Gives the record back to the reference pool.
    void Recycle();

protected:
    int m_Id = 0;
    int m_TypeId = 0;
    int mInfoId = 0;  // info row id, for subclasses
    engine::Vector3 mPosition;
    engine::Quaternion mRotation = engine::Quaternion::Identity();
    int m_order = 0;  // drawing order, for subclasses
    engine::Ref<engine::Transform> mParentTransform;
    int mParentEntityId = 0;
};

}  // namespace qk
