// The show helpers of the home screens' flying coin and goods icons.
#pragma once

namespace appfw {
class EntityComponent;
}

namespace qk::main {

class UIGoldEffectEntityData;
class UIPropEffectEntityData;

// Each answers the payload's entity id, or 0 when the show was refused (EntityExtension.h).
namespace EntityExtension {

int ShowUIGoldEntity(appfw::EntityComponent& entityComponent, UIGoldEffectEntityData* data);
int ShowUIPropEntity(appfw::EntityComponent& entityComponent, UIPropEffectEntityData* data);

}  // namespace EntityExtension
}  // namespace qk::main
