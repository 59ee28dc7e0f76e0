// The localisation component's completion reports for ReadData, fired queued on the event component:
// one success or one failure per read, carrying the requester's user data.
#pragma once

#include <string>

#include "runtime/appfw/base/AssetRead.h"
#include "runtime/appfw/event/FrameworkEventIds.h"
#include "runtime/appfw/event/GameEventArgs.h"
#include "runtime/appfw/reference/ReferencePool.h"

namespace appfw {

// Carries the outcome of a dictionary read as event objects drawn from ReferencePool. Create
// acquires an instance and fills it, LocalizationComponent fires it, and Clear returns the fields
// to their empty state. The success and failure types differ in their EventId and in the error
// message that only a failure has.
class LoadDictionarySuccessEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = FrameworkEventId::LoadDictionarySuccess;
    int Id() const override { return EventId; }

    std::string DictionaryAssetName;
    // The type is qualified because the field has the same name and would otherwise hide it inside
    // the class.
    appfw::UserData UserData = nullptr;

    static LoadDictionarySuccessEventArgs* Create(std::string dictionaryAssetName, appfw::UserData userData) {
        auto* e = ReferencePool::Acquire<LoadDictionarySuccessEventArgs>();
        // Each data field is assigned after Acquire, so nothing an instance held before shows
        // through.
        e->DictionaryAssetName = std::move(dictionaryAssetName);
        e->UserData = userData;
        return e;
    }
    void Clear() override {
        DictionaryAssetName.clear();
        UserData = nullptr;
    }
};

class LoadDictionaryFailureEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = FrameworkEventId::LoadDictionaryFailure;
    int Id() const override { return EventId; }

    std::string DictionaryAssetName;
    std::string ErrorMessage;
    appfw::UserData UserData = nullptr;

    static LoadDictionaryFailureEventArgs* Create(std::string dictionaryAssetName, std::string errorMessage,
                                                  appfw::UserData userData) {
        auto* e = ReferencePool::Acquire<LoadDictionaryFailureEventArgs>();
        e->DictionaryAssetName = std::move(dictionaryAssetName);
        e->ErrorMessage = std::move(errorMessage);
        e->UserData = userData;
        return e;
    }
    // A field added to this class must be reset here and set in Create. UserData is only
    // forgotten; whatever it refers to is not freed.
    void Clear() override {
        DictionaryAssetName.clear();
        ErrorMessage.clear();
        UserData = nullptr;
    }
};

}  // namespace appfw
