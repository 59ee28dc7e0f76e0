// The entity component's reports of a show, fired queued on the event component: one success or one
// failure per ShowEntity call that was not cancelled by a hide while loading.
#pragma once

#include <string>
#include <typeinfo>

#include "runtime/appfw/entity/EntityLogic.h"
#include "runtime/appfw/event/FrameworkEventIds.h"
#include "runtime/appfw/event/GameEventArgs.h"
#include "runtime/appfw/reference/ReferencePool.h"
#include "runtime/engine/scene/Ref.h"

namespace appfw {

class ShowEntitySuccessEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = FrameworkEventId::ShowEntitySuccess;
    int Id() const override { return EventId; }

    int EntityId = 0;
    const std::type_info* EntityLogicType = nullptr;  // ReadableTypeName gives its name
    // The shown entity; check that it is still this show with the entity component (GetEntity), since it
    // may have been hidden, or hidden and shown again, before the event is dispatched.
    engine::Ref<EntityLogic> Entity;
    // The show's payload, for comparison: once the entity was hidden it may be back in the pool.
    IReference* UserData = nullptr;

    static ShowEntitySuccessEventArgs* Create(int entityId, const std::type_info& logicType, EntityLogic& entity,
                                              IReference* userData) {
        auto* e = ReferencePool::Acquire<ShowEntitySuccessEventArgs>();
        e->EntityId = entityId;
        e->EntityLogicType = &logicType;
        e->Entity = &entity;
        e->UserData = userData;
        return e;
    }
    void Clear() override {
        EntityId = 0;
        EntityLogicType = nullptr;
        Entity.Reset();
        UserData = nullptr;
    }
};

class ShowEntityFailureEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = FrameworkEventId::ShowEntityFailure;
    int Id() const override { return EventId; }

    int EntityId = 0;
    const std::type_info* EntityLogicType = nullptr;
    std::string EntityAssetName;
    std::string EntityGroupName;
    std::string ErrorMessage;
    // The show's payload. The event owns it (unless another show still uses the same record): a pooled
    // payload goes back to the reference pool once the event has been dispatched or dropped, so handlers
    // must not keep it.
    IReference* UserData = nullptr;

    static ShowEntityFailureEventArgs* Create(int entityId, const std::type_info& logicType, std::string assetName,
                                              std::string groupName, std::string errorMessage, IReference* userData,
                                              bool ownsUserData) {
        auto* e = ReferencePool::Acquire<ShowEntityFailureEventArgs>();
        e->EntityId = entityId;
        e->EntityLogicType = &logicType;
        e->EntityAssetName = std::move(assetName);
        e->EntityGroupName = std::move(groupName);
        e->ErrorMessage = std::move(errorMessage);
        e->UserData = userData;
        e->m_OwnsUserData = ownsUserData;
        return e;
    }
    void Clear() override {
        if (m_OwnsUserData && ReferencePool::IsInUse(UserData)) ReferencePool::Release(UserData);
        EntityId = 0;
        EntityLogicType = nullptr;
        EntityAssetName.clear();
        EntityGroupName.clear();
        ErrorMessage.clear();
        UserData = nullptr;
        m_OwnsUserData = false;
    }

private:
    bool m_OwnsUserData = false;
};

}  // namespace appfw
