// The game's diagnostic output: every line in the layout "[QK] {0} \n {1}" (message, line feed plus
// stack) on the engine's log, written only while debugging is on, except errors, which always are.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/appfw/text/FormatArg.h"

namespace qk {

// Main thread, like the registry the gate reads. Colour texts ("FFCC00", "3CE310", "FF0008") are
// accepted for the callers' sake and do not show in the output. An empty stack means none.
class QKDebug {
public:
    // A format argument, or nothing when the caller passed none; the first missing argument ends the list.
    using Argument = std::optional<appfw::FormatArg>;

    // The gate, evaluated on every call: the configuration and platform components are both registered,
    // and the custom value "ShowAllLog" is set or the platform reports debug.
    static bool IsDeBug();

    // Gated info lines.
    static void Log(std::string_view message, std::string_view colour = {}, std::string_view stack = {});
    static void Info(std::string_view message);
    static void Info(std::string_view message, std::string_view colour, std::string_view stack);
    // "{0}={1}" of tag and message.
    static void Info(std::string_view tag, std::string_view message);
    // Gated warning line.
    static void LogWarning(std::string_view message, std::string_view stack = {});
    // Gated, and only an info line (not an engine error): Log(message, "FF0008", stack).
    static void LogError(std::string_view message, std::string_view stack = {});
    // Always written, as an engine error.
    static void Error(std::string_view message, std::string_view stack = {});

    // Formatted forms (see GetMessage), all gated: LogI as Info, LogD as Log, LogDR as LogError, LogEST
    // as Error (an engine error, but only while debugging is on).
    static void LogI(std::string_view format, const Argument& a0 = {}, const Argument& a1 = {}, const Argument& a2 = {},
                     const Argument& a3 = {});
    static void LogD(std::string_view format, const Argument& a0 = {}, const Argument& a1 = {}, const Argument& a2 = {},
                     const Argument& a3 = {});
    static void LogDR(std::string_view format, const Argument& a0 = {}, const Argument& a1 = {},
                      const Argument& a2 = {}, const Argument& a3 = {});
    static void LogEST(std::string_view stack, std::string_view format, const Argument& a0 = {},
                       const Argument& a1 = {}, const Argument& a2 = {});

    // The format filled with the leading arguments that are present (up to the first missing one);
    // the format unchanged when the first is missing.
    static std::string GetMessage(std::string_view format, const Argument& a0 = {}, const Argument& a1 = {},
                                  const Argument& a2 = {}, const Argument& a3 = {});
    // "\n" followed by the stack, or "\n" alone for none.
    static std::string OutLogMessage(std::string_view stack);
    // The text of one entry: "[QK] " message " \n " OutLogMessage(stack).
    static std::string Layout(std::string_view message, std::string_view stack);
};

}  // namespace qk
