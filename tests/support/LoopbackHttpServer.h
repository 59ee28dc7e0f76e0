// A web server on the loopback interface for tests that must not reach the internet: every GET is
// answered by the test's handler on the server's own thread, and the requests are counted.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace qk::testing {

// Serves from construction to destruction. The handler runs on the server's thread: guard what it
// shares with the test.
class LoopbackHttpServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    explicit LoopbackHttpServer(Handler handler) : m_Handler(std::move(handler)) {
        m_Server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            ++m_Hits;
            m_Handler(request, response);
        });
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        while (!m_Server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackHttpServer() {
        m_Server.stop();
        m_Thread.join();
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // "http://127.0.0.1:<port>" followed by the path (which starts with "/").
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(m_Port) + path;
    }
    int Hits() const { return m_Hits; }

private:
    Handler m_Handler;
    httplib::Server m_Server;
    std::thread m_Thread;
    int m_Port = 0;
    std::atomic<int> m_Hits{0};
};

}  // namespace qk::testing
