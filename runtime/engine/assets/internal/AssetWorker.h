// The asset worker: one thread that reads and decodes assets, the highest priority first and, among
// equal priorities, in the order they were asked for.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/engine/assets/internal/AssetImport.h"

namespace engine::detail {

class AssetWorker {
public:
    // Runs on the worker thread after each job; it hands the result on to the main thread.
    using Done = std::function<void(std::uint64_t job, std::string assetPath, Preparation preparation)>;

    AssetWorker(const AssetSource& source, Done done);
    // Jobs not yet started are dropped; the running one finishes (and reports) first.
    ~AssetWorker();
    AssetWorker(const AssetWorker&) = delete;
    AssetWorker& operator=(const AssetWorker&) = delete;

    // Job ids rise with every submission (they order equal priorities).
    void Submit(std::uint64_t job, std::string assetPath, AssetType type, int priority);
    // Raises a waiting job to `priority` when that is higher; a started job is left as it is.
    void Raise(std::uint64_t job, int priority);
    // Blocks until every job submitted so far has been prepared and handed on (or the worker stops).
    void WaitIdle();

private:
    struct Job {
        std::uint64_t id;
        std::string assetPath;
        AssetType type;
        int priority;
    };

    void Run();

    const AssetSource& m_Source;
    Done m_Done;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Idle;
    bool m_Busy = false;  // a job is being prepared outside the lock
    std::vector<Job> m_Jobs;  // waiting, in submission order
    bool m_Stop = false;
    std::thread m_Thread;  // last: starts once everything above is ready
};

}  // namespace engine::detail
