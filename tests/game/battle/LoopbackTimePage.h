// A web page on the loopback interface for the network time tests: it answers every GET with a chosen
// status and Date header.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "tests/support/LoopbackHttpServer.h"

namespace qk::main::testing {

// The page's date unless told otherwise: a plausible one for the game's clock.
inline constexpr const char* kPageDateText = "Wed, 01 Jul 2026 08:49:37 GMT";
inline constexpr std::int64_t kPageDate = 1782895777;  // its Unix seconds

// Members may be called while the page serves.
class LoopbackTimePage {
public:
    LoopbackTimePage()
        : m_Server([this](const httplib::Request&, httplib::Response& response) {
              const std::lock_guard lock(m_Mutex);
              response.status = m_Status;
              if (!m_Date.empty()) response.set_header("Date", m_Date);
              response.set_content("page", "text/plain");
          }) {}

    std::string Url() const { return m_Server.Url(); }
    // The answer from now on; an empty date sends no Date header.
    void Answer(int status, std::string date) {
        const std::lock_guard lock(m_Mutex);
        m_Status = status;
        m_Date = std::move(date);
    }
    int Hits() const { return m_Server.Hits(); }

private:
    std::mutex m_Mutex;
    int m_Status = 200;
    std::string m_Date = kPageDateText;
    qk::testing::LoopbackHttpServer m_Server;  // last: it stops before the answer it reads dies
};

}  // namespace qk::main::testing
