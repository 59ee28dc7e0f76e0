// A web page on the loopback interface for the network time tests: it answers every GET of "/" with
// a chosen status and Date header, and counts the requests.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace qk::main::testing {

inline constexpr const char* kRfcExampleText = "Sun, 06 Nov 1994 08:49:37 GMT";
inline constexpr std::int64_t kRfcExample = 784111777;  // its Unix seconds

// Serves on its own thread from construction to destruction; members may be called meanwhile.
class LoopbackTimePage {
public:
    LoopbackTimePage() {
        m_Server.Get("/", [this](const httplib::Request&, httplib::Response& response) {
            ++m_Hits;
            const std::lock_guard lock(m_Mutex);
            response.status = m_Status;
            if (!m_Date.empty()) response.set_header("Date", m_Date);
            response.set_content("page", "text/plain");
        });
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        while (!m_Server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackTimePage() {
        m_Server.stop();
        m_Thread.join();
    }
    LoopbackTimePage(const LoopbackTimePage&) = delete;
    LoopbackTimePage& operator=(const LoopbackTimePage&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_Port) + "/"; }
    // The answer from now on; an empty date sends no Date header.
    void Answer(int status, std::string date) {
        const std::lock_guard lock(m_Mutex);
        m_Status = status;
        m_Date = std::move(date);
    }
    int Hits() const { return m_Hits; }

private:
    httplib::Server m_Server;
    std::thread m_Thread;
    int m_Port = 0;
    std::mutex m_Mutex;
    int m_Status = 200;
    std::string m_Date = kRfcExampleText;
    std::atomic<int> m_Hits{0};
};

}  // namespace qk::main::testing
