// The HTTP transport of the command queue: queued requests become framework web requests (the
// envelope compressed into a form post), and the framework's success and failure events become reply
// texts for the queue. It also serves plain GET downloads for other parts.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKInstance.h"
#include "runtime/appfw/event/EventComponent.h"

namespace appfw {
class WebRequestSuccessEventArgs;
class WebRequestFailureEventArgs;
}  // namespace appfw

namespace qk {

class CommandService;
class NetData;

// A plain GET download and what to call when it ends; each callback fires at most once.
struct CustomWebRequest {
    using SucceedHandler = std::function<void(const appfw::WebRequestSuccessEventArgs& args)>;
    using FailHandler = std::function<void(const appfw::WebRequestFailureEventArgs& args)>;

    std::string URL;
    SucceedHandler OnSucceed;
    FailHandler OnFail;

    CustomWebRequest(std::string url, SucceedHandler onSucceed, FailHandler onFail)
        : URL(std::move(url)), OnSucceed(std::move(onSucceed)), OnFail(std::move(onFail)) {}

    // Calls the handler when set, then clears it.
    void Succeed(const appfw::WebRequestSuccessEventArgs& args);
    void Fail(const appfw::WebRequestFailureEventArgs& args);
};

// Main thread: framework events are delivered during the event component's update. Uses the
// registry's event, web-request and configuration components; they must outlive the service.
//
// Wire form of a server request: POST "<base><command>.action", header "lib-encoding: libVuGameZip",
// form post of "requestMsg=" + StringUtils::CompressString(envelope) (the whole text form-escaped by
// the agent helper). A reply is Base64(GZip(JSON)), {"responseMsg":{...}} or only its inner object.
// Every failure becomes the reply {"mError":-404} of its request; a reply that does not decode is no
// reply (the queue's time-out fails the request).
class NetService : public QKInstance<NetService> {
public:
    static constexpr std::string_view LibEncoding = "libVuGameZip";
    // The base address until InitData reads the scene's: a name that never resolves.
    static constexpr std::string_view DefaultServerUrl = "https://game-server.invalid/";

    // Public so that tests and tools can run a transport of their own; the game uses Instance().
    NetService() = default;
    ~NetService() override;

    // Subscribes to the web-request success and failure events; the base address becomes the
    // configuration's "OnlineUrl" ("TestUrl" when IsDebugTestUrl). A missing entry or component is
    // logged and the address stays as it was.
    void InitData() override;
    // Replies go to this queue; without one, CommandService::Instance().
    void UseCommandService(CommandService& queue) { m_Queue = &queue; }

    // Sends one queued request: to "<UrlStr or the base address><Command>.action" with the envelope,
    // or for a ThirdPartyUrl request a GET of UrlStr (the base address when empty) without one. The
    // framework's user data is {"mCommand","mTimestamp","lib-encoding", "ThirdPartyUrl"}.
    void HttpUrl(NetData& netData);
    // A GET of request.URL, reported to the request's callbacks.
    void CustomRequest(CustomWebRequest request);

    const std::string& ServerUrl() const { return mServerUrl; }

private:
    void OnWebRequestSuccess(const appfw::WebRequestSuccessEventArgs& e);
    void OnWebRequestFailure(const appfw::WebRequestFailureEventArgs& e);
    // The reply text of the transport's own replies: {"responseMsg":{"mCommand","mTimestamp","mData":<data>} }
    // with command and sequence number from the request's user data.
    static std::string TransportReply(const std::any& userData, std::string_view data);
    CommandService& Queue();
    void Unsubscribe();

    std::string mServerUrl{DefaultServerUrl};
    std::map<int, CustomWebRequest> mCustomWebRequestDict;  // pending downloads by serial id
    std::set<int> mNetRequestDict;                          // pending queue requests by serial id
    CommandService* m_Queue = nullptr;
    RegisteredRef<appfw::EventComponent> m_Events;  // the registered component its replies come from
    appfw::EventToken m_SuccessToken = 0;
    appfw::EventToken m_FailureToken = 0;
};

}  // namespace qk
