// Taking the show payloads from the reference pool and filling them, new entities with the next
// serial id.
#include "framework/core/EntityExtensionBase.h"
#include "framework/core/GameEntryBase.h"
#include "game/data/entities/ArenaEntityData.h"
#include "game/data/entities/BattleGoldEffectEntityData.h"
#include "game/data/entities/SnakeEntityData.h"
#include "runtime/appfw/reference/ReferencePool.h"

namespace qk::main {
namespace {

// Builds show payloads in two steps: the shared helper takes a pooled record and fills in its
// entity and type ids, then each Create sets the fields of its own class. Snake payloads mostly
// take the entity id from the caller, while arena pieces and the coin draw a new serial id. Fields
// that a Create leaves alone keep the values the record has when it comes from the pool.
template <class T>
T* Acquire(int entityId, int typeId) {
    T* data = appfw::ReferencePool::Acquire<T>();
    data->Fill(entityId, typeId);
    return data;
}

// Each call uses up one id, so call it once per payload.
int NewSerialId() { return EntityExtensionBase::GenerateSerialId(GameEntryBase::Entity); }

}  // namespace

SnakeEntityData* SnakeEntityData::Create(int entityId, int typeId) {
    return Acquire<SnakeEntityData>(entityId, typeId);
}

SnakeEntityData* SnakeEntityData::Create(int typeId) { return Create(NewSerialId(), typeId); }

// Bypasses Acquire above and therefore Fill: no entity or type id is set here.
SnakeEntityData* SnakeEntityData::Create() { return appfw::ReferencePool::Acquire<SnakeEntityData>(); }

SnakeEntityDataNew* SnakeEntityDataNew::Create(int entityId, int typeId, std::shared_ptr<FakeAIData> data) {
    SnakeEntityDataNew* payload = Acquire<SnakeEntityDataNew>(entityId, typeId);
    // Moving hands over the caller's share without another reference count; the payload holds it
    // until Clear resets the pointer.
    payload->mFakeAIData = std::move(data);
    return payload;
}

HomeSnakeEntityData* HomeSnakeEntityData::Create(int entityId, int typeId) {
    return Acquire<HomeSnakeEntityData>(entityId, typeId);
}

ModelSnakeEntityData* ModelSnakeEntityData::Create(int entityId, int typeId, int skin) {
    ModelSnakeEntityData* payload = Acquire<ModelSnakeEntityData>(entityId, typeId);
    payload->mSkinId = skin;
    // Places the snake at (0, -10000, 0); callers choose the skin but not the position.
    payload->SetPosition(engine::Vector3(0.0f, ShowcaseY, 0.0f));
    return payload;
}

MapEntityData* MapEntityData::Create(int ownId, engine::Vector3 position) {
    MapEntityData* payload = Acquire<MapEntityData>(NewSerialId(), MapTileTypeId);
    payload->mOwnId = ownId;
    payload->SetPosition(position);
    return payload;
}

BorderEntityData* BorderEntityData::Create(bool horizontal, int reduceDirection) {
    BorderEntityData* payload = Acquire<BorderEntityData>(NewSerialId(), SquareWallTypeId);
    payload->Horizontal = horizontal;
    payload->ReduceDirection = reduceDirection;
    return payload;
}

BorderRoundEntityData* BorderRoundEntityData::Create(int reduceDirection) {
    BorderRoundEntityData* payload = Acquire<BorderRoundEntityData>(NewSerialId(), RoundWallTypeId);
    payload->ReduceDirection = reduceDirection;
    return payload;
}

// typeId selects the entity type through Fill, while type only becomes EffectType. Both are int,
// so swapped arguments would still compile.
BattleGoldEffectEntityData* BattleGoldEffectEntityData::Create(int typeId, engine::Vector3 position,
                                                               engine::Vector3 targetPos, int depth, float scale,
                                                               int type) {
    BattleGoldEffectEntityData* payload = Acquire<BattleGoldEffectEntityData>(NewSerialId(), typeId);
    payload->SetPosition(position);
    payload->TargetPos = targetPos;
    payload->Depth = depth;
    payload->Scale = scale;
    payload->EffectType = type;
    return payload;
}

}  // namespace qk::main
