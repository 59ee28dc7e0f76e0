// The engine's log: every line goes to stderr (at or above the console level) and to every
// subscriber of the log stream with its level and stack text, like the engine's log callback.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Log = 0, Warning = 1, Error = 2, Exception = 3, Assert = 4 };

class Log {
public:
    using Handler = std::function<void(std::string_view message, std::string_view stack, LogType type)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogType type, std::string_view message, std::string_view stack = {});

    // Subscribers run on the thread that logged. Returns a token for Unsubscribe; 0 is never used.
    static int Subscribe(Handler handler);
    static void Unsubscribe(int token);

    // Lines below this level are not printed to stderr (subscribers still see them).
    static void SetConsoleLevel(LogType level);

private:
    struct Entry {
        int token;
        Handler handler;
    };
    static std::mutex& Mutex();
    static std::vector<Entry>& Handlers();
};

}  // namespace engine
