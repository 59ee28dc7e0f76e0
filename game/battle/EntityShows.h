// The show helpers of the battle world's entities: the arena, pickups and spawn marks, snakes and
// effects, each in its entity group.
#pragma once

namespace appfw {
class EntityComponent;
}

namespace qk::main {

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

// Each answers the payload's entity id, or 0 when the show was refused (EntityExtension.h).
namespace EntityExtension {

// "Map"
int ShowMapEntity(appfw::EntityComponent& entityComponent, MapEntityData* data);
int ShowBorderEntity(appfw::EntityComponent& entityComponent, BorderEntityData* data);
int ShowBorderRoundEntity(appfw::EntityComponent& entityComponent, BorderRoundEntityData* data);
// "Prop"
int ShowPropEntity(appfw::EntityComponent& entityComponent, PropsData* data);
int ShowPropEffectEntity(appfw::EntityComponent& entityComponent, PropEffectData* data);
int ShowSpawnEntity(appfw::EntityComponent& entityComponent, SnakeSpawnData* data);
// "Player"
int ShowPlayerEntity(appfw::EntityComponent& entityComponent, SnakeEntityDataNew* data);
int ShowAIEntity(appfw::EntityComponent& entityComponent, SnakeEntityDataNew* data);
int ShowHomeSnakeEntity(appfw::EntityComponent& entityComponent, HomeSnakeEntityData* data);
// The wardrobe's showcase snake (type 3001), priority 0.
int ShowModelEntity(appfw::EntityComponent& entityComponent, ModelSnakeEntityData* data);
// "Effect"
int ShowEffectEntity(appfw::EntityComponent& entityComponent, EffectData* data);
int ShowNumberEntity(appfw::EntityComponent& entityComponent, NumberData* data);
int ShowSnakeDieEntity(appfw::EntityComponent& entityComponent, EffectData* data);

// Fills the groups with idle pickups, their rings and glows, score numbers, death effects, spawn marks
// and map tiles for a battle of `snakes` snakes, so that its frames show them without instantiating a
// template (called on the loading screen; a later call adds only what is missing).
void ReserveBattleEntities(appfw::EntityComponent& entityComponent, int snakes);

}  // namespace EntityExtension
}  // namespace qk::main
