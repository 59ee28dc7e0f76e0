// The test helper that records every engine log line written while it lives, so that tests can check
// that misuse and bad data are reported (and that good paths stay silent).
#pragma once

#include <algorithm>
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/engine/core/Log.h"

namespace support {

struct LogLine {
    engine::LogType Type;
    std::string Message;
    std::string Stack;
};

// Keeps the console quiet meanwhile. Recorders nest: each one records every line written while it
// lives, and the console speaks again when the outermost one goes. Lines may arrive from worker threads
// (asset reads); every read returns a copy taken under the lock.
class LogRecorder {
public:
    LogRecorder() {
        if (Depth()++ == 0) engine::Log::SetConsoleLevel(engine::LogType::Assert);
        m_Token =
            engine::Log::Subscribe([this](std::string_view message, std::string_view stack, engine::LogType type) {
                const std::lock_guard lock(m_Mutex);
                m_Lines.push_back({type, std::string(message), std::string(stack)});
            });
    }
    ~LogRecorder() {
        engine::Log::Unsubscribe(m_Token);
        if (--Depth() == 0) engine::Log::SetConsoleLevel(engine::LogType::Log);
    }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    std::vector<LogLine> Lines() const {
        const std::lock_guard lock(m_Mutex);
        return m_Lines;
    }
    // The messages of one level, in order.
    std::vector<std::string> Messages(engine::LogType type) const {
        const std::lock_guard lock(m_Mutex);
        std::vector<std::string> messages;
        for (const LogLine& line : m_Lines)
            if (line.Type == type) messages.push_back(line.Message);
        return messages;
    }
    std::vector<std::string> Errors() const { return Messages(engine::LogType::Error); }
    std::vector<std::string> Warnings() const { return Messages(engine::LogType::Warning); }
    int Count(engine::LogType type) const { return static_cast<int>(Messages(type).size()); }
    // Whether a line of that level contains the text.
    bool Has(engine::LogType type, std::string_view text) const { return HasLine(type, {text}); }
    // Whether one error line contains every one of the fragments.
    bool HasError(std::initializer_list<std::string_view> fragments) const {
        return HasLine(engine::LogType::Error, fragments);
    }
    void Clear() {
        const std::lock_guard lock(m_Mutex);
        m_Lines.clear();
    }

private:
    // Recorders alive now; made and dropped on the test's own thread.
    static int& Depth() {
        static int depth = 0;
        return depth;
    }
    bool HasLine(engine::LogType type, std::initializer_list<std::string_view> fragments) const {
        const std::vector<std::string> messages = Messages(type);
        return std::any_of(messages.begin(), messages.end(), [&](const std::string& message) {
            return std::all_of(fragments.begin(), fragments.end(),
                               [&](std::string_view f) { return message.find(f) != std::string::npos; });
        });
    }

    int m_Token = 0;
    mutable std::mutex m_Mutex;
    std::vector<LogLine> m_Lines;
};

}  // namespace support
