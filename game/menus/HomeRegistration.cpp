// Registration of the home screen's forms and of the red-dot component.
#include "game/menus/HomeRegistration.h"

#include "game/menus/GameSelectForm.h"
#include "game/battle/GameService.h"
#include "game/event/ActivityService.h"
#include "game/menus/ActivityHomeForm.h"
#include "game/menus/HomeForm.h"
#include "game/menus/RedDotForm.h"
#include "game/menus/UnlockForm.h"
#include "game/ui/UIExtension.h"

namespace qk::main {

void RegisterHomeComponents(engine::ComponentRegistry& registry) {
    registry.Register<HomeForm>("HomeForm");
    registry.Register<ActivityHomeForm>("ActivityHomeForm");
    registry.Register<GameSelectForm>("GameSelectForm");
    registry.Register<UnlockForm>("UnlockForm");
    registry.Register<RedDotForm>("RedDotForm");
    // No id names the event-period home screen: while the running event's window names its layout,
    // every opener of form 100 gets it.
    // An open event home screen stays form 100 after its window ended, so that it can still be found and closed.
    UIExtension::SetLayoutChoice([](int uiFormId) {
        if (uiFormId != static_cast<int>(UIFormId::HomeForm)) return std::string();
        const GameService& game = GameService::Instance();
        if (game.mActivityForm.IsValid()) return std::string(ActivityHomeForm::Layout);
        return ActivityService::Instance().RunningHomeLayout();
    });
}

}  // namespace qk::main
