// Each battle entity kind shown with its logic class in its group.
#include "game/battle/EntityShows.h"

#include <algorithm>

#include "game/battle/AIEntity.h"
#include "game/battle/BorderEntity.h"
#include "game/battle/BorderRoundEntity.h"
#include "game/battle/EffectData.h"
#include "game/battle/EffectEntity.h"
#include "game/battle/FoodCircleLayout.h"
#include "game/battle/HomeSnakeEntity.h"
#include "game/battle/MapEntity.h"
#include "game/battle/MapService.h"
#include "game/battle/ModelSnakeEntity.h"
#include "game/battle/NumberData.h"
#include "game/battle/NumberEntiy.h"
#include "game/battle/PlayerEntity.h"
#include "game/battle/PropEffectData.h"
#include "game/battle/PropsData.h"
#include "game/battle/PropsEffectEntity.h"
#include "game/battle/PropsEntity.h"
#include "game/battle/PropsMgr.h"
#include "game/battle/SnakeDieEntity.h"
#include "game/battle/SnakeSpawnData.h"
#include "game/battle/SnakeSpawnEntity.h"
#include "game/battle/SnakeRules.h"
#include "game/data/EntityExtension.h"
#include "game/data/entities/ArenaEntityData.h"
#include "game/data/entities/SnakeEntityData.h"
#include "runtime/appfw/reference/ReferencePool.h"

namespace qk::main::EntityExtension {
namespace {

// Parked payload records until the pool holds `count` of them, in use or not.
template <class Payload>
void ReservePayloads(int count) {
    const appfw::ReferencePoolInfo info = appfw::ReferencePool::GetInfo<Payload>();
    const int missing = count - info.UnusedReferenceCount - info.UsingReferenceCount;
    if (missing > 0) appfw::ReferencePool::Add<Payload>(missing);
}

}  // namespace

int ShowMapEntity(appfw::EntityComponent& entityComponent, MapEntityData* data) {
    return Show<MapEntity>(entityComponent, MapGroup, data);
}
int ShowBorderEntity(appfw::EntityComponent& entityComponent, BorderEntityData* data) {
    return Show<BorderEntity>(entityComponent, MapGroup, data);
}
int ShowBorderRoundEntity(appfw::EntityComponent& entityComponent, BorderRoundEntityData* data) {
    return Show<BorderRoundEntity>(entityComponent, MapGroup, data);
}
int ShowPropEntity(appfw::EntityComponent& entityComponent, PropsData* data) {
    return Show<PropsEntity>(entityComponent, PropGroup, data);
}
int ShowPropEffectEntity(appfw::EntityComponent& entityComponent, PropEffectData* data) {
    return Show<PropsEffectEntity>(entityComponent, PropGroup, data);
}
int ShowSpawnEntity(appfw::EntityComponent& entityComponent, SnakeSpawnData* data) {
    return Show<SnakeSpawnEntity>(entityComponent, PropGroup, data);
}
int ShowPlayerEntity(appfw::EntityComponent& entityComponent, SnakeEntityDataNew* data) {
    return Show<PlayerEntity>(entityComponent, PlayerGroup, data);
}
int ShowAIEntity(appfw::EntityComponent& entityComponent, SnakeEntityDataNew* data) {
    return Show<AIEntity>(entityComponent, PlayerGroup, data);
}
int ShowHomeSnakeEntity(appfw::EntityComponent& entityComponent, HomeSnakeEntityData* data) {
    return Show<HomeSnakeEntity>(entityComponent, PlayerGroup, data);
}
int ShowModelEntity(appfw::EntityComponent& entityComponent, ModelSnakeEntityData* data) {
    return Show<ModelSnakeEntity>(entityComponent, PlayerGroup, data);
}
int ShowEffectEntity(appfw::EntityComponent& entityComponent, EffectData* data) {
    return Show<EffectEntity>(entityComponent, EffectGroup, data);
}
int ShowNumberEntity(appfw::EntityComponent& entityComponent, NumberData* data) {
    return Show<NumberEntiy>(entityComponent, EffectGroup, data);
}
int ShowSnakeDieEntity(appfw::EntityComponent& entityComponent, EffectData* data) {
    return Show<SnakeDieEntity>(entityComponent, EffectGroup, data);
}

void ReserveBattleEntities(appfw::EntityComponent& entityComponent, int snakes) {
    // What a battle holds at its busiest: the tile window of the farthest zoom with the fullest food
    // circles on every tile, the map's buffs, the foods of half the snakes dying at full length at once
    // (each segment drops one, with its ring), a glow for the map's buffs and a few dropped ones per
    // snake, the player's score hints (one every UIScoreHintInterval, each flying FlightSeconds; twice
    // as many, for a burst of gains), and one death and one spawn mark per snake.
    constexpr int kDroppedBuffsPerSnake = 4;
    const MapService& map = MapService::Instance();
    const MapShowSize window = map.FarthestShowSize();
    const int tiles = std::max(window.x, 0) * std::max(window.y, 0);
    const int buffs = map.BattleBuffCount();
    const int dropped = snakes * SnakeRules::MaxBodySegments / 2;
    const int pickups = tiles * MostFoodsOfTile() + buffs + dropped;
    const int glows = buffs + snakes * kDroppedBuffsPerSnake;
    const int scoreHints = NumberEntiy::MostInFlight();
    Reserve<PropsEntity>(entityComponent, PropGroup, PropsData::PickupTypeId, pickups);
    Reserve<PropsEffectEntity>(entityComponent, PropGroup, PropEffectData::DropRingTypeId, dropped);
    Reserve<PropsEffectEntity>(entityComponent, PropGroup, PropEffectData::BuffGlowTypeId, glows);
    ReservePayloads<PropsData>(pickups);
    PropsMgr::Instance().ReserveIndex(pickups);
    ReservePayloads<PropEffectData>(dropped + glows);
    Reserve<SnakeSpawnEntity>(entityComponent, PropGroup, SnakeSpawnData::SpawnMarkerTypeId, snakes);
    Reserve<NumberEntiy>(entityComponent, EffectGroup, NumberData::NumberTypeId, scoreHints);
    Reserve<SnakeDieEntity>(entityComponent, EffectGroup, EffectData::SnakeDieTypeId, snakes);
    Reserve<MapEntity>(entityComponent, MapGroup, MapEntityData::MapTileTypeId, tiles);
    ReservePayloads<SnakeSpawnData>(snakes);
    ReservePayloads<NumberData>(scoreHints);
    ReservePayloads<EffectData>(snakes);
    ReservePayloads<MapEntityData>(tiles);
}

}  // namespace qk::main::EntityExtension
