// The hook on the engine's log stream: errors and exceptions go to the native crash reporter, and
// every entry can be copied to a log file in the game's own data folder (off unless configured).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/engine/core/Log.h"
#include "runtime/engine/device/ApplicationInfo.h"
#include "runtime/engine/storage/PersistentDataPath.h"

namespace qk {

// Installed once at start, on the main thread. Entries logged on other threads are written to the file
// at once (under a lock) and reach the crash reporter through the main-thread queue. An error that the
// crash report logs itself comes back through the hook; that re-entry is written to the file but not
// reported again, so a report can never loop.
class QKLogHelper {
public:
    // Opens the log file first when the custom value "LogLocalWriter" is set, then subscribes the hook.
    // A second call does nothing.
    static void LogMessageReceived(const engine::ApplicationInfo& application = {});
    // Creates (replacing) <folder>/<product name>_Log_<local yyyy-MM-dd-HH-mm-ss>.txt and keeps it open.
    // False, with a warning, when it can not be created: the hook works all the same, without a file.
    static bool InitFileStream(const engine::ApplicationInfo& application,
                               const std::filesystem::path& folder = engine::PersistentDataPath());
    // The open log file's path, or empty.
    static std::string LogFilePath();
    // Unsubscribes the hook and closes the file.
    static void RemoveLogMessageReceived();

private:
    static void OnLogMessage(std::string_view message, std::string_view stack, engine::LogType type);
    static void ReportToCrashReporter(const std::string& message, const std::string& stack);
    static void WriteToFile(std::string_view message, std::string_view stack);
};

}  // namespace qk
