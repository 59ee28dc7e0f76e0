// The survival mode's safe-area events: the mini maps hear when a safe area shows and starts to shrink,
// the arena walls where the new area lies.
#pragma once

#include "game/data/events/GameEvent.h"
#include "game/data/events/GameEventIds.h"
#include "runtime/engine/math/Vector3.h"

namespace qk::main {

// CloseSafe is never sent.
enum class MiniMapEventType : int { ShowSafe = 0, ReduceSafe = 1, CloseSafe = 2 };

class MiniMapEventArgs final : public GameEvent<MiniMapEventArgs, GameEventId::MiniMap> {
public:
    MiniMapEventType miniMapEventType = MiniMapEventType::ShowSafe;

    static MiniMapEventArgs* Create(MiniMapEventType type) {
        MiniMapEventArgs* e = Acquire();
        e->miniMapEventType = type;
        return e;
    }
    void Clear() override { miniMapEventType = MiniMapEventType::ShowSafe; }
};

// The new safe area's centre (x, y, 0), heard by the round arena wall.
class SafeAreaShowEventArgs final : public GameEvent<SafeAreaShowEventArgs, GameEventId::SafeAreaShow> {
public:
    engine::Vector3 MapCenterPos;

    static SafeAreaShowEventArgs* Create(engine::Vector3 mapCenterPos) {
        SafeAreaShowEventArgs* e = Acquire();
        e->MapCenterPos = mapCenterPos;
        return e;
    }
    void Clear() override { MapCenterPos = {}; }
};

// The shrinking safe area's centre (x, y, 0), heard by the square and round arena walls.
class SafeAreaReduceEventArgs final : public GameEvent<SafeAreaReduceEventArgs, GameEventId::SafeAreaReduce> {
public:
    engine::Vector3 MapCenterPos;

    static SafeAreaReduceEventArgs* Create(engine::Vector3 mapCenterPos) {
        SafeAreaReduceEventArgs* e = Acquire();
        e->MapCenterPos = mapCenterPos;
        return e;
    }
    void Clear() override { MapCenterPos = {}; }
};

}  // namespace qk::main
