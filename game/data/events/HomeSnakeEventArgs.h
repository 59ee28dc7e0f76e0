// Events about the home-screen snake; the snake subscribes to the length event, nothing fires either.
#pragma once

#include "game/data/events/GameEvent.h"
#include "game/data/events/GameEventIds.h"
#include "runtime/engine/math/Vector3.h"

namespace qk::main {

// Carries a new length or target position for the home snake in pooled event records: Create takes
// a record and stores the value, and Clear returns it to zero so that a reused record does not
// show an earlier event's data.
class HomeSnakeLengthUpdateEventArgs final
    : public GameEvent<HomeSnakeLengthUpdateEventArgs, GameEventId::HomeSnakeLengthUpdate> {
public:
    int Length = 0;

    static HomeSnakeLengthUpdateEventArgs* Create(int length) {
        HomeSnakeLengthUpdateEventArgs* e = Acquire();
        e->Length = length;
        return e;
    }
    void Clear() override { Length = 0; }
};

class HomeSnakeTargetUpdateEventArgs final
    : public GameEvent<HomeSnakeTargetUpdateEventArgs, GameEventId::HomeSnakeTargetUpdate> {
public:
    engine::Vector3 Target;

    static HomeSnakeTargetUpdateEventArgs* Create(engine::Vector3 target) {
        HomeSnakeTargetUpdateEventArgs* e = Acquire();
        // Target is written through the public RestStatus, which can also retarget an existing
        // record without acquiring another.
        e->RestStatus(target);
        return e;
    }
    void RestStatus(engine::Vector3 target) { Target = target; }
    void Clear() override { Target = {}; }
};

}  // namespace qk::main
