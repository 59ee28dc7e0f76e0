// Text helpers of the framework: composite formatting ("{0}", "{0:F2}", "{0:D2}") through the
// framework's formatter, and the split of an exception message into name and reason.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/appfw/text/TextFormat.h"

namespace qk {

struct MessageParts {
    std::string Name;
    std::string Reason;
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
};

}  // namespace qk
