// HTML colour text: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex, any case) and the colour names of
// rich text ("red", "lightblue", ...), as table cells and layouts write colours, and back to hex.
#pragma once

#include <string>
#include <string_view>

#include "runtime/engine/math/Color.h"

namespace engine {

struct ColorUtility {
    // True with the colour in `color` (alpha 1 when the text has none). False for any other text,
    // and then `color` is opaque black; callers that want another fallback check the result.
    static bool TryParseHtmlString(std::string_view text, Color& color);
    // Upper-case hex without '#': "RRGGBB" and "RRGGBBAA", each channel rounded to a byte.
    static std::string ToHtmlStringRGB(Color color);
    static std::string ToHtmlStringRGBA(Color color);
};

}  // namespace engine
