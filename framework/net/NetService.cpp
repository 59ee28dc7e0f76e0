// The HTTP transport: requests out through the framework's web-request component, replies and
// failures back to the command queue as reply texts.
#include "framework/net/NetService.h"

#include <any>
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKConfigComponent.h"
#include "framework/core/QKDebug.h"
#include "framework/core/StringUtils.h"
#include "framework/net/CommandService.h"
#include "framework/net/NetData.h"
#include "runtime/appfw/event/EventArgsCast.h"
#include "runtime/appfw/json/Json.h"
#include "runtime/appfw/text/TextFormat.h"
#include "runtime/appfw/webrequest/WebRequestComponent.h"
#include "runtime/appfw/webrequest/WebRequestEvents.h"

namespace qk {
namespace {

// Turns queued requests into framework web requests, and the framework's success and failure
// events back into reply texts for the command queue. InitData has to run first, because it
// subscribes to both events and reads the base address. HttpUrl and CustomRequest file the serial
// id that the web component returns in separate containers; the event handlers look there to tell
// downloads from queue requests and to pass over ids filed in neither. The command and sequence
// number a reply needs travel in the request's own user data, so nothing else about a sent request
// is kept here.
bool ShowNetLog() {
    const QKConfigComponent* config = GameEntryBase::QKConfig.Get();
    return config && config->IsShowNetLog();
}

// The user data this service gives its requests, as JSON; nothing for anything else.
std::optional<appfw::JsonValue> RequestUserData(const std::any& userData) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so user data
    // that is not a std::string simply reads as nothing.
    const auto* text = std::any_cast<std::string>(&userData);
    if (!text) return std::nullopt;
    appfw::JsonParseResult parsed = appfw::ParseJson(*text);
    // Valid JSON that is an array or a plain value is turned away too, so callers can search the
    // result for members without checking its kind.
    if (!parsed.ok || !parsed.value.is_object()) return std::nullopt;
    return std::move(parsed.value);
}

std::string MemberText(const appfw::JsonValue& object, std::string_view name) {
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The JSON object text without its closing brace, for a last member written with the blank the
// reply and user-data layouts have.
std::string OpenObjectText(const appfw::OrderedJson& object) {
    std::string text = appfw::ToJsonText(object);
    // The object needs at least one member, since callers go on with a comma: {"mCommand":"a"}
    // becomes {"mCommand":"a" and the caller adds the last member and the closing brace.
    text.pop_back();
    return text;
}

}  // namespace

void CustomWebRequest::Succeed(const appfw::WebRequestSuccessEventArgs& args) {
    // The handler is taken out and the field cleared before the call, so a handler that comes back
    // to this object cannot fire twice. The explicit nullptr is needed because a moved-from
    // std::function may still hold something.
    SucceedHandler handler = std::move(OnSucceed);
    OnSucceed = nullptr;
    if (handler) handler(args);
}

void CustomWebRequest::Fail(const appfw::WebRequestFailureEventArgs& args) {
    FailHandler handler = std::move(OnFail);
    OnFail = nullptr;
    if (handler) handler(args);
}

NetService::~NetService() { Unsubscribe(); }

void NetService::Unsubscribe() {
    // The tokens are handed back only while the reference still yields the component. Resetting it
    // afterwards makes a second call, such as the destructor's, do nothing.
    if (appfw::EventComponent* events = m_Events.Get()) {
        events->Unsubscribe(appfw::WebRequestSuccessEventArgs::EventId, m_SuccessToken);
        events->Unsubscribe(appfw::WebRequestFailureEventArgs::EventId, m_FailureToken);
    }
    m_Events.Reset();
}

void NetService::InitData() {
    // A repeated InitData would otherwise overwrite the tokens of the first subscription, leaving
    // handlers that hold this object's pointer with no way to remove them.
    Unsubscribe();
    m_Events = RegisteredRef(GameEntryBase::Event);
    if (appfw::EventComponent* events = m_Events.Get()) {
        using Success = appfw::WebRequestSuccessEventArgs;
        using Failure = appfw::WebRequestFailureEventArgs;
        m_SuccessToken = events->Subscribe(
            Success::EventId, [this](appfw::EventSender, const appfw::GameEventArgs& e) {
                if (const auto* success = appfw::EventArgsAs<Success>(e, "NetService")) OnWebRequestSuccess(*success);
            });
        m_FailureToken = events->Subscribe(
            Failure::EventId, [this](appfw::EventSender, const appfw::GameEventArgs& e) {
                if (const auto* failure = appfw::EventArgsAs<Failure>(e, "NetService")) OnWebRequestFailure(*failure);
            });
    } else {
        QKDebug::Error("NetService: no event component is registered; no reply will arrive.");
    }
    const QKConfigComponent* config = GameEntryBase::QKConfig.Get();
    if (!config) {
        QKDebug::Error("NetService: no configuration component is registered; the server address stays '" +
                       mServerUrl + "'.");
        return;
    }
    const std::string key = config->IsDebugTestUrl ? "TestUrl" : "OnlineUrl";
    if (const std::string* url = config->NetConfigs().Find(key)) {
        mServerUrl = *url;
    } else {
        QKDebug::Error("NetService: the configuration has no '" + key + "'; the server address stays '" + mServerUrl +
                       "'.");
    }
}

// Looked up for each reply, so a queue set through UseCommandService also receives the replies to
// requests sent before it was set.
CommandService& NetService::Queue() { return m_Queue ? *m_Queue : CommandService::Instance(); }

void NetService::HttpUrl(NetData& netData) {
    const std::string& base = netData.UrlStr.empty() ? mServerUrl : netData.UrlStr;
    std::string address = base;
    std::optional<std::vector<std::uint8_t>> postData;
    // A third-party request skips this block: its address stays the bare base and postData stays
    // unset, which selects the GET further down.
    if (!netData.ThirdPartyUrl) {
        // Nothing is put between base and command, so the base has to bring its own trailing
        // slash: one ending in "/" with the command "login" ends in "/login.action".
        address = appfw::Format("{0}{1}.action", base, netData.Command);
        const std::string envelope = netData.Serialize();
        const bool log = ShowNetLog();
        if (log) {
            QKDebug::Log(appfw::Format("原始数据= {0}", envelope));
            QKDebug::Log(appfw::Format("{0}?{1}={2}", address, "requestMsg", envelope));
        }
        const std::string postText = "requestMsg=" + StringUtils::CompressString(envelope);
        postData.emplace(postText.begin(), postText.end());
        if (log) {
            QKDebug::Log(appfw::Format("data base64 = {0}", postText));
            QKDebug::Log(appfw::Format("postData={0}", postText));
        }
    }
    appfw::OrderedJson userData = appfw::OrderedJson::object();
    userData["mCommand"] = netData.Command;
    // Sent as text because MemberText reads strings only; a plain number would come back empty in
    // the reply.
    userData["mTimestamp"] = std::to_string(netData.Index);
    userData["lib-encoding"] = LibEncoding;
    // The flag is the text "True" or "False", which OnWebRequestSuccess compares literally. For
    // command "login" and index 7 the whole is
    // {"mCommand":"login","mTimestamp":"7","lib-encoding":"libVuGameZip",
    // "ThirdPartyUrl":"False"}.
    std::string userText = OpenObjectText(userData) + ", \"ThirdPartyUrl\":\"" +
                           (netData.ThirdPartyUrl ? "True" : "False") + "\"}";

    appfw::WebRequestComponent* web = GameEntryBase::WebRequest;
    if (!web) {
        QKDebug::Error("NetService: no web-request component is registered; '" + netData.Command + "' is not sent.");
        return;
    }
    std::any user(std::move(userText));
    // Only one branch runs, so address and user data are moved from once. The id exists only after
    // this call, and an event handled before it is filed below would be ignored.
    const int serialId = postData ? web->AddWebRequest(std::move(address), std::move(*postData), std::move(user))
                                  : web->AddWebRequest(std::move(address), std::move(user));
    mNetRequestDict.insert(serialId);
}

void NetService::CustomRequest(CustomWebRequest request) {
    appfw::WebRequestComponent* web = GameEntryBase::WebRequest;
    if (!web) {
        QKDebug::Error("NetService: no web-request component is registered; '" + request.URL + "' is not fetched.");
        return;
    }
    const int serialId = web->AddWebRequest(request.URL);
    // The request is moved only after its URL was passed on above. insert_or_assign also suits a
    // type without a default constructor, which operator[] would need.
    mCustomWebRequestDict.insert_or_assign(serialId, std::move(request));
}

std::string NetService::TransportReply(const std::any& userData, std::string_view data) {
    const std::optional<appfw::JsonValue> request = RequestUserData(userData);
    appfw::OrderedJson message = appfw::OrderedJson::object();
    message["mCommand"] = request ? MemberText(*request, "mCommand") : std::string();
    message["mTimestamp"] = request ? MemberText(*request, "mTimestamp") : std::string();
    // The data goes in as raw JSON and must be valid by itself; the two closing braces end the
    // inner and the outer object. Command "login", number 7 and data {"mError":-404} give
    // {"responseMsg":{"mCommand":"login","mTimestamp":"7","mData":{"mError":-404} } }.
    return "{\"responseMsg\":" + OpenObjectText(message) + ",\"mData\":" + std::string(data) + " } }";
}

void NetService::OnWebRequestSuccess(const appfw::WebRequestSuccessEventArgs& e) {
    if (const auto download = mCustomWebRequestDict.find(e.SerialId); download != mCustomWebRequestDict.end()) {
        // Taken out and erased before the callback runs, so the callback may start another
        // download without disturbing an entry still in use here.
        CustomWebRequest request = std::move(download->second);
        mCustomWebRequestDict.erase(download);
        request.Succeed(e);
        return;
    }
    // An id not filed here belongs to some other user of the web component. Erasing it also means
    // a request is answered at most once.
    if (mNetRequestDict.erase(e.SerialId) == 0) return;
    const std::vector<std::uint8_t>& bytes = e.GetWebResponseBytes();
    if (bytes.empty()) return;  // no reply: the queue's time-out fails the request
    const std::optional<appfw::JsonValue> request = RequestUserData(e.UserData);
    std::string reply;
    // The body of a third-party reply is not passed on: the queue only learns that the request
    // succeeded, with an empty mValue. An empty body has already returned above, for these
    // requests too.
    if (request && MemberText(*request, "ThirdPartyUrl") == "True") {
        reply = TransportReply(e.UserData, R"({"mValue":""})");
    } else {
        std::optional<std::string> text =
            StringUtils::DecompressString({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
        if (!text) return;  // logged; no reply
        reply = std::move(*text);
        if (ShowNetLog()) QKDebug::Log("responseJson：" + reply);
        // A reply that holds only the inner object is wrapped so the queue gets one layout:
        // {"a":1} becomes {"responseMsg":{"a":1}}.
        if (reply.find("responseMsg") == std::string::npos) reply = "{\"responseMsg\":" + reply + "}";
    }
    Queue().AddExecuteCommand(std::move(reply));
}

void NetService::OnWebRequestFailure(const appfw::WebRequestFailureEventArgs& e) {
    if (const auto download = mCustomWebRequestDict.find(e.SerialId); download != mCustomWebRequestDict.end()) {
        CustomWebRequest request = std::move(download->second);
        mCustomWebRequestDict.erase(download);
        request.Fail(e);
        return;
    }
    if (mNetRequestDict.erase(e.SerialId) == 0) return;
    // Unlike an empty or undecodable reply, a failed transfer is answered at once, so the queue
    // need not wait for its time-out. Third-party requests get the same error reply.
    Queue().AddExecuteCommand(
        TransportReply(e.UserData, "{\"mError\":" + std::to_string(CommandService::TimeoutErrorCode) + "}"));
    QKDebug::Log("请求失败" + e.ErrorMessage);
}

}  // namespace qk
