// HTML colour texts through the engine's parser, with the failure made visible in the log.
#include "framework/core/ColorUtils.h"

#include <string>

#include "framework/core/QKDebug.h"
#include "runtime/engine/math/ColorUtility.h"

namespace qk {

engine::Color ColorUtils::TryParseHtmlString(std::string_view colorStr) {
    engine::Color color;
    if (!engine::ColorUtility::TryParseHtmlString(colorStr, color)) {
        QKDebug::LogWarning("Can not parse the colour '" + std::string(colorStr) + "'.");
    }
    return color;
}

}  // namespace qk
