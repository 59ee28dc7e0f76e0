// The showcase snake shown with its logic class in the "Player" group.
#include "game/wardrobe/EntityShows.h"

#include "game/data/EntityExtension.h"
#include "game/data/entities/SnakeEntityData.h"
#include "game/wardrobe/ModelSnakeEntity.h"

namespace qk::main::EntityExtension {

int ShowModelEntity(appfw::EntityComponent& entityComponent, ModelSnakeEntityData* data) {
    return Show<ModelSnakeEntity>(entityComponent, PlayerGroup, data);
}

}  // namespace qk::main::EntityExtension
