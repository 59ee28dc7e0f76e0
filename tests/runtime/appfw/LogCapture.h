// Collects the engine log lines written while a test runs, so tests can check that misuse and bad data
// are reported (and that good paths stay silent).
#pragma once

#include <string>
#include <vector>

#include "runtime/engine/core/Log.h"

namespace appfw::testing {

class LogCapture {
public:
    LogCapture() {
        engine::Log::SetConsoleLevel(engine::LogType::Assert);
        m_Token = engine::Log::Subscribe([this](std::string_view message, std::string_view, engine::LogType type) {
            if (type == engine::LogType::Error) m_Errors.emplace_back(message);
            if (type == engine::LogType::Warning) m_Warnings.emplace_back(message);
        });
    }
    ~LogCapture() {
        engine::Log::Unsubscribe(m_Token);
        engine::Log::SetConsoleLevel(engine::LogType::Log);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Errors() const { return m_Errors; }
    const std::vector<std::string>& Warnings() const { return m_Warnings; }

private:
    int m_Token = 0;
    std::vector<std::string> m_Errors;
    std::vector<std::string> m_Warnings;
};

}  // namespace appfw::testing
