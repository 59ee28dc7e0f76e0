// The UI component's reports of an opening, fired queued on the event component: one success or one
// failure per OpenUIForm call that was not cancelled by a close while loading.
#pragma once

#include <any>
#include <string>

#include "runtime/appfw/event/FrameworkEventIds.h"
#include "runtime/appfw/event/GameEventArgs.h"
#include "runtime/appfw/reference/ReferencePool.h"
#include "runtime/appfw/ui/UIFormLogic.h"
#include "runtime/engine/scene/Ref.h"

namespace appfw {

class OpenUIFormSuccessEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = FrameworkEventId::OpenUIFormSuccess;
    int Id() const override { return EventId; }

    int SerialId = 0;
    // The opened form; it is still this opening only while UIForm->SerialId() equals SerialId (it may
    // have been closed, or closed and reopened, before the event is dispatched).
    engine::Ref<UIFormLogic> UIForm;
    std::any UserData;

    static OpenUIFormSuccessEventArgs* Create(int serialId, UIFormLogic& form, std::any userData) {
        auto* e = ReferencePool::Acquire<OpenUIFormSuccessEventArgs>();
        e->SerialId = serialId;
        e->UIForm = &form;
        e->UserData = std::move(userData);
        return e;
    }
    void Clear() override {
        SerialId = 0;
        UIForm.Reset();
        UserData.reset();
    }
};

class OpenUIFormFailureEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = FrameworkEventId::OpenUIFormFailure;
    int Id() const override { return EventId; }

    int SerialId = 0;
    std::string UIFormAssetName;
    std::string UIGroupName;
    bool PauseCoveredUIForm = false;
    std::string ErrorMessage;
    std::any UserData;

    static OpenUIFormFailureEventArgs* Create(int serialId, std::string assetName, std::string groupName,
                                              bool pauseCoveredUIForm, std::string errorMessage, std::any userData) {
        auto* e = ReferencePool::Acquire<OpenUIFormFailureEventArgs>();
        e->SerialId = serialId;
        e->UIFormAssetName = std::move(assetName);
        e->UIGroupName = std::move(groupName);
        e->PauseCoveredUIForm = pauseCoveredUIForm;
        e->ErrorMessage = std::move(errorMessage);
        e->UserData = std::move(userData);
        return e;
    }
    void Clear() override {
        SerialId = 0;
        UIFormAssetName.clear();
        UIGroupName.clear();
        PauseCoveredUIForm = false;
        ErrorMessage.clear();
        UserData.reset();
    }
};

}  // namespace appfw
