// The login event and its types. Nothing fires the event; the start-up loading layer opens the home
// screen with LoginIn as the form's user data.
#pragma once

#include <any>

#include "game/data/events/GameEvent.h"
#include "game/data/events/GameEventIds.h"

namespace qk::main {

enum class LoginEventType : int {
    InitResourceEnd = 0,
    LoginIn = 1,
    LoginOut = 2,
    InitGameEnd = 3,
    ReLogin = 4,
    ChooseArea = 5,
    EntryGameEnd = 6,
    HideLoading = 7,
    ThirdPartyLogin = 8,
    LoginSuc = 9,
    LoginGetAllData = 10,
    Reconnected = 11,
    ChangeAccount = 12,
    ChangeAccountSuccess = 13,
    ShowHome = 14,
};

class LoginEventArgs final : public GameEvent<LoginEventArgs, GameEventId::Login> {
public:
    LoginEventType EventType = LoginEventType::InitResourceEnd;
    std::any UserData;

    static LoginEventArgs* Create(LoginEventType eventType, std::any userData) {
        LoginEventArgs* e = Acquire();
        e->EventType = eventType;
        e->UserData = std::move(userData);
        return e;
    }
    void Clear() override {
        EventType = LoginEventType::InitResourceEnd;
        UserData.reset();
    }
};

}  // namespace qk::main
