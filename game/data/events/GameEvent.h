// The base of the game's event classes: a pooled record of the framework's event component with a fixed
// event id per class, taken from the reference pool and handed to the component when fired.
#pragma once

#include "runtime/appfw/event/GameEventArgs.h"
#include "runtime/appfw/reference/ReferencePool.h"

namespace qk::main {

// Derive as `class MapChangeEventArgs final : public GameEvent<MapChangeEventArgs, GameEventId::MapChange>`.
// Records are made only by Acquire (through each class's Create), since the event component fires only
// records in use from the pool and gives them back once every handler has run; a handler copies what it
// needs and never keeps the record. Main thread only.
template <class Derived, int EventIdValue>
class GameEvent : public appfw::GameEventArgs {
public:
    static constexpr int EventId = EventIdValue;
    int Id() const override { return EventId; }

protected:
    static Derived* Acquire() { return appfw::ReferencePool::Acquire<Derived>(); }
};

}  // namespace qk::main
