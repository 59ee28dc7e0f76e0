// The native login: the waiting callback and the answer read into a login record.
#include "framework/platform/PlatformLogin.h"

#include <optional>
#include <utility>

#include "framework/core/QKModelBase.h"
#include "framework/platform/PlatformInterface.h"

namespace qk {

void PlatformLogin::Login(PlatformInterface& bridge, LoginCallback callBack, int type) {
    // A callback passed while another waits is dropped, though the native login is still called.
    if (!mLoginCallBack) mLoginCallBack = std::move(callBack);
    bridge.Login(type);
}

// Empties the slot, so each stored callback runs at most once.
PlatformLogin::LoginCallback PlatformLogin::TakeLoginCallBack() { return std::exchange(mLoginCallBack, nullptr); }

void PlatformLogin::LoginData(std::string_view data) {
    std::optional<NetLoginData> record;
    if (!data.empty()) record = QKModelBase::Create<NetLoginData>(data);
    if (record) record->mState = CallBackStatus::CALL_SUCCESS;
    IsGPLogin = record.has_value();
    // Null tells of a failed login; otherwise the pointer is valid only until the callback
    // returns.
    if (LoginCallback callBack = TakeLoginCallBack()) callBack(record ? &*record : nullptr);
}

}  // namespace qk
