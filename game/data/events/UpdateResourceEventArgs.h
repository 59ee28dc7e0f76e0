// The start-up resource event: the start-up procedures report loading and its end, the platform the
// real-name check, and the first screens ask the start-up loading layer to close.
#pragma once

#include <any>

#include "game/data/events/GameEvent.h"
#include "game/data/events/GameEventIds.h"

namespace qk::main {

// Values 0 to 3 and 5 to 7 are not sent.
enum class UpdateResourceEventType : int {
    UpdateBuildInfo = 0,
    UpdateResourceFile = 1,
    CheckResourceFile = 2,
    UpdateResource = 3,
    LoadResource = 4,        // loading has started; the loading layer ignores it
    CloseForm = 5,
    ShowVideo = 6,
    BackLogin = 7,
    LoadResourceFinish = 8,  // the main procedure has initialised the services
    CloseLoading = 9,        // the first screen has opened
    RealName = 10,           // the native real-name check answered
};

class UpdateResourceEventArgs final : public GameEvent<UpdateResourceEventArgs, GameEventId::UpdateResource> {
public:
    UpdateResourceEventType EventType = UpdateResourceEventType::UpdateBuildInfo;
    std::any UserData;  // always empty from the game's senders

    static UpdateResourceEventArgs* Create(UpdateResourceEventType eventType, std::any userData = {}) {
        UpdateResourceEventArgs* e = Acquire();
        e->EventType = eventType;
        e->UserData = std::move(userData);
        return e;
    }
    void Clear() override {
        EventType = UpdateResourceEventType::UpdateBuildInfo;
        UserData.reset();
    }
};

}  // namespace qk::main
