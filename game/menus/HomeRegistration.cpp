// Registration of the home screen's forms and of the red-dot component.
#include "game/menus/HomeRegistration.h"

#include "game/menus/GameSelectForm.h"
#include "game/menus/HomeForm.h"
#include "game/menus/RedDotForm.h"
#include "game/menus/UnlockForm.h"

namespace qk::main {

void RegisterHomeComponents(engine::ComponentRegistry& registry) {
    registry.Register<HomeForm>("HomeForm");
    registry.Register<GameSelectForm>("GameSelectForm");
    registry.Register<UnlockForm>("UnlockForm");
    registry.Register<RedDotForm>("RedDotForm");
}

}  // namespace qk::main
