// The connectivity probe's tries and its switch to the next page after three failures in a row.
#include "framework/net/CheckNetService.h"

#include "framework/core/QKDebug.h"
#include "framework/net/CommandService.h"
#include "framework/net/NetData.h"

namespace qk {

// Each check gets a new token in m_Check. Requests hold it weakly, so only its lifetime matters,
// not the int in it. Replacing or dropping the token cuts off results still on their way from an
// earlier check.
void CheckNetService::StartDoCheckNet(CallBack callBack) {
    if (mDoChecking) return;
    QKDebug::Log("开始检查网络状态");
    mDoChecking = true;
    mCallBack = std::move(callBack);
    mCheckCount = 0;
    m_Check = std::make_shared<int>(0);
    DoAddCommand();
}

void CheckNetService::StopCheckNet() { Reset(); }

void CheckNetService::DoAddCommand() {
    // With no pages the failure is fed straight back: OnResult and DoAddCommand call each other
    // until the third failure, and the caller hears false before StartDoCheckNet returns.
    if (mCheckUrls.empty()) {
        OnResult(CallBackStatus::CALL_FALIED);
        return;
    }
    std::weak_ptr<int> check = m_Check;
    auto request = std::make_shared<NetData>(
        "CheckConnectService", std::nullopt,
        [this, check](CallBackStatus status, NetData&) {
            // The token is tested before this is touched, because the probe may already be
            // destroyed when the queue answers.
            if (!check.expired()) OnResult(status);
        },
        false, true, true);
    request->UrlStr = mCheckUrls[static_cast<std::size_t>(mUrlIndex)];
    request->ThirdPartyUrl = true;
    (m_Queue ? *m_Queue : CommandService::Instance()).AddExecuteCommand(request);
}

void CheckNetService::OnResult(CallBackStatus status) {
    bool connected = false;
    if (status == CallBackStatus::CALL_SUCCESS) {
        QKDebug::Log("检查网络链接成功!");
        connected = true;
    } else {
        QKDebug::Log("检查网络链接失败!");
        // Failures 1 and 2 try the same page again; failure 3 moves on. Two pages therefore take
        // six failures before the answer is false.
        if (++mCheckCount < TriesPerAddress) {
            DoAddCommand();
            return;
        }
        if (mUrlIndex + 1 < static_cast<int>(mCheckUrls.size())) {
            QKDebug::Log("连续3次失败，切换网址检查");
            ++mUrlIndex;
            mCheckCount = 0;
            DoAddCommand();
            return;
        }
    }
    // The callback is moved out before Reset clears it, and runs last: a check it starts would
    // otherwise be wiped by the Reset.
    CallBack answer = std::move(mCallBack);
    Reset();
    if (answer) answer(connected);
}

void CheckNetService::Reset() {
    mCallBack = nullptr;
    mDoChecking = false;
    mCheckCount = 0;
    mUrlIndex = 0;
    m_Check.reset();
}

}  // namespace qk
