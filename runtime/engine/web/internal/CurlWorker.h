// The web requests' one worker thread: a curl multi handle running every transfer at once, fed by
// a queue of starts and cancels from the main thread. Finished transfers go to a sink on the worker.
#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime/engine/web/WebRequest.h"
#include "runtime/engine/web/WebResponse.h"
#include "runtime/engine/web/internal/TransferProgress.h"

namespace engine {

struct CurlLibrary;
class CurlTransfer;

class CurlWorker {
public:
    // Called on the worker thread (on the caller of Start once curl turned out unusable; on the worker
    // for starts queued while it was finding that out), once per started transfer that finishes by
    // itself: not for cancelled ones, nor for those running at shutdown.
    using Sink = std::function<void(std::uint64_t id, WebResponse response)>;

    explicit CurlWorker(Sink sink);
    // Cancels every transfer and joins the thread; the sink is not called from then on.
    ~CurlWorker();
    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

    // Any thread. The id names the transfer for Cancel and for the sink.
    void Start(std::uint64_t id, WebRequest request, std::shared_ptr<TransferProgress> progress);
    // Any thread. Drops the transfer, its result unseen; ids that finished already are ignored.
    void Cancel(std::uint64_t id);

private:
    struct PendingStart {
        std::uint64_t Id;
        WebRequest Request;
        std::shared_ptr<TransferProgress> Progress;
    };

    // Loads curl and makes the multi handle on the worker thread; false (every queued start failed)
    // when that is not possible.
    bool OpenMulti();
    void Run();
    void TakeCommands();
    void Begin(PendingStart start);
    void Drop(std::uint64_t id);
    void CollectFinished();

    Sink m_Sink;

    std::mutex m_Mutex;  // guards the fields below up to m_Stopping
    // Set once by the worker when curl is open; read by other threads under the mutex, and by the
    // worker and the destructor (after the join) without it.
    const CurlLibrary* m_Curl = nullptr;
    CURLM* m_Multi = nullptr;
    bool m_Unusable = false;  // curl could not be opened: every start fails at once
    std::vector<PendingStart> m_Starts;
    std::vector<std::uint64_t> m_Cancels;
    bool m_Stopping = false;

    std::map<std::uint64_t, std::unique_ptr<CurlTransfer>> m_Running;  // worker thread only
    std::vector<PendingStart> m_StartsTaken;                           // worker thread only, reused
    std::vector<std::uint64_t> m_CancelsTaken;                         // worker thread only, reused
    std::thread m_Thread;
};

}  // namespace engine
