// Default text forms through the framework's number formatting, so that analytics parameters read
// the same as every other number text of the game.
#include "framework/core/ObjectConvert.h"

#include "runtime/appfw/text/NumberFormat.h"

namespace qk {

std::string ObjectConvert::toString(const std::optional<appfw::FormatArg>& obj, std::string_view defaultValue) {
    if (!obj) return std::string(defaultValue);
    std::string text;
    appfw::AppendFormatted(text, *obj, {});
    return text;
}

}  // namespace qk
