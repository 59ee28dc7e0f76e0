// The command queue: registration and the duplicate rule, reply matching, the time-out scan and the
// tick that runs them.
#include "framework/net/CommandService.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>

#include "framework/core/GameEntryBase.h"
#include "framework/core/ProcessStateResets.h"
#include "framework/core/QKDebug.h"
#include "framework/core/QKTimeUtils.h"
#include "framework/net/CommandDelegate.h"
#include "framework/net/NetData.h"
#include "framework/net/NetService.h"
#include "framework/net/QKSocketInterface.h"
#include "runtime/appfw/json/Json.h"
#include "runtime/appfw/webrequest/WebRequestComponent.h"
#include "runtime/timer/TimerScheduler.h"

namespace qk {
namespace {

// A member read as text: a string as it is, an integer in decimal, anything else (or none) empty.
std::string MemberText(const appfw::OrderedJson& object, std::string_view name) {
    const auto it = object.find(name);
    if (it == object.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    // A number is accepted as well as a text, so a reply stamped 12 and one stamped "12" lead to
    // the same key.
    if (it->is_number_integer()) return std::to_string(it->get<std::int64_t>());
    return {};
}

// "mError" as an integer: a JSON integer, a whole number, or a text holding a decimal integer.
// A number outside the int range is not one: cut down, it could read as 0 and pass for a success.
std::optional<int> ReadErrorCode(const appfw::OrderedJson& value) {
    constexpr double kLowest = std::numeric_limits<int>::lowest();
    constexpr double kHighest = std::numeric_limits<int>::max();
    // Unsigned values are tested first because is_number_integer is true for them too, and a huge
    // one read as int64 would turn negative. 4294967296 is refused here; cut to 32 bits it would
    // be 0, which means success.
    if (value.is_number_unsigned()) {
        const std::uint64_t number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(number);
    }
    if (value.is_number_integer()) {
        const std::int64_t number = value.get<std::int64_t>();
        if (number < kLowest || number > kHighest) return std::nullopt;
        return static_cast<int>(number);
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // Written as a negated range test so that NaN, which fails every comparison, is refused as
        // well. 2.0 gives 2; 2.5 is refused.
        if (!(number >= kLowest && number <= kHighest) || number != std::trunc(number)) return std::nullopt;
        return static_cast<int>(number);
    }
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    int code = 0;
    // from_chars stops at the first character it can't use, so the end must be checked too: "-7"
    // gives -7, while "12a", " 12" and a number too large for an int are refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return code;
}

// Runs one reply's callbacks; whatever they throw is logged, so the queue goes on with the next text.
template <class Dispatch>
void Guarded(const std::string& key, Dispatch&& dispatch) {
    // An exception that got past this point would end ExecuteCommand's loop before the texts are
    // cleared and the time-out scan is run.
    try {
        dispatch();
    } catch (const std::exception& e) {
        QKDebug::Error("CommandService: the callbacks of '" + key + "' failed: " + e.what());
    } catch (...) {
        QKDebug::Error("CommandService: the callbacks of '" + key + "' failed.");
    }
}

}  // namespace

void CommandService::InitData() {
    // The old tick is cancelled through the scheduler that issued its handle, so this must come
    // before m_Timers is pointed at the current one.
    if (timer::TimerScheduler* timers = m_Timers.Get()) timers->Cancel(m_Tick);
    m_Timers = RegisteredRef(GameEntryBase::Timer);
    timer::TimerScheduler* timers = m_Timers.Get();
    if (!timers) {
        QKDebug::Error("CommandService: no timer scheduler is registered; the command queue does not tick.");
        return;
    }
    m_Tick = timers->Repeat(TickSeconds, timer::RepeatForever, [this] { ExecuteCommand(); }, timer::TimerClock::Game,
                            m_TimerOwner);
}

// Index 7 of "findMail" gives "findMail_7". New requests draw their own Index, so such a key is
// normally taken only when the same request is added again. All "time" requests share one key, so
// a second one meets the duplicate rule while the first is pending.
std::string CommandService::GetKey(const NetData& netData) {
    if (netData.Index == 0 || netData.Command == "time") return netData.Command;
    return netData.Command + "_" + std::to_string(netData.Index);
}

// The iterator is valid only until mCommandList next grows or shrinks.
std::vector<CommandService::Pending>::iterator CommandService::Find(std::string_view key) {
    return std::find_if(mCommandList.begin(), mCommandList.end(),
                        [key](const Pending& pending) { return pending.first == key; });
}

void CommandService::AddExecuteCommand(const std::shared_ptr<NetData>& netData) {
    if (!netData || netData->Queue) return;
    // Registration comes before the status test below, which is why a request that isn't RS_MYDATA
    // ends up pending without being sent.
    if (!CheckCommand(netData)) return;
    if (netData->RequestStatus != ERequestStatus::RS_MYDATA) return;
    switch (netData->RequestConnectType) {
        case ERequestConnectType::RCT_WSocket:
            // The request was not registered, so no reply text can be matched to it and it can't
            // time out here.
            if (QKSocketInterface* socket = QKSocketInterface::Delegate()) socket->SendMsg(*netData);
            break;
        case ERequestConnectType::RCT_Http: Send(*netData); break;
        default: break;
    }
}

void CommandService::Send(NetData& netData) {
    if (m_HttpSender) m_HttpSender(netData);
    else NetService::Instance().HttpUrl(netData);
}

bool CommandService::CheckCommand(const std::shared_ptr<NetData>& netData) {
    if (netData->RequestConnectType == ERequestConnectType::RCT_WSocket) return true;
    std::string key = GetKey(*netData);
    const auto pending = Find(key);
    if (pending == mCommandList.end()) {
        mCommandList.emplace_back(std::move(key), netData);
        return true;
    }
    // The age is that of the request being added, not of the pending one. Adding the same request
    // again 5000 ms after its Time was set is refused, at 5001 ms it is accepted. A freshly
    // created request is too young to take over a key.
    if (QKTimeUtils::CurrentTimeMillis() - netData->Time >= ResendAfterMillis) {
        // Erasing and appending moves the key to the end of the list, which is the order the
        // time-out scan follows. If another request held the key, it is dropped without its
        // callback being called.
        mCommandList.erase(pending);
        mCommandList.emplace_back(std::move(key), netData);
        return true;
    }
    if (!netData->Asyn && pending->second->Asyn) pending->second->Asyn = false;
    return false;
}

// Removes whichever request holds the key, which need not be the same object.
void CommandService::RemoveCommand(const NetData& netData) {
    const auto pending = Find(GetKey(netData));
    if (pending != mCommandList.end()) mCommandList.erase(pending);
}

// The text is only stored. Matching waits for the tick, so the callbacks run from there and not
// inside the transport's event.
void CommandService::AddExecuteCommand(std::string data) {
    if (!data.empty()) mCommands.push_back(std::move(data));
}

bool CommandService::CheckIsArray(std::string_view data) {
    const appfw::JsonParseResult parsed = appfw::ParseJson(data);
    if (!parsed.ok || !parsed.value.is_object()) return false;
    const auto message = parsed.value.find("responseMsg");
    return message != parsed.value.end() && message->is_array();
}

std::shared_ptr<NetData> CommandService::GetNetDateFromList(std::string_view rootData) {
    // Ordered, so that the handler sees "mData" with its members as the server wrote them.
    const appfw::OrderedJson root = appfw::OrderedJson::parse(rootData, nullptr, false);
    // Parsing runs with exceptions turned off, so malformed text comes back as a discarded value
    // instead of throwing.
    if (root.is_discarded() || !root.is_object()) {
        QKDebug::Error("CommandService: a reply that is not a JSON object is dropped.");
        return nullptr;
    }
    const auto message = root.find("responseMsg");
    if (message == root.end() || message->is_array()) return nullptr;
    if (!message->is_object()) {
        QKDebug::Error("CommandService: a reply whose \"responseMsg\" is not an object is dropped.");
        return nullptr;
    }
    const std::string command = MemberText(*message, "mCommand");
    if (command.empty()) return nullptr;
    const std::string stamp = MemberText(*message, "mTimestamp");
    // Builds the same form as GetKey: "findMail" with stamp "7" becomes "findMail_7". Without a
    // stamp the bare command is the key, which is the form a "time" request is registered under.
    const std::string key = stamp.empty() ? command : command + "_" + stamp;
    const auto pending = Find(key);
    // A second reply, or one that comes after the time-out, ends here silently because its key is
    // gone.
    if (pending == mCommandList.end()) return nullptr;
    const auto data = message->find("mData");
    // The request is still registered at this point, so a reply dropped here leaves it waiting for
    // another reply or the time-out.
    if (data == message->end() || !data->is_object()) {
        QKDebug::Error("CommandService: the reply to '" + key + "' has no \"mData\" object and is dropped.");
        return nullptr;
    }

    // This copy keeps the request alive once its list entry is erased below.
    std::shared_ptr<NetData> request = pending->second;
    // A request may be sent more than once, so a code left from an earlier failure must not decide
    // this reply. Without "mError" the 0 stays and the reply counts as a success.
    request->ErrorCode = 0;
    if (const auto error = data->find("mError"); error != data->end()) {
        if (const std::optional<int> code = ReadErrorCode(*error)) {
            request->ErrorCode = *code;
        } else {
            // The server marked the reply with an error it did not spell as a number: still a failure.
            request->ErrorCode = UnreadableErrorCode;
            QKDebug::Error("CommandService: the reply to '" + key + "' has an \"mError\" that is not an integer (" +
                           appfw::ToJsonText(*error) + "); the request fails with " +
                           std::to_string(UnreadableErrorCode) + ".");
        }
    }
    // Unregistered before anything is called: a callback that fails cannot get the reply delivered again.
    mCommandList.erase(pending);
    if (request->ErrorCode != 0) {
        Fail(key, request);
        return request;
    }
    Guarded(key, [&] {
        // The handler runs first so that the callback finds ResponseData filled. Both share one
        // guard: if the handler throws, the callback is skipped. Without a handler the callback
        // still reports success, with ResponseData as it was.
        if (CommandDelegate::Delegate) CommandDelegate::Delegate->ExecuteCommand(*request, appfw::ToJsonText(*data));
        else QKDebug::Log("CommandDelegate.Delegate is null");
        if (request->CallBackFc) request->CallBackFc(CallBackStatus::CALL_SUCCESS, *request);
    });
    return request;
}

void CommandService::Fail(const std::string& key, const std::shared_ptr<NetData>& request) {
    // The order is the reverse of the success path: the caller's callback first, then the handler.
    // ErrorCode must be set before this is called, since both may read it.
    Guarded(key, [&] {
        if (request->CallBackFc) request->CallBackFc(CallBackStatus::CALL_FALIED, *request);
        if (CommandDelegate::Delegate) CommandDelegate::Delegate->ErrorCommand(*request);
    });
}

void CommandService::ExecuteCommand() {
    // By index, and each text taken out before it is matched: callbacks may append replies (matched in
    // this same tick), which can move the list.
    for (std::size_t i = 0; i < mCommands.size(); ++i) {
        const std::string text = std::move(mCommands[i]);
        if (!text.empty()) GetNetDateFromList(text);
    }
    mCommands.clear();
    // Runs after the replies, so a reply already received wins over a time-out that falls due in
    // the same tick.
    CommandCheckAll();
}

void CommandService::CommandCheckAll() {
    mRemoveList.clear();
    const float timeoutSeconds = GameEntryBase::WebRequest ? GameEntryBase::WebRequest->Timeout()
                                                           : appfw::WebRequestComponent::DefaultTimeoutSeconds;
    if (timeoutSeconds > 0.0f) {
        const std::int64_t now = QKTimeUtils::CurrentTimeMillis();
        const double limitMillis = static_cast<double>(timeoutSeconds) * 1000.0;
        for (const Pending& pending : mCommandList) {
            const NetData& request = *pending.second;
            const double ageMillis = static_cast<double>(now - request.Time);
            // The age counts from Time, which Serialize renews. With a time-out of 30 s the limit
            // is 30000 ms: an age of 30000 still waits, 30001 fails.
            if (request.RequestStatus != ERequestStatus::RS_NONE && ageMillis > limitMillis) {
                mRemoveList.push_back(pending.second);
                // Stops at the first match, in registration order; three overdue requests take
                // three ticks to fail.
                break;
            }
        }
    }
    for (const std::shared_ptr<NetData>& request : mRemoveList) {
        // The key is freed before the callback runs, so the callback may add the same request
        // again and have it registered as new. Callbacks can change mCommandList, which is why
        // this loop walks the separate mRemoveList.
        RemoveCommand(*request);
        request->ErrorCode = TimeoutErrorCode;
        Fail(GetKey(*request), request);
    }
    mRemoveList.clear();
}

namespace {
// Registers a reset that uninstalls the socket channel; after it, RCT_WSocket requests go nowhere
// until a channel is installed again.
const bool kResetAdded =
    ProcessStateResets::Add(ResetLayer::Framework, "QKSocketInterface", [] { QKSocketInterface::Install(nullptr); });
}  // namespace

}  // namespace qk
