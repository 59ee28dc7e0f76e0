// The entity component's reports of a show, fired queued on the event component: one success or one
// failure per ShowEntity call that was not cancelled by a hide while loading.
#pragma once

#include <string>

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
    std::string EntityLogicTypeName;
    // The shown entity; check that it is still this show with the entity component (GetEntity), since it
    // may have been hidden, or hidden and shown again, before the event is dispatched.
    engine::Ref<EntityLogic> Entity;
    // The show's payload, for comparison: once the entity was hidden it may be back in the pool.
    IReference* UserData = nullptr;

    static ShowEntitySuccessEventArgs* Create(int entityId, std::string logicTypeName, EntityLogic& entity,
                                              IReference* userData) {
        auto* e = ReferencePool::Acquire<ShowEntitySuccessEventArgs>();
        e->EntityId = entityId;
        e->EntityLogicTypeName = std::move(logicTypeName);
        e->Entity = &entity;
        e->UserData = userData;
        return e;
    }
    void Clear() override {
        EntityId = 0;
        EntityLogicTypeName.clear();
        Entity.Reset();
        UserData = nullptr;
    }
};

class ShowEntityFailureEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = FrameworkEventId::ShowEntityFailure;
    int Id() const override { return EventId; }

    int EntityId = 0;
    std::string EntityLogicTypeName;
    std::string EntityAssetName;
    std::string EntityGroupName;
    std::string ErrorMessage;
    // The show's payload. The event owns it: a pooled payload goes back to the reference pool once the
    // event has been dispatched (or dropped), so handlers must not keep it.
    IReference* UserData = nullptr;

    static ShowEntityFailureEventArgs* Create(int entityId, std::string logicTypeName, std::string assetName,
                                              std::string groupName, std::string errorMessage, IReference* userData) {
        auto* e = ReferencePool::Acquire<ShowEntityFailureEventArgs>();
        e->EntityId = entityId;
        e->EntityLogicTypeName = std::move(logicTypeName);
        e->EntityAssetName = std::move(assetName);
        e->EntityGroupName = std::move(groupName);
        e->ErrorMessage = std::move(errorMessage);
        e->UserData = userData;
        return e;
    }
    void Clear() override {
        if (ReferencePool::IsInUse(UserData)) ReferencePool::Release(UserData);
        EntityId = 0;
        EntityLogicTypeName.clear();
        EntityAssetName.clear();
        EntityGroupName.clear();
        ErrorMessage.clear();
        UserData = nullptr;
    }
};

}  // namespace appfw
