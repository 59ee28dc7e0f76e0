// One skill buff lying on the battle map: which power-up it is, where, and the pickup showing it.
#pragma once

#include "runtime/appfw/reference/IReference.h"
#include "runtime/engine/math/Vector2.h"

namespace qk::main {

// Taken from the framework's reference pool; owned by the map service from its spawn to its release.
// Main thread only.
class GameBuffData : public appfw::IReference {
public:
    int EntityId = 0;   // the pickup showing this buff, 0 while none
    int BuffID = 0;     // the power-up row id
    engine::Vector2 Position;
    int Serial = 0;     // unique per record's life: how a pickup names its buff

    static GameBuffData* Create(engine::Vector2 position, int buffId, int serial);

    // The pickup's notice that it is gone (eaten: removeData true). A notice from another pickup than
    // EntityId is ignored. Eaten: the buff is despawned; else it goes back on the far list.
    void Unbind(int id, bool removeData);

    void Clear() override;
};

}  // namespace qk::main
