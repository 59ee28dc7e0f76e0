// Log fan-out to stderr and subscribers.
#include "runtime/engine/core/Log.h"

#include <array>
#include <atomic>
#include <cstdio>

namespace engine {
namespace {
// Prints each line to stderr if its level reaches the console level, then calls the subscribers on
// the logging thread. One mutex guards the subscriber list and is held just while the list is
// copied or changed, not while handlers run. The console level and the token counter are atomics,
// used without that lock.
std::atomic<int> g_ConsoleLevel{static_cast<int>(LogType::Log)};
std::atomic<int> g_NextToken{1};

const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Log: return "info";
        case LogType::Warning: return "warning";
        case LogType::Error: return "error";
        case LogType::Exception: return "exception";
        case LogType::Assert: return "assert";
    }
    return "log";
}
}  // namespace

std::mutex& Log::Mutex() {
    // A function-local static is built on first use, so logging also works during the
    // initialization of other static objects.
    static std::mutex mutex;
    return mutex;
}

std::vector<Log::Entry>& Log::Handlers() {
    static std::vector<Entry> handlers;
    return handlers;
}

void Log::Info(std::string_view message) { Write(LogType::Log, message); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, message); }
void Log::Error(std::string_view message) { Write(LogType::Error, message); }

void Log::Write(LogType type, std::string_view message, std::string_view stack) {
    if (static_cast<int>(type) >= g_ConsoleLevel.load()) {
        // A string_view need not end in a null character, so the length is passed explicitly.
        std::fprintf(stderr, "[%s] %.*s\n", Prefix(type), static_cast<int>(message.size()), message.data());
    }
    // Copied so that a handler may subscribe or unsubscribe (or log) without deadlocking; into this
    // thread's copy of its nesting depth, which keeps its storage, so that a line allocates nothing.
    constexpr int kKeptDepths = 4;
    thread_local std::array<std::vector<Entry>, kKeptDepths> kept;
    thread_local int depth = 0;
    std::vector<Entry> deeper;
    // A plain line uses kept[0], and a line logged by one of its handlers uses kept[1]. The fifth
    // level of nesting falls back to the local vector.
    std::vector<Entry>& handlers = depth < kKeptDepths ? kept[static_cast<std::size_t>(depth)] : deeper;
    {
        std::lock_guard lock(Mutex());
        handlers = Handlers();
    }
    // The destructor restores the depth even when a handler throws. Clearing drops the copied
    // handlers, and what they capture, but keeps the vector's capacity.
    struct Nesting {
        int& depth;
        std::vector<Entry>& handlers;
        ~Nesting() {
            --depth;
            handlers.clear();
        }
    } nesting{++depth, handlers};
    for (auto& entry : handlers) entry.handler(message, stack, type);
}

int Log::Subscribe(Handler handler) {
    const int token = g_NextToken.fetch_add(1);
    std::lock_guard lock(Mutex());
    Handlers().push_back({token, std::move(handler)});
    return token;
}

void Log::Unsubscribe(int token) {
    std::lock_guard lock(Mutex());
    auto& handlers = Handlers();
    // A Write that has already copied the list can still call this handler after Unsubscribe
    // returns.
    std::erase_if(handlers, [token](const Entry& e) { return e.token == token; });
}

void Log::SetConsoleLevel(LogType level) { g_ConsoleLevel.store(static_cast<int>(level)); }

}  // namespace engine
