// The sound component's reports, fired queued on the event component: one success when a sound
// starts on an agent, or one failure (no such group, asset not loaded, outranked by the playing sounds).
#pragma once

#include <string>
#include <string_view>

#include "runtime/appfw/base/AssetRead.h"
#include "runtime/appfw/event/FrameworkEventIds.h"
#include "runtime/appfw/event/GameEventArgs.h"
#include "runtime/appfw/reference/ReferencePool.h"

namespace appfw {

enum class PlaySoundErrorCode { None, SoundGroupNotExist, SoundGroupHasNoAgent, LoadAssetFailure, IgnoredDueToLowPriority };

class PlaySoundSuccessEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = FrameworkEventId::PlaySoundSuccess;
    int Id() const override { return EventId; }

    int SerialId = 0;
    std::string SoundAssetName;
    appfw::UserData UserData = nullptr;

    // The name is copied into the pooled record's own string, which keeps its storage between uses.
    static PlaySoundSuccessEventArgs* Create(int serialId, std::string_view asset, appfw::UserData userData) {
        auto* e = ReferencePool::Acquire<PlaySoundSuccessEventArgs>();
        e->SerialId = serialId;
        e->SoundAssetName.assign(asset);
        e->UserData = userData;
        return e;
    }
    void Clear() override {
        SerialId = 0;
        SoundAssetName.clear();
        UserData = nullptr;
    }
};

class PlaySoundFailureEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = FrameworkEventId::PlaySoundFailure;
    int Id() const override { return EventId; }

    int SerialId = 0;
    std::string SoundAssetName;
    std::string SoundGroupName;
    PlaySoundErrorCode ErrorCode = PlaySoundErrorCode::None;
    std::string ErrorMessage;
    appfw::UserData UserData = nullptr;

    static PlaySoundFailureEventArgs* Create(int serialId, std::string asset, std::string group,
                                             PlaySoundErrorCode code, std::string message, appfw::UserData userData) {
        auto* e = ReferencePool::Acquire<PlaySoundFailureEventArgs>();
        e->SerialId = serialId;
        e->SoundAssetName = std::move(asset);
        e->SoundGroupName = std::move(group);
        e->ErrorCode = code;
        e->ErrorMessage = std::move(message);
        e->UserData = userData;
        return e;
    }
    void Clear() override {
        SerialId = 0;
        SoundAssetName.clear();
        SoundGroupName.clear();
        ErrorCode = PlaySoundErrorCode::None;
        ErrorMessage.clear();
        UserData = nullptr;
    }
};

}  // namespace appfw
