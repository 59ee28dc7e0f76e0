// The log hook's crash reporting with its re-entry guard, and the log file writer shared by all
// threads (entries may be logged anywhere; reports go out on the main thread only).
#include "framework/core/QKLogHelper.h"

#include <cstdio>
#include <ctime>
#include <mutex>
#include <thread>

#include "framework/core/GameEntryBase.h"
#include "framework/core/NativeDiagnostics.h"
#include "framework/core/PathExtension.h"
#include "framework/core/QKConfigComponent.h"
#include "framework/core/QKString.h"
#include "runtime/engine/core/MainThreadQueue.h"

namespace qk {
namespace {

// Turns engine log entries into crash reports and lines of a log file. LogMessageReceived opens
// the file if configured and then subscribes OnLogMessage, which hands errors and exceptions to
// ReportToCrashReporter and passes every entry on to WriteToFile. The writer and its path are
// shared by all threads and touched only under Lock, while the re-entry flag belongs to each
// thread.
struct LogFile {
    std::mutex Lock;
    std::FILE* mLocalWriter = nullptr;  // the open log file, or none
    std::string Path;
};

LogFile& File() {
    static LogFile file;
    return file;
}

// The hook's subscription; 0 means not installed, which lets LogMessageReceived run again after a
// removal.
int g_HookToken = 0;
std::thread::id g_MainThread;
// Set while this thread reports to the crash reporter: what the report logs must not be reported again.
thread_local bool t_Reporting = false;

std::string LocalStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d-%H-%M-%S", &local);
    return text;
}

}  // namespace

void QKLogHelper::LogMessageReceived(const engine::ApplicationInfo& application) {
    if (g_HookToken != 0) return;
    // Stored before subscribing, because OnLogMessage compares against it from the first entry on.
    g_MainThread = std::this_thread::get_id();
    const QKConfigComponent* config = GameEntryBase::QKConfig.Get();
    if (config && config->IsLogLocalWriter()) InitFileStream(application);
    g_HookToken = engine::Log::Subscribe(&QKLogHelper::OnLogMessage);
}

bool QKLogHelper::InitFileStream(const engine::ApplicationInfo& application, const std::filesystem::path& folder) {
    const std::string path =
        PathExtension::Combine({folder.string(), application.ProductName() + "_Log_" + LocalStamp() + ".txt"});
    if (path.empty()) return false;
    std::FILE* opened = engine::CreateFolder(folder) ? std::fopen(path.c_str(), "w") : nullptr;
    if (!opened) {
        // Logged before Lock is taken: with the hook installed this warning comes back through
        // WriteToFile, which would block on the same non-recursive mutex. A file opened earlier
        // stays in use.
        engine::Log::Warning("QKLogHelper: the log file '" + path +
                             "' can not be created; logging goes on without it.");
        return false;
    }
    LogFile& file = File();
    std::lock_guard lock(file.Lock);
    if (file.mLocalWriter) std::fclose(file.mLocalWriter);
    file.mLocalWriter = opened;
    file.Path = path;
    return true;
}

std::string QKLogHelper::LogFilePath() {
    LogFile& file = File();
    std::lock_guard lock(file.Lock);
    return file.Path;
}

void QKLogHelper::RemoveLogMessageReceived() {
    if (g_HookToken != 0) engine::Log::Unsubscribe(g_HookToken);
    g_HookToken = 0;
    LogFile& file = File();
    std::lock_guard lock(file.Lock);
    // An entry that gets the lock after this finds no writer and is dropped by WriteToFile.
    if (file.mLocalWriter) std::fclose(file.mLocalWriter);
    file.mLocalWriter = nullptr;
    file.Path.clear();
}

void QKLogHelper::OnLogMessage(std::string_view message, std::string_view stack, engine::LogType type) {
    const bool isError = type == engine::LogType::Error || type == engine::LogType::Exception;
    if (isError && !t_Reporting) {
        if (std::this_thread::get_id() == g_MainThread) {
            ReportToCrashReporter(std::string(message), std::string(stack));
        } else {
            // The views are copied into owned strings because the task runs after this call has
            // returned.
            engine::MainThreadQueue::Main().Post([message = std::string(message), stack = std::string(stack)] {
                ReportToCrashReporter(message, stack);
            });
        }
    }
    // Comes after the report, so on the main thread entries logged by the report itself precede
    // the error that caused them.
    WriteToFile(message, stack);
}

void QKLogHelper::ReportToCrashReporter(const std::string& message, const std::string& stack) {
    NativeDiagnostics* platform = NativeDiagnostics::Registered();
    if (!platform) return;
    // "LoadError: no data" gives the name "LoadError" and the reason "no data".
    const MessageParts parts = QKString::GetMessageParts(message);
    t_Reporting = true;
    platform->RecordCustomException(parts.Name, parts.Reason, stack);
    t_Reporting = false;
}

// A failing write is dropped: the log file must never disturb the game.
void QKLogHelper::WriteToFile(std::string_view message, std::string_view stack) {
    LogFile& file = File();
    std::lock_guard lock(file.Lock);
    if (!file.mLocalWriter) return;
    // The explicit lengths are needed because a string_view need not end in a null character; an
    // empty stack leaves a blank line.
    std::fprintf(file.mLocalWriter, "%.*s\n%.*s\n", static_cast<int>(message.size()), message.data(),
                 static_cast<int>(stack.size()), stack.data());
    // Flushed per entry so that the last lines before a crash are not lost in the stdio buffer.
    std::fflush(file.mLocalWriter);
}

}  // namespace qk
