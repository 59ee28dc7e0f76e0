// The one place where the game asks the framework to show an entity: the payload's type id names the
// entity table row, whose asset is shown in the entity group of the logic class. Each kind's show
// helper lives beside its logic class (the EntityShows.h of battle, battle_ui, menus and wardrobe).
#pragma once

#include <string_view>

#include "runtime/appfw/entity/EntityLogicType.h"

namespace appfw {
class EntityComponent;
}

namespace qk {
class EntityData;
}

// Main thread only. Rows come from the entity table of the registered data-table component.
//
// Payload ownership: a payload handed to a show belongs to the show from then on. When the show starts,
// the entity component takes it over and gives a pooled payload back to the reference pool on hide (or
// once a failed show has been reported); when the show is refused here (no payload, or no entity row for
// its type id, both framework warnings) a pooled payload goes straight back to the pool. Callers never
// release a payload themselves and never use it after the call.
//
// Every show helper uses priority 0 and answers the payload's entity id when the show has started (the
// entity may still be loading: the framework calls the logic's OnInit and OnShow with the payload once it
// is there) and 0 when it was refused.
namespace qk::main::EntityExtension {

inline constexpr std::string_view MapGroup = "Map";
inline constexpr std::string_view PropGroup = "Prop";
inline constexpr std::string_view PlayerGroup = "Player";
inline constexpr std::string_view UIGroup = "UI";
inline constexpr std::string_view EffectGroup = "Effect";

inline constexpr int ShowPriority = 0;

int ShowEntity(appfw::EntityComponent& entityComponent, const appfw::EntityLogicType& logicType,
               std::string_view entityGroup, int priority, qk::EntityData* data);

// Idle instances of the entity table row's asset, with their logic, kept in the group for later shows
// (appfw::EntityComponent::ReserveEntities); false (warned) without the row.
bool ReserveEntities(appfw::EntityComponent& entityComponent, const appfw::EntityLogicType& logicType,
                     std::string_view entityGroup, int typeId, int count);
template <class Logic>
bool Reserve(appfw::EntityComponent& entityComponent, std::string_view entityGroup, int typeId, int count) {
    return ReserveEntities(entityComponent, appfw::EntityLogicType::Of<Logic>(), entityGroup, typeId, count);
}

// The show helpers' one body: a Logic entity in that group at ShowPriority.
template <class Logic>
int Show(appfw::EntityComponent& entityComponent, std::string_view entityGroup, qk::EntityData* data) {
    return ShowEntity(entityComponent, appfw::EntityLogicType::Of<Logic>(), entityGroup, ShowPriority, data);
}

}  // namespace qk::main::EntityExtension
