// A skill buff's record and its pickup's unbind notice.
#include "game/battle/GameBuffData.h"

#include "game/battle/MapService.h"
#include "runtime/appfw/reference/ReferencePool.h"

namespace qk::main {

// Keeps a map buff's record in step with the pickup showing it: Create fills a pooled record,
// Unbind passes the pickup's end on to the map service, and Clear blanks the fields for reuse.
GameBuffData* GameBuffData::Create(engine::Vector2 position, int buffId, int serial) {
    GameBuffData* data = appfw::ReferencePool::Acquire<GameBuffData>();
    data->Position = position;
    data->BuffID = buffId;
    data->Serial = serial;
    return data;
}

void GameBuffData::Unbind(int id, bool removeData) {
    if (id != EntityId) return;
    MapService& map = MapService::Instance();
    if (removeData) {
        map.DespawnBuff(this, true);
        // Nothing may touch the record after the despawn, which can release it.
        return;
    }
    // Zeroed first, so the map service receives a record that no pickup shows.
    EntityId = 0;
    map.OnDespawnBuffEntity(*this);
}

void GameBuffData::Clear() {
    EntityId = 0;
    BuffID = 0;
    Position = {};
    Serial = 0;
}

}  // namespace qk::main
