// Composite text formats as the game's texts are written: "{0}", "{1,5}", "{0,-4:F2}", "{0:D2}",
// with "{{" and "}}" for braces. A malformed format never throws: it is logged and shown as is.
#pragma once

#include <concepts>
#include <span>
#include <string>
#include <string_view>

#include "runtime/appfw/text/FormatArg.h"
#include "runtime/appfw/text/NumberFormat.h"

namespace appfw {

// Appends format with its items filled from args; an item is {index[,alignment][:spec]}, the
// alignment a field width in characters (negative: left-aligned) and the spec as for
// AppendFormatted. On an unbalanced brace, an index out of range or a spec the argument cannot
// take: logs an error, appends the format text unchanged and returns false.
bool AppendFormat(std::string& out, std::string_view format, std::span<const FormatArg> args);

std::string Format(std::string_view format, std::span<const FormatArg> args);

// Format("{0}/{1}", level, 10)
template <class... Args>
    requires(std::constructible_from<FormatArg, const Args&> && ...)
std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return Format(format, std::span<const FormatArg>{});
    } else {
        const FormatArg items[] = {FormatArg(args)...};
        return Format(format, std::span<const FormatArg>(items));
    }
}

}  // namespace appfw
