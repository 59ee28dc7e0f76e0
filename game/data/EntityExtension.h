// The one place where the game asks the framework to show an entity: the payload's type id names the
// entity table row, whose asset is shown in the entity group of the logic class.
#pragma once

#include <string_view>

#include "runtime/appfw/entity/EntityLogicType.h"

namespace appfw {
class EntityComponent;
}

namespace qk {
class EntityData;
}

namespace qk::main {

class BattleGoldEffectEntityData;
class BorderEntityData;
class BorderRoundEntityData;
class EffectData;
class HomeSnakeEntityData;
class MapEntityData;
class ModelSnakeEntityData;
class NumberData;
class PropEffectData;
class PropsData;
class SnakeEntityDataNew;
class SnakeSpawnData;
class UIGoldEffectEntityData;
class UIPropEffectEntityData;

// Main thread only. Rows come from the entity table of the registered data-table component.
//
// Payload ownership: a payload handed to a show belongs to the show from then on. When the show starts,
// the entity component takes it over and gives a pooled payload back to the reference pool on hide (or
// once a failed show has been reported); when the show is refused here (no payload, or no entity row for
// its type id, both framework warnings) a pooled payload goes straight back to the pool. Callers never
// release a payload themselves and never use it after the call.
//
// Every show uses priority 0 and answers the payload's entity id when the show has started (the entity
// may still be loading: the framework calls the logic's OnInit and OnShow with the payload once it is
// there) and 0 when it was refused.
class EntityExtension {
public:
    static constexpr std::string_view MapGroup = "Map";
    static constexpr std::string_view PropGroup = "Prop";
    static constexpr std::string_view PlayerGroup = "Player";
    static constexpr std::string_view UIGroup = "UI";
    static constexpr std::string_view EffectGroup = "Effect";

    static int ShowEntity(appfw::EntityComponent& entityComponent, const appfw::EntityLogicType& logicType,
                          std::string_view entityGroup, int priority, qk::EntityData* data);

    // "Map"
    static int ShowMapEntity(appfw::EntityComponent& entityComponent, MapEntityData* data);
    static int ShowBorderEntity(appfw::EntityComponent& entityComponent, BorderEntityData* data);
    static int ShowBorderRoundEntity(appfw::EntityComponent& entityComponent, BorderRoundEntityData* data);
    // "Prop"
    static int ShowPropEntity(appfw::EntityComponent& entityComponent, PropsData* data);
    static int ShowPropEffectEntity(appfw::EntityComponent& entityComponent, PropEffectData* data);
    static int ShowSpawnEntity(appfw::EntityComponent& entityComponent, SnakeSpawnData* data);
    // "Player"
    static int ShowPlayerEntity(appfw::EntityComponent& entityComponent, SnakeEntityDataNew* data);
    static int ShowAIEntity(appfw::EntityComponent& entityComponent, SnakeEntityDataNew* data);
    static int ShowHomeSnakeEntity(appfw::EntityComponent& entityComponent, HomeSnakeEntityData* data);
    static int ShowModelEntity(appfw::EntityComponent& entityComponent, ModelSnakeEntityData* data);
    // "Effect"
    static int ShowEffectEntity(appfw::EntityComponent& entityComponent, EffectData* data);
    static int ShowNumberEntity(appfw::EntityComponent& entityComponent, NumberData* data);
    static int ShowSnakeDieEntity(appfw::EntityComponent& entityComponent, EffectData* data);
    // "UI"
    static int ShowUIGoldEntity(appfw::EntityComponent& entityComponent, UIGoldEffectEntityData* data);
    static int ShowUIPropEntity(appfw::EntityComponent& entityComponent, UIPropEffectEntityData* data);
    static int ShowBattleGoldEntity(appfw::EntityComponent& entityComponent, BattleGoldEffectEntityData* data);
};

}  // namespace qk::main
