// Registration of the effects and small widgets.
#include "framework/ui/EffectsRegistration.h"

#include "framework/ui/CustomEventHandler.h"
#include "framework/ui/Flip.h"
#include "framework/ui/GraphicRaycastGuide.h"
#include "framework/ui/HollowGraphicRect.h"
#include "framework/ui/InputFieldReactive.h"
#include "framework/ui/LinkImageText.h"
#include "framework/ui/ScreenShot.h"
#include "framework/ui/SetFlowTexMaterial.h"
#include "framework/ui/TextOutline.h"
#include "framework/ui/UIAlphaButton.h"
#include "framework/ui/UIDepth.h"
#include "framework/ui/UIPolygonButton.h"
#include "framework/ui/UVChainLightning.h"

namespace qk {

// Ties template type names to the component classes that carry them out, one Register call per
// class. The calls do not depend on each other's results; they share only the registry passed in.
// A new widget needs its header included above and a line here.
void RegisterEffectComponents(engine::ComponentRegistry& registry) {
    registry.Register<TextOutline>("TextOutline");
    registry.Register<SetFlowTexMaterial>("SetFlowTexMaterial");
    registry.Register<Flip>("Flip");
    // Both hollow shapes come from HollowGraphicRect.h and are registered separately, each under a
    // name of its own.
    registry.Register<RectHollowGraphicRect>("RectHollowGraphicRect");
    registry.Register<CircleHollowGraphicRect>("CircleHollowGraphicRect");
    registry.Register<GraphicRaycastGuide>("GraphicRaycastGuide");
    registry.Register<UVChainLightning>("UVChainLightning");
    registry.Register<LinkImageText>("LinkImageText");
    registry.Register<UIAlphaButton>("UIAlphaButton");
    // Its ReadFields reads nothing, so a template can place this component but not give it
    // callbacks.
    registry.Register<CustomEventHandler>("CustomEventHandler");
    registry.Register<UIDepth>("UIDepth");
    registry.Register<ScreenShot>("ScreenShot");
    registry.Register<UIPolygonButton>("UIPolygonButton");
    registry.Register<InputFieldReactive>("InputFieldReactive");
}

}  // namespace qk
