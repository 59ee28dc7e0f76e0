// The show helper of the wardrobe's showcase snake.
#pragma once

namespace appfw {
class EntityComponent;
}

namespace qk::main {

class ModelSnakeEntityData;

// Each answers the payload's entity id, or 0 when the show was refused (EntityExtension.h).
namespace EntityExtension {

int ShowModelEntity(appfw::EntityComponent& entityComponent, ModelSnakeEntityData* data);

}  // namespace EntityExtension
}  // namespace qk::main
