// Safe-area anchors and the fitter's registration with the UI system.
#include "runtime/engine/ui/SafeAreaFitter.h"

#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/internal/UIRegistry.h"

namespace engine {

// Converts a pixel safe area into fractions of the screen used as anchors: 50 pixels in from the
// left on a 1000-pixel-wide screen gives 0.05. A screen without positive width and height is
// ignored, which avoids dividing by zero. The component stays in the registry's list only while
// enabled.
void ApplySafeArea(RectTransform& rect, const ScreenRect& safeArea, Vector2 screenSize) {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return;
    rect.SetAnchors({safeArea.X / screenSize.x, safeArea.Y / screenSize.y},
                    {(safeArea.X + safeArea.Width) / screenSize.x, (safeArea.Y + safeArea.Height) / screenSize.y});
    // The anchors already span the area, so any remaining size delta would enlarge or shrink it.
    rect.SetSizeDelta(Vector2::Zero());
    rect.SetAnchoredPosition(Vector2::Zero());
}

void SafeAreaFitter::Refresh() {
    const detail::UIRegistry& registry = detail::UIRegistry::Get();
    ApplySafeArea(rectTransform(), registry.safeArea, registry.screenSize);
}

void SafeAreaFitter::OnEnable() {
    detail::UIRegistry::Join(detail::UIRegistry::Get().safeAreaFitters, this);
    Refresh();
}

void SafeAreaFitter::OnDisable() { detail::UIRegistry::Leave(detail::UIRegistry::Get().safeAreaFitters, this); }

}  // namespace engine
