// The worker loop: take commands, let curl move every transfer along, hand finished ones to the
// sink, then sleep in curl until a socket, a curl timer or a wake-up from Start/Cancel needs us.
#include "runtime/engine/web/internal/CurlWorker.h"

#include <utility>

#include "runtime/engine/core/Log.h"
#include "runtime/engine/web/internal/CurlLibrary.h"
#include "runtime/engine/web/internal/CurlTransfer.h"

namespace engine {
namespace {

// Longest sleep in curl_multi_poll; curl's own timers and wake-ups end it earlier.
constexpr int IdlePollMilliseconds = 1000;

WebResponse Unavailable() {
    return WebResponse::Failure(WebError::ConnectionError, "Web requests are unavailable (no curl multi handle)");
}

}  // namespace

CurlWorker::CurlWorker(Sink sink) : m_Sink(std::move(sink)), m_Thread([this] { Run(); }) {}

CurlWorker::~CurlWorker() {
    CURLM* multi = nullptr;
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
        multi = m_Multi;
    }
    if (multi) m_Curl->curl_multi_wakeup(multi);
    m_Thread.join();
    if (m_Multi) m_Curl->curl_multi_cleanup(m_Multi);
}

void CurlWorker::Start(std::uint64_t id, WebRequest request, std::shared_ptr<TransferProgress> progress) {
    CURLM* multi = nullptr;
    bool unusable = false;
    {
        std::lock_guard lock(m_Mutex);
        unusable = m_Unusable;
        if (!unusable) {
            m_Starts.push_back({id, std::move(request), std::move(progress)});
            multi = m_Multi;
        }
    }
    if (unusable) {
        m_Sink(id, Unavailable());
        return;
    }
    // Before the worker has its handle it takes the queue as soon as it has.
    if (multi) m_Curl->curl_multi_wakeup(multi);
}

void CurlWorker::Cancel(std::uint64_t id) {
    CURLM* multi = nullptr;
    {
        std::lock_guard lock(m_Mutex);
        const auto before = m_Starts.size();
        std::erase_if(m_Starts, [id](const PendingStart& start) { return start.Id == id; });
        if (m_Starts.size() != before || m_Unusable) return;
        m_Cancels.push_back(id);
        multi = m_Multi;
    }
    if (multi) m_Curl->curl_multi_wakeup(multi);
}

bool CurlWorker::OpenMulti() {
    const CurlLibrary* curl = LoadCurl();
    CURLM* multi = curl ? curl->curl_multi_init() : nullptr;
    if (curl && !multi) Log::Error("Web requests: curl_multi_init failed; every request will fail");
    std::vector<PendingStart> refused;
    bool stopping = false;
    {
        std::lock_guard lock(m_Mutex);
        m_Curl = curl;
        m_Multi = multi;
        m_Unusable = multi == nullptr;
        stopping = m_Stopping;
        if (m_Unusable) {
            refused.swap(m_Starts);
            m_Cancels.clear();
        }
    }
    if (!stopping) {
        for (const PendingStart& start : refused) m_Sink(start.Id, Unavailable());
    }
    return multi != nullptr;
}

void CurlWorker::Run() {
    // The library loads here, off the main thread; requests made meanwhile wait in the queue.
    if (!OpenMulti()) return;
    while (true) {
        {
            std::lock_guard lock(m_Mutex);
            if (m_Stopping) break;
        }
        TakeCommands();
        int running = 0;
        m_Curl->curl_multi_perform(m_Multi, &running);
        CollectFinished();
        m_Curl->curl_multi_poll(m_Multi, nullptr, 0, IdlePollMilliseconds, nullptr);
    }
    for (auto& [id, transfer] : m_Running) m_Curl->curl_multi_remove_handle(m_Multi, transfer->Easy());
    m_Running.clear();
}

void CurlWorker::TakeCommands() {
    {
        std::lock_guard lock(m_Mutex);
        m_StartsTaken.swap(m_Starts);
        m_CancelsTaken.swap(m_Cancels);
    }
    for (auto& start : m_StartsTaken) Begin(std::move(start));
    for (const std::uint64_t id : m_CancelsTaken) Drop(id);
    m_StartsTaken.clear();
    m_CancelsTaken.clear();
}

void CurlWorker::Begin(PendingStart start) {
    auto transfer =
        std::make_unique<CurlTransfer>(start.Id, std::move(start.Request), std::move(start.Progress));
    if (!transfer->Easy() || m_Curl->curl_multi_add_handle(m_Multi, transfer->Easy()) != CURLM_OK) {
        m_Sink(start.Id, transfer->SetupFailure());
        return;
    }
    m_Running.emplace(start.Id, std::move(transfer));
}

void CurlWorker::Drop(std::uint64_t id) {
    const auto found = m_Running.find(id);
    if (found == m_Running.end()) return;
    m_Curl->curl_multi_remove_handle(m_Multi, found->second->Easy());
    m_Running.erase(found);
}

void CurlWorker::CollectFinished() {
    int queued = 0;
    while (CURLMsg* message = m_Curl->curl_multi_info_read(m_Multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        CurlTransfer* transfer = nullptr;
        m_Curl->curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        const CURLcode code = message->data.result;
        // The message points into the handle: read it before the handle leaves the multi handle.
        m_Curl->curl_multi_remove_handle(m_Multi, transfer->Easy());
        const std::uint64_t id = transfer->Id();
        WebResponse response = transfer->Finish(code);
        m_Running.erase(id);
        m_Sink(id, std::move(response));
    }
}

}  // namespace engine
