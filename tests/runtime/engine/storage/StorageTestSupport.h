// Helpers shared by the storage tests: a temporary folder removed afterwards, and a capture of the
// errors the engine logs while a test runs.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/engine/core/Log.h"

namespace engine::testing {

class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "snake-storage-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) m_Path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        if (!m_Path.empty()) std::filesystem::remove_all(m_Path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

class ErrorCapture {
public:
    ErrorCapture() {
        m_Token = Log::Subscribe([this](std::string_view message, std::string_view, LogType type) {
            if (type == LogType::Error) m_Errors.emplace_back(message);
        });
    }
    ~ErrorCapture() { Log::Unsubscribe(m_Token); }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    const std::vector<std::string>& Errors() const { return m_Errors; }
    // True when one logged error holds every one of `parts`.
    bool Logged(std::initializer_list<std::string_view> parts) const {
        for (const std::string& error : m_Errors) {
            bool all = true;
            for (std::string_view part : parts) all = all && error.find(part) != std::string::npos;
            if (all) return true;
        }
        return false;
    }

private:
    int m_Token = 0;
    std::vector<std::string> m_Errors;
};

}  // namespace engine::testing
