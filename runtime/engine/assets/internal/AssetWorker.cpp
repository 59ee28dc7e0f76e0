// The worker loop: take the best waiting job under the lock, prepare it outside the lock.
#include "runtime/engine/assets/internal/AssetWorker.h"

#include <algorithm>

namespace engine::detail {

// Runs asset preparation on one thread of its own. Submit and Raise change the job list under the
// mutex, Run takes jobs from it and gives each result to the Done callback, and WaitIdle sleeps
// until the list is empty and no job is under way. The destructor stops the loop and joins the
// thread; the source is held by reference and must outlive this object.
AssetWorker::AssetWorker(const AssetSource& source, Done done)
    : m_Source(source), m_Done(std::move(done)), m_Thread([this] { Run(); }) {}

AssetWorker::~AssetWorker() {
    {
        const std::lock_guard lock(m_Mutex);
        // Set under the lock, so that the worker cannot test its condition, miss the change and
        // sleep through the notify.
        m_Stop = true;
        m_Jobs.clear();
    }
    m_Wake.notify_one();
    m_Idle.notify_all();
    m_Thread.join();
}

void AssetWorker::Submit(std::uint64_t job, std::string assetPath, AssetType type, int priority) {
    {
        const std::lock_guard lock(m_Mutex);
        m_Jobs.push_back({job, std::move(assetPath), type, priority});
    }
    m_Wake.notify_one();
}

void AssetWorker::Raise(std::uint64_t job, int priority) {
    const std::lock_guard lock(m_Mutex);
    for (Job& waiting : m_Jobs)
        if (waiting.id == job) waiting.priority = std::max(waiting.priority, priority);
}

void AssetWorker::WaitIdle() {
    std::unique_lock lock(m_Mutex);
    m_Idle.wait(lock, [this] { return m_Stop || (m_Jobs.empty() && !m_Busy); });
}

void AssetWorker::Run() {
    while (true) {
        Job job;
        {
            std::unique_lock lock(m_Mutex);
            m_Wake.wait(lock, [this] { return m_Stop || !m_Jobs.empty(); });
            if (m_Stop) return;
            // Jobs are in submission order, so the first of the highest priority is the oldest.
            const auto best = std::max_element(m_Jobs.begin(), m_Jobs.end(),
                                               [](const Job& a, const Job& b) { return a.priority < b.priority; });
            job = std::move(*best);
            m_Jobs.erase(best);
            // Set in the same locked step as the removal; otherwise WaitIdle could see an empty
            // list while this job is still running.
            m_Busy = true;
        }
        Preparation preparation = PrepareAsset(job.type, m_Source, job.assetPath);
        // m_Busy is still true here, so WaitIdle returns only after this result has been handed
        // on.
        m_Done(job.id, std::move(job.assetPath), std::move(preparation));
        {
            const std::lock_guard lock(m_Mutex);
            m_Busy = false;
        }
        m_Idle.notify_all();
    }
}

}  // namespace engine::detail
