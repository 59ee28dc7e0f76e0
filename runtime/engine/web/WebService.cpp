// Request slots with generations on the main thread, the worker behind them, and the hand-over of
// finished transfers through the main-thread queue.
#include "runtime/engine/web/WebService.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "runtime/engine/core/Log.h"
#include "runtime/engine/web/internal/CurlWorker.h"
#include "runtime/engine/web/internal/RequestCheck.h"
#include "runtime/engine/web/internal/TransferProgress.h"

namespace engine {
namespace {

// The worker knows a request by its handle packed into one number.
std::uint64_t ToTransferId(WebRequestHandle handle) {
    // Index 3 with generation 7 becomes 3 * 2^32 + 7 = 12884901895.
    return (static_cast<std::uint64_t>(handle.Index) << 32) | handle.Generation;
}

WebRequestHandle ToHandle(std::uint64_t id) {
    // Narrowing to 32 bits drops the index half and leaves the generation.
    return {static_cast<std::uint32_t>(id >> 32), static_cast<std::uint32_t>(id)};
}

}  // namespace

// The worker's completion only posts to the main-thread queue, so slots are touched on the main
// thread alone. The weak token is checked when the posted task runs, because the service may be
// gone by then.
WebService::WebService(MainThreadQueue& mainThread)
    : m_MainThread(mainThread), m_Alive(std::make_shared<LifeToken>()) {
    m_Worker =
        std::make_unique<CurlWorker>([this, queue = &m_MainThread, alive = std::weak_ptr<LifeToken>(m_Alive)](
                                         std::uint64_t id, WebResponse response) {
            queue->Post([this, alive, id, response = std::move(response)]() mutable {
                if (alive.lock()) OnTransferFinished(id, std::move(response));
            });
        });
}

WebService::~WebService() {
    // Dropped before the worker, so completions that are already queued, or posted while the
    // worker shuts down, find no token and leave the dead service alone.
    m_Alive.reset();
    m_Worker.reset();
}

// Takes a slot first, so even a request that cannot be sent has a handle, a response and a
// callback.
WebRequestHandle WebService::Send(WebRequest request, CompletionCallback onComplete) {
    const WebRequestHandle handle = AllocateSlot();
    Slot& slot = *Find(handle);
    slot.OnComplete = std::move(onComplete);
    // Must come before the request is moved into the worker.
    slot.Description = DescribeRequest(request);
    if (std::optional<WebResponse> fault = FindRequestFault(request)) {
        Finish(slot, std::move(*fault));
        // Posted instead of called here, so the caller has the handle before the callback runs.
        PostCallback(handle);
        return handle;
    }
    // Shared with the worker, which can go on writing to it after the slot is released. A request
    // refused above never gets one.
    slot.Progress = std::make_shared<TransferProgress>();
    m_Worker->Start(ToTransferId(handle), std::move(request), slot.Progress);
    return handle;
}

bool WebService::IsValid(WebRequestHandle handle) const { return Find(handle) != nullptr; }

bool WebService::IsDone(WebRequestHandle handle) const {
    const Slot* slot = Find(handle);
    return slot && slot->Done;
}

float WebService::GetDownloadProgress(WebRequestHandle handle) const {
    const Slot* slot = Find(handle);
    if (!slot) return 0.0f;
    // Has to precede any use of Progress, which is null for a request refused in Send.
    if (slot->Done) return 1.0f;
    const auto expected = slot->Progress->ExpectedBytes.load(std::memory_order_relaxed);
    // A size of 0 gives no fraction and would divide by zero.
    if (expected == 0) return 0.0f;
    const auto downloaded = slot->Progress->DownloadedBytes.load(std::memory_order_relaxed);
    // 50 of 200 bytes gives 0.25; the cap covers more bytes arriving than expected.
    return std::min(1.0f,
                    static_cast<float>(static_cast<double>(downloaded) / static_cast<double>(expected)));
}

std::uint64_t WebService::GetDownloadedBytes(WebRequestHandle handle) const {
    const Slot* slot = Find(handle);
    if (!slot) return 0;
    // Counts the stored body, so a failed or aborted request can fall back to 0 after reporting
    // bytes.
    if (slot->Done) return slot->Response->Body.size();
    return slot->Progress->DownloadedBytes.load(std::memory_order_relaxed);
}

const WebResponse* WebService::GetResponse(WebRequestHandle handle) const {
    const Slot* slot = Find(handle);
    return slot && slot->Done ? slot->Response.get() : nullptr;
}

void WebService::Abort(WebRequestHandle handle) {
    Slot* slot = Find(handle);
    if (!slot || slot->Done) return;
    // The worker may have finished already; its late result is dropped in OnTransferFinished
    // because the slot is Done.
    m_Worker->Cancel(ToTransferId(handle));
    Finish(*slot, WebResponse::Failure(WebError::Cancelled, "Request aborted"));
    // The callback still comes, with Cancelled, but from the queue and not inside Abort.
    PostCallback(handle);
}

void WebService::Release(WebRequestHandle handle) {
    // Releasing "none" is allowed and does nothing, while a stale handle trips the assert in debug
    // builds.
    if (handle.IsNone()) return;
    Slot* slot = Find(handle);
    assert(slot && "Release of a web request handle that is stale or released already");
    if (!slot) return;
    // A callback not yet run is lost with the slot: InvokeCallback no longer finds the handle.
    if (!slot->Done) m_Worker->Cancel(ToTransferId(handle));
    m_Slots.Release(handle.Index - 1);
}

int WebService::Count() const { return static_cast<int>(m_Slots.LiveCount()); }

WebRequestHandle WebService::AllocateSlot() {
    const std::uint32_t index = m_Slots.Take();
    // Index is stored one higher, so slot 0 gives 1 and stays apart from "none".
    return {index + 1, m_Slots[index].generation};
}

WebService::Slot* WebService::Find(WebRequestHandle handle) {
    return const_cast<Slot*>(std::as_const(*this).Find(handle));
}

const WebService::Slot* WebService::Find(WebRequestHandle handle) const {
    // Index 0 would wrap around in the subtraction below.
    if (handle.IsNone() || handle.Index == 0) return nullptr;
    return m_Slots.Find(handle.Index - 1, handle.Generation);
}

// Stores the result but calls nobody; each caller picks between a posted and a direct callback.
// Cancelling is the caller's own wish, so it is not logged as a warning.
void WebService::Finish(Slot& slot, WebResponse response) {
    if (!response.IsSuccess() && response.Error != WebError::Cancelled)
        Log::Warning("Web request " + slot.Description + " failed (" + WebErrorName(response.Error) +
                     "): " + response.ErrorText);
    slot.Done = true;
    slot.Response = std::make_shared<const WebResponse>(std::move(response));
}

void WebService::OnTransferFinished(std::uint64_t id, WebResponse response) {
    const WebRequestHandle handle = ToHandle(id);
    Slot* slot = Find(handle);
    if (!slot || slot->Done) return;  // released, or aborted after the worker had finished it
    Finish(*slot, std::move(response));
    // Called directly, since this already runs from the main-thread queue.
    InvokeCallback(handle);
}

void WebService::InvokeCallback(WebRequestHandle handle) {
    Slot* slot = Find(handle);
    if (!slot || !slot->OnComplete) return;
    // Moved out first: the callback may Release this request or Send others (which may move slots).
    const CompletionCallback callback = std::move(slot->OnComplete);
    // A moved-from function has no specified content; clearing it makes sure the callback runs at
    // most once.
    slot->OnComplete = nullptr;
    // This copy keeps the response alive if the callback releases the request.
    const std::shared_ptr<const WebResponse> response = slot->Response;
    callback(handle, *response);
}

void WebService::PostCallback(WebRequestHandle handle) {
    // Captures the handle and not the slot, which may move or be released before the task runs.
    m_MainThread.Post([this, alive = std::weak_ptr<LifeToken>(m_Alive), handle] {
        if (alive.lock()) InvokeCallback(handle);
    });
}

}  // namespace engine
