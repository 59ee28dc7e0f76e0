// The one hand-over point from worker threads (web requests, asset reads) to the main thread:
// workers Post, the frame drains the queue once at its start.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    using Task = std::function<void()>;

    // Any thread. The task runs on the main thread during the next Drain.
    void Post(Task task);
    // Main thread only. Runs the tasks posted so far, in posting order; tasks posted while draining
    // wait for the next Drain. Returns how many ran.
    int Drain();
    bool Empty() const;

    // The queue the frame loop drains.
    static MainThreadQueue& Main();

private:
    mutable std::mutex m_Mutex;
    std::vector<Task> m_Pending;
    std::vector<Task> m_Running;  // reused buffer, main thread only
};

}  // namespace engine
