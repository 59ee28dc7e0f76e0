// How the localisation component fills a text's placeholders with arguments. The game installs the
// framework's composite formatter ("{0}", "{0:F2}", "{0:D2}"); until then the default below fills
// plain "{N}" placeholders only.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace appfw {

// One argument of a localised text, as the caller gave it: integers, floating values, flags and texts.
using StringArg = std::variant<long long, double, bool, std::string>;

// The formatted text, or nothing when the format is malformed or names a missing argument.
using StringFormatter = std::function<std::optional<std::string>(std::string_view format, std::span<const StringArg> args)>;

// The default formatter: every "{N}" (N decimal digits) becomes argument N's text (integers in decimal,
// floating values in their shortest round-trip form, flags as "True" or "False"). Any other brace, a
// format item such as "{0:F2}" included, is copied as it stands. A "{N}" beyond the arguments fails.
std::optional<std::string> FormatIndexedPlaceholders(std::string_view format, std::span<const StringArg> args);

}  // namespace appfw
