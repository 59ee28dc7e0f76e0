// Mutex-guarded task queue drained by the main thread.
#include "runtime/engine/core/MainThreadQueue.h"

namespace engine {

// Gathers tasks under a mutex and runs them in batches with the mutex released, so a running task
// may itself call Post.
void MainThreadQueue::Post(Task task) {
    std::lock_guard lock(m_Mutex);
    m_Pending.push_back(std::move(task));
}

int MainThreadQueue::Drain() {
    {
        std::lock_guard lock(m_Mutex);
        // The last drain left m_Running cleared, so Post gets back an empty vector with its
        // capacity.
        m_Running.swap(m_Pending);
    }
    const int count = static_cast<int>(m_Running.size());
    for (auto& task : m_Running) task();
    m_Running.clear();
    return count;
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(m_Mutex);
    return m_Pending.empty();
}

MainThreadQueue& MainThreadQueue::Main() {
    static MainThreadQueue queue;
    return queue;
}

}  // namespace engine
