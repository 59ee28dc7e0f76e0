// The application's name and version as the engine reports them (the log file's name, the version
// sent to the server). Set once at start-up by the executable; main thread.
#pragma once

#include <string>
#include <utility>

namespace engine {

class ApplicationInfo {
public:
    const std::string& ProductName() const { return m_ProductName; }
    const std::string& Version() const { return m_Version; }
    void SetProductName(std::string name) { m_ProductName = std::move(name); }
    void SetVersion(std::string version) { m_Version = std::move(version); }

private:
    std::string m_ProductName = "snake";
    std::string m_Version = "1.0.0";
};

}  // namespace engine
