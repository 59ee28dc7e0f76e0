// Registration of the form bases and the UI foundation's template components.
#include "game/ui/UIRegistration.h"

#include "framework/ui/ScrollListRegistration.h"
#include "framework/ui/UILocalization.h"
#include "game/ui/AttachEntityUI.h"
#include "game/ui/BaseFormShowAni.h"
#include "game/ui/LanguageChange.h"
#include "game/ui/QKHFUGuiForm.h"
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
    // The virtualised list and its cell marker.
    RegisterScrollListComponents(registry);
}

}  // namespace qk::main
