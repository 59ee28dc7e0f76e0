// Colour helpers of the framework: the default tint and the reading of HTML colour texts from tables
// and layouts.
#pragma once

#include <string_view>

#include "runtime/engine/math/Color.h"

namespace qk {

struct ColorUtils {
    static constexpr engine::Color defaultColor = engine::Color::White();

    // The colour of "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name ("red"). Any other text
    // answers what the engine's parser leaves, opaque black, and logs a warning naming the text.
    static engine::Color TryParseHtmlString(std::string_view colorStr);
};

}  // namespace qk
