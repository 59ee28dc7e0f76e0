// Registration of the form bases and the UI foundation's template components.
#include "game/ui/UIRegistration.h"

#include "framework/ui/EffectsRegistration.h"
#include "framework/ui/GraphicRect.h"
#include "framework/ui/PageView.h"
#include "framework/ui/QKCardView.h"
#include "framework/ui/QKPageView.h"
#include "framework/ui/ScrollListRegistration.h"
#include "framework/ui/ShaderHelper.h"
#include "framework/ui/UIHorizontal.h"
#include "framework/ui/UILocalization.h"
#include "framework/ui/UIOrientation.h"
#include "framework/ui/UIVertical.h"
#include "game/ui/AttachEntityUI.h"
#include "game/ui/BaseFormShowAni.h"
#include "game/ui/LanguageChange.h"
#include "game/ui/LinesComponent.h"
#include "game/ui/QKHFUGuiForm.h"
#include "game/ui/RacingItem.h"
#include "game/ui/UIEntity.h"
#include "game/ui/UGuiForm.h"

namespace qk::main {

void RegisterUIFoundationComponents(engine::ComponentRegistry& registry) {
    registry.Register<UGuiForm>("UGuiForm");
    registry.Register<UILocalization>("UILocalization");
    registry.Register<LanguageChange>("LanguageChange");
    registry.Register<BaseFormShowAni>("BaseFormShowAni");
    registry.Register<AttachEntityUI>("AttachEntityUI");
    registry.Register<QKHFUGuiForm>("QKHFUGuiForm");
    registry.Register<UIEntity>("UIEntity");

    // Orientation layouts, pagers, the card view, the simple lists and the racing item.
    registry.Register<UIOrientation>("UIOrientation");
    registry.Register<GraphicRect>("GraphicRect");
    registry.Register<QKPageView>("QKPageView");
    registry.Register<QKCardView>("QKCardView");
    registry.Register<UIVertical>("UIVertical");
    registry.Register<UIHorizontal>("UIHorizontal");
    registry.Register<PageView>("PageView");
    registry.Register<RacingItem>("RacingItem");

    // The virtualised list and its cell marker.
    RegisterScrollListComponents(registry);

    // Text and graphic effects, the inline-image text and the small widgets.
    RegisterEffectComponents(registry);
    registry.Register<LinesComponent>("LinesComponent");

    // The shared sprite material of mesh-rendered pictures.
    registry.Register<ShaderHelper>("ShaderHelper");
}

}  // namespace qk::main
