// The connectivity probe: can the device reach the internet? It fetches public web pages through the
// command queue and the HTTP transport as plain GETs, three tries per page, and answers one caller.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/CallBackStatus.h"
#include "framework/core/QKInstance.h"

namespace qk {

class CommandService;

// Main thread only. A try fails by a transport failure (an HTTP status outside 2xx included) or by
// the queue's time-out; a whole 2xx page with a body succeeds. There is no pause between tries.
class CheckNetService : public QKInstance<CheckNetService> {
public:
    using CallBack = std::function<void(bool connected)>;
    static constexpr int TriesPerAddress = 3;

    // Public so that tests and tools can run a probe of their own; the game uses Instance().
    CheckNetService() = default;

    // Requests go to this queue; without one, CommandService::Instance().
    void UseCommandService(CommandService& queue) { m_Queue = &queue; }
    // The pages tried in order (https addresses of well-known sites by default; a deployment setting).
    void SetCheckUrls(std::vector<std::string> urls) { mCheckUrls = std::move(urls); }

    // Ignored while a check runs (that caller is never answered). Otherwise starts at the first page;
    // the answer comes once: true at the first success, false when every page failed three times in a
    // row. The service is idle again before the answer is given, so the callback may start a check.
    void StartDoCheckNet(CallBack callBack);
    // Forgets the caller; a try in flight still completes and answers nobody. The next check starts
    // at the first page again.
    void StopCheckNet();
    bool IsChecking() const { return mDoChecking; }

private:
    void DoAddCommand();
    void OnResult(CallBackStatus status);
    void Reset();

    int mCheckCount = 0;  // failures in a row on the current page
    CallBack mCallBack;
    bool mDoChecking = false;
    int mUrlIndex = 0;
    std::vector<std::string> mCheckUrls{"https://www.bing.com/", "https://www.speedtest.net/"};
    CommandService* m_Queue = nullptr;
    // Each check's own token: results of an earlier check (or of a probe that is gone) are ignored.
    std::shared_ptr<int> m_Check;
};

}  // namespace qk
