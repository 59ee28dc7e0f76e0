// The engine's web requests: Send hands a request to the worker thread and returns a handle; the
// result is polled (IsDone, progress, GetResponse) or delivered to a callback on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/engine/core/MainThreadQueue.h"
#include "runtime/engine/core/SlotTable.h"
#include "runtime/engine/web/WebRequest.h"
#include "runtime/engine/web/WebRequestHandle.h"
#include "runtime/engine/web/WebResponse.h"

namespace engine {

class CurlWorker;
struct TransferProgress;

// Main thread only (the thread that drains the queue given to the constructor). Nothing here
// blocks: transfers run on one worker thread, results come back through that queue.
//
// A request lives from Send until Release, done or not; its response stays readable until then.
// The completion callback runs once, on the main thread during a Drain of the queue, never inside
// Send or Abort; Release before it ran drops it. Callbacks may Send, Abort and Release freely.
class WebService {
public:
    using CompletionCallback = std::function<void(WebRequestHandle handle, const WebResponse& response)>;

    explicit WebService(MainThreadQueue& mainThread = MainThreadQueue::Main());
    // Cancels the requests in flight and joins the worker; no callback runs after this, not even
    // one already queued.
    ~WebService();
    WebService(const WebService&) = delete;
    WebService& operator=(const WebService&) = delete;

    // A request that cannot be sent (bad URL, bad header) is done at once with that failure.
    WebRequestHandle Send(WebRequest request, CompletionCallback onComplete = {});

    // The handle names a request that was sent and not yet released.
    bool IsValid(WebRequestHandle handle) const;
    bool IsDone(WebRequestHandle handle) const;
    // 0..1 of the declared body length while running (0 while unknown), 1 once done.
    float GetDownloadProgress(WebRequestHandle handle) const;
    std::uint64_t GetDownloadedBytes(WebRequestHandle handle) const;
    // Null until done (and for handles that are not valid); lives until Release.
    const WebResponse* GetResponse(WebRequestHandle handle) const;

    // Ends a request in flight as Cancelled: done at once, its callback reports Cancelled once.
    // Done requests are left as they are.
    void Abort(WebRequestHandle handle);
    // Forgets the request (cancelling it when in flight, its callback then never runs). A none
    // handle is ignored; a stale one is a caller's bug.
    void Release(WebRequestHandle handle);

    // Requests sent and not yet released.
    int Count() const;

private:
    // A request's state in its table slot; the handle's Index is the slot's plus one (0 is none).
    struct Slot {
        bool Done = false;
        CompletionCallback OnComplete;
        std::shared_ptr<TransferProgress> Progress;   // shared with the worker's transfer
        std::shared_ptr<const WebResponse> Response;  // shared so a callback may Release its own request
        std::string Description;                      // for log lines, without query or credentials
    };
    struct LifeToken {};

    WebRequestHandle AllocateSlot();
    Slot* Find(WebRequestHandle handle);
    const Slot* Find(WebRequestHandle handle) const;
    void Finish(Slot& slot, WebResponse response);
    void OnTransferFinished(std::uint64_t id, WebResponse response);
    void InvokeCallback(WebRequestHandle handle);
    void PostCallback(WebRequestHandle handle);

    MainThreadQueue& m_MainThread;
    SlotTable<Slot> m_Slots;
    // Queued tasks hold it weakly and do nothing once it is gone: the service has shut down.
    std::shared_ptr<LifeToken> m_Alive;
    std::unique_ptr<CurlWorker> m_Worker;
};

}  // namespace engine
