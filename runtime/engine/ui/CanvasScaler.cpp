// CanvasScaler: the scale factor rules and the refresh of the canvas on the same object.
#include "runtime/engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "runtime/engine/math/Mathf.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::ScaleFor(Vector2 screenSize) const {
    if (m_ScaleMode == ScaleMode::ConstantPixelSize) return m_ScaleFactor > 0.0f ? m_ScaleFactor : 1.0f;
    if (m_ReferenceResolution.x <= 0.0f || m_ReferenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f)
        return 1.0f;
    const float widthRatio = screenSize.x / m_ReferenceResolution.x;
    const float heightRatio = screenSize.y / m_ReferenceResolution.y;
    switch (m_MatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // On a log scale, so that halving one side and doubling the other at 0.5 gives 1.
            const float log = Mathf::Lerp(std::log2(widthRatio), std::log2(heightRatio), Mathf::Clamp01(m_Match));
            return std::exp2(log);
        }
        case ScreenMatchMode::Expand: return std::min(widthRatio, heightRatio);
        case ScreenMatchMode::Shrink: return std::max(widthRatio, heightRatio);
    }
    return 1.0f;
}

void CanvasScaler::RefreshCanvas() {
    if (auto* canvas = GetComponent<Canvas>()) canvas->UpdateRootRect();
}

}  // namespace engine
