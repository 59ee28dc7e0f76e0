// Text helpers of the framework: composite formatting ("{0}", "{0:F2}", "{0:D2}") through the
// framework's formatter, the split of an exception message into name and reason, and the reading of
// stack-frame lines for the native exception report.
#pragma once

#include <array>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/appfw/json/SerializableDictionary.h"
#include "runtime/appfw/text/TextFormat.h"

namespace qk {

struct MessageParts {
    std::string Name;
    std::string Reason;
};

// One of the two stack-frame line layouts: the regular expression that describes it (named groups
// "class", "method" and, with file information, "file" and "line") and whether it reads a file.
// ParseFrameString matches the layout with the same results as that expression.
struct FramePattern {
    std::string_view Text;
    bool WithFileInfo = false;
};

class QKString {
public:
    // A malformed format is logged and comes back unchanged (see appfw::Format).
    template <class... Args>
    requires(sizeof...(Args) >= 1 && (std::constructible_from<appfw::FormatArg, const Args&> && ...)) static std::string
        Format(std::string_view format, const Args&... args) {
        return appfw::Format(format, args...);
    }

    // Split at the first ':' into two parts, each trimmed of surrounding white space; a message without
    // ':' is the name "Exception" with the whole message as reason.
    static MessageParts GetMessageParts(std::string_view message);

    // The argument list of a frame: an optional blank, then "(" ... ")".
    static constexpr std::string_view FrameArgsRegex = R"(\s?\(.*\))";
    // "Namespace.Class.Method (args)".
    static constexpr FramePattern FrameRegexWithoutFileInfo{R"((?<class>[^\s]+)\.(?<method>[^\s\.]+)\s?\(.*\))",
                                                            false};
    // The same followed by " ... /path/File.cs:42" (any of / | \ before the file name).
    static constexpr FramePattern FrameRegexWithFileInfo{
        R"((?<class>[^\s]+)\.(?<method>[^\s\.]+)\s?\(.*\) .*[/|\\](?<file>.+):(?<line>\d+))", true};
    static constexpr std::string_view MonoFilenameUnknownString = "<filename unknown>";
    // Where a stack text is split into frame lines: the platform's line break (a line feed here) and a
    // line feed.
    static constexpr std::array<std::string_view, 2> StringDelimiters{"\n", "\n"};

    // The first match of the layout in the line, as the keys "class", "method", "file" and "line" in
    // this order; nothing when the line does not match. Without a file match "file" is the class and
    // "line" "0"; so they are too when the file reads MonoFilenameUnknownString. White space and
    // digits are the ASCII ones; "." of the expression stops at a line feed. Worst case quadratic
    // in the line's length.
    static std::optional<appfw::SerializableDictionary<std::string, std::string>> ParseFrameString(
        const FramePattern& regex, std::string_view frameString);
};

}  // namespace qk
