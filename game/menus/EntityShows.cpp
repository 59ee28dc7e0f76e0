// The home screens' flying icons shown with their logic classes in the "UI" group.
#include "game/menus/EntityShows.h"

#include "game/data/EntityExtension.h"
#include "game/menus/UIEffectEntityData.h"
#include "game/menus/UIGoldEffectEntity.h"
#include "game/menus/UIPropEffectEntity.h"

namespace qk::main::EntityExtension {

int ShowUIGoldEntity(appfw::EntityComponent& entityComponent, UIGoldEffectEntityData* data) {
    return Show<UIGoldEffectEntity>(entityComponent, UIGroup, data);
}
int ShowUIPropEntity(appfw::EntityComponent& entityComponent, UIPropEffectEntityData* data) {
    return Show<UIPropEffectEntity>(entityComponent, UIGroup, data);
}

}  // namespace qk::main::EntityExtension
