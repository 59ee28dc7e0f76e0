// Values to the texts the analytics parameters are sent as, with a caller-given text for a missing
// value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/appfw/text/FormatArg.h"

namespace qk {

class ObjectConvert {
public:
    // The value's default text form (integers in full, "True"/"False"), or defaultValue for none.
    static std::string toString(const std::optional<appfw::FormatArg>& obj, std::string_view defaultValue);
};

}  // namespace qk
