// The worker loop: take commands, let curl move every transfer along, hand finished ones to the
// sink, then sleep in curl until a socket, a curl timer or a wake-up from Start/Cancel needs us.
#include "runtime/engine/web/internal/CurlWorker.h"

#include <utility>

#include "runtime/engine/core/Log.h"
#include "runtime/engine/web/internal/CurlTransfer.h"

namespace engine {
namespace {

// Longest sleep in curl_multi_poll; curl's own timers and wake-ups end it earlier.
constexpr int IdlePollMilliseconds = 1000;

void InitCurlOnce() {
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (result != CURLE_OK)
        Log::Error(std::string("Web requests: curl_global_init failed: ") + curl_easy_strerror(result));
}

}  // namespace

CurlWorker::CurlWorker(Sink sink) : m_Sink(std::move(sink)) {
    InitCurlOnce();
    m_Multi = curl_multi_init();
    if (!m_Multi) {
        Log::Error("Web requests: curl_multi_init failed; every request will fail");
        return;
    }
    m_Thread = std::thread([this] { Run(); });
}

CurlWorker::~CurlWorker() {
    if (!m_Multi) return;
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
    }
    curl_multi_wakeup(m_Multi);
    m_Thread.join();
    curl_multi_cleanup(m_Multi);
}

void CurlWorker::Start(std::uint64_t id, WebRequest request, std::shared_ptr<TransferProgress> progress) {
    if (!m_Multi) {
        m_Sink(id, WebResponse::Failure(WebError::ConnectionError,
                                        "Web requests are unavailable (no curl multi handle)"));
        return;
    }
    {
        std::lock_guard lock(m_Mutex);
        m_Starts.push_back({id, std::move(request), std::move(progress)});
    }
    curl_multi_wakeup(m_Multi);
}

void CurlWorker::Cancel(std::uint64_t id) {
    if (!m_Multi) return;
    {
        std::lock_guard lock(m_Mutex);
        const auto before = m_Starts.size();
        std::erase_if(m_Starts, [id](const PendingStart& start) { return start.Id == id; });
        if (m_Starts.size() != before) return;
        m_Cancels.push_back(id);
    }
    curl_multi_wakeup(m_Multi);
}

void CurlWorker::Run() {
    while (true) {
        {
            std::lock_guard lock(m_Mutex);
            if (m_Stopping) break;
        }
        TakeCommands();
        int running = 0;
        curl_multi_perform(m_Multi, &running);
        CollectFinished();
        curl_multi_poll(m_Multi, nullptr, 0, IdlePollMilliseconds, nullptr);
    }
    for (auto& [id, transfer] : m_Running) curl_multi_remove_handle(m_Multi, transfer->Easy());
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
    if (!transfer->Easy() || curl_multi_add_handle(m_Multi, transfer->Easy()) != CURLM_OK) {
        m_Sink(start.Id, transfer->SetupFailure());
        return;
    }
    m_Running.emplace(start.Id, std::move(transfer));
}

void CurlWorker::Drop(std::uint64_t id) {
    const auto found = m_Running.find(id);
    if (found == m_Running.end()) return;
    curl_multi_remove_handle(m_Multi, found->second->Easy());
    m_Running.erase(found);
}

void CurlWorker::CollectFinished() {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(m_Multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        CurlTransfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        const CURLcode code = message->data.result;
        // The message points into the handle: read it before the handle leaves the multi handle.
        curl_multi_remove_handle(m_Multi, transfer->Easy());
        const std::uint64_t id = transfer->Id();
        WebResponse response = transfer->Finish(code);
        m_Running.erase(id);
        m_Sink(id, std::move(response));
    }
}

}  // namespace engine
