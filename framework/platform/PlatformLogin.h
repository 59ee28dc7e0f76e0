// The platform component's native login: the one callback waiting for the answer and the login state.
#pragma once

#include <functional>
#include <string_view>

#include "framework/net/NetRecords.h"

namespace qk {

class PlatformInterface;

// Main thread only. The callback is kept under the login's one key until the answer takes it.
class PlatformLogin {
public:
    // None on a failed login.
    using LoginCallback = std::function<void(const NetLoginData* result)>;

    // The last login answer carried data.
    bool IsGPLogin = false;

    // The first callback stored stays until the answer.
    void Login(PlatformInterface& bridge, LoginCallback callBack, int type);
    // The native login answer: empty for failure, else a NetLoginData as JSON.
    void LoginData(std::string_view data);
    LoginCallback TakeLoginCallBack();
    bool HasLoginCallBack() const { return static_cast<bool>(mLoginCallBack); }

private:
    LoginCallback mLoginCallBack;
};

}  // namespace qk
