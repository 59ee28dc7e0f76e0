// Events of the menus and settings: the interface switch heard by the open battle forms, the map change
// heard by the settings form, and three events that nothing fires.
#pragma once

#include "game/data/events/GameEvent.h"
#include "game/data/events/GameEventIds.h"

namespace qk::main {

// Fired when the settings record's interface switch toggles.
class InterfaceSettingChangeEventArgs final
    : public GameEvent<InterfaceSettingChangeEventArgs, GameEventId::InterfaceSettingChange> {
public:
    bool Close = false;  // the interface switch has just been turned off

    static InterfaceSettingChangeEventArgs* Create(bool close) {
        InterfaceSettingChangeEventArgs* e = Acquire();
        e->Close = close;
        return e;
    }
    void Clear() override { Close = false; }
};

// Fired when the player's chosen map changes.
class MapChangeEventArgs final : public GameEvent<MapChangeEventArgs, GameEventId::MapChange> {
public:
    static MapChangeEventArgs* Create() { return Acquire(); }
    void Clear() override {}
};

// The wardrobe form subscribes; nothing fires it.
class WardrobeBackEventArgs final : public GameEvent<WardrobeBackEventArgs, GameEventId::WardrobeBack> {
public:
    static WardrobeBackEventArgs* Create() { return Acquire(); }
    void Clear() override {}
};

class CloseMaskEventArgs final : public GameEvent<CloseMaskEventArgs, GameEventId::CloseMask> {
public:
    static CloseMaskEventArgs* Create() { return Acquire(); }
    void Clear() override {}
};

class GetBoxRewardEventArgs final : public GameEvent<GetBoxRewardEventArgs, GameEventId::GetBoxReward> {
public:
    static GetBoxRewardEventArgs* Create() { return Acquire(); }
    void Clear() override {}
};

}  // namespace qk::main
