// The single queue between callers and the server transport: pending requests by key, the duplicate
// rule, reply texts matched to requests by command and sequence number, and the time-out to -404,
// all on a tick of 1/60 s of game time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKInstance.h"
#include "runtime/timer/TimerHandle.h"
#include "runtime/timer/TimerOwner.h"

namespace timer {
class TimerScheduler;
}

namespace qk {

class NetData;

// Main thread only: the tick and the transport's reply events both run there. The queue runs for the
// whole process; its tick is a timer of its own owner, so cancelling another owner's group (a battle's
// teardown) leaves it running. Callbacks may add requests and replies; replies added during a tick
// are matched in the same tick.
class CommandService : public QKInstance<CommandService> {
public:
    static constexpr float TickSeconds = 0.016666668f;      // game time: the queue stands still at time scale 0
    static constexpr std::int64_t ResendAfterMillis = 5001;  // a pending key may be sent again this long after
    static constexpr int TimeoutErrorCode = -404;           // ErrorCode of a request without reply
    static constexpr int UnreadableErrorCode = -1;          // ErrorCode when "mError" is not an int

    // How HTTP requests leave the queue.
    using HttpSender = std::function<void(NetData& netData)>;

    // Public so that tests and tools can run a queue of their own; the game uses Instance().
    CommandService() = default;

    // Registers the tick on GameEntryBase::Timer (an error is logged without one), replacing this
    // queue's earlier registration.
    void InitData() override;
    // Replaces the transport; without one, NetService::Instance().HttpUrl.
    void SetHttpSender(HttpSender sender) { m_HttpSender = std::move(sender); }

    void AddCommand(const std::shared_ptr<NetData>& netData) { AddExecuteCommand(netData); }
    // Nothing for a Queue request or one the duplicate rule refuses; a request whose RequestStatus is
    // not RS_MYDATA stays registered unsent; otherwise RCT_WSocket goes to the socket channel (when
    // one is installed), RCT_Http to the transport, other channels nowhere.
    void AddExecuteCommand(const std::shared_ptr<NetData>& netData);
    // Registration and the duplicate rule: RCT_WSocket requests are accepted and never registered; a
    // free key registers the request; a taken key is taken over when this request's own Time lies
    // ResendAfterMillis or more in the past. A refused synchronous request makes the pending
    // asynchronous one synchronous.
    bool CheckCommand(const std::shared_ptr<NetData>& netData);
    void RemoveCommand(const NetData& netData);
    // A reply text from the transport; empty texts are ignored.
    void AddExecuteCommand(std::string data);

    // Matches one reply text and dispatches it (handler, then callback); the matched request, or null
    // for a text that is dropped: not JSON, "responseMsg" or "mData" not an object, no pending key.
    std::shared_ptr<NetData> GetNetDateFromList(std::string_view rootData);
    // The text has a member "responseMsg" whose value is an array.
    static bool CheckIsArray(std::string_view data);
    // Command alone when Index is 0 or the command is "time"; else "<Command>_<Index>".
    static std::string GetKey(const NetData& netData);

    // The tick: every reply text received, then the time-out scan.
    void ExecuteCommand();
    // Fails the first pending request (RequestStatus not RS_NONE) older than the web-request
    // component's time-out with -404; at most one per tick. A time-out of 0 or below waits for ever.
    void CommandCheckAll();

    // Requests pending under a key.
    int Count() const { return static_cast<int>(mCommandList.size()); }

private:
    using Pending = std::pair<std::string, std::shared_ptr<NetData>>;

    std::vector<Pending>::iterator Find(std::string_view key);
    // The failure callback, then the handler's ErrorCommand, of a request already unregistered.
    void Fail(const std::string& key, const std::shared_ptr<NetData>& request);
    void Send(NetData& netData);

    std::vector<std::string> mCommands;      // reply texts since the last tick, in arrival order
    std::vector<Pending> mCommandList;       // pending requests in registration order
    std::vector<std::shared_ptr<NetData>> mRemoveList;
    HttpSender m_HttpSender;
    // The scheduler the tick runs on, by checked handle: a reset registry or a scheduler that is gone
    // reads as null.
    RegisteredRef<timer::TimerScheduler> m_Timers;
    timer::TimerHandle m_Tick;
    timer::TimerOwnerToken m_TimerOwner;  // the tick dies with the queue
};

}  // namespace qk
