// Safe area for UI: a helper that fits a rectangle's anchors to the screen's safe area, and a component
// that keeps its rectangle fitted as the safe area or the screen size changes.
#pragma once

#include "runtime/engine/device/Screen.h"
#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

// Anchors `rect` to the safe area's fraction of the screen with zero offsets, so it covers exactly the
// safe area when its parent covers the whole screen (a root canvas, or a full-stretch child of one).
void ApplySafeArea(RectTransform& rect, const ScreenRect& safeArea, Vector2 screenSize);

// The UI system applies the current safe area when the component is enabled and whenever the screen's
// size or safe area changes.
class SafeAreaFitter final : public Behaviour<SafeAreaFitter, UIBehaviour> {
public:
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
